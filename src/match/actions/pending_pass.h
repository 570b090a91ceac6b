// Ball-turn routines the pass motions use, until the ball-turn module lands.
#pragma once
#include <cstdint>

int32_t motTurnRateToEvent(int motion, int32_t degrees);
int32_t motTurnRateForDegrees(int motion, int32_t frames, int32_t degrees);
