// Action state 9, the cross: wait for the ball, start the run-up the
// approach picks, play the cross motion and launch at its contact frame.
#pragma once
#include <cstdint>

constexpr uint8_t ACT_CROSS_STATE = 9;

void actCrossState(int person);
