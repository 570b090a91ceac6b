#include "match/core/mentalitycalls.h"

// Read as: no match holds its sides back; nothing in play sets it.
uint8_t MatchHoldFlag;
