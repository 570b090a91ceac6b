// The match setting the time-wasting stop of a computer ball holder reads,
// until the match core keeps it.
#pragma once
#include <cstdint>

extern uint8_t matchRuleSetting;  // 0 no time wasting; 1..3 and more the rule of the match
