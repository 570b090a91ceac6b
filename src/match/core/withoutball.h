// The without-ball flags: one byte per team, set until a player of that team
// touches the ball; the controls help reads them to choose its opening page.
#pragma once
#include <cstdint>

extern uint8_t mtWithoutBallFlag[2];
