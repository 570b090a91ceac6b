// The team AI's tactical words per team that the player AI reads.
#pragma once
#include <cstdint>

extern uint8_t teamTacticLevel[2];  // 0..4; 4 or more turns several support roles off
void taiTacticLevelReset();  // both back to the match start's level
