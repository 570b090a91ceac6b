// The match's strategy lock: while set, no pad switches a strategy button.
#pragma once
#include <cstdint>

extern uint8_t mtStrategyLock;
