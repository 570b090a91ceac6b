// Match settings the injury and whistle rules read, until the match set-up
// that fills them lands.
#pragma once
#include <cstdint>

extern uint8_t TieFlag;        // the match is a tie (goal difference over legs)
extern uint8_t InjurySetting;  // injuries on (1) or off (0)
extern uint8_t mtSpecialSide;  // 0 none, else 1 + the team the match favours
