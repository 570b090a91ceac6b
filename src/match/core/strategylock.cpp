#include "match/core/strategylock.h"

// Read as: the pads may always switch strategies; nothing in play sets it.
uint8_t mtStrategyLock;
