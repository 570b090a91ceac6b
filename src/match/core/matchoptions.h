// Match options the rules read.
#pragma once
#include <cstdint>

extern uint8_t ExtraPeriodOption;  // 1: extra time is played in the modes that ask for it
