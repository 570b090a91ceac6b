// Shared action routines the receive state calls, not on main yet.
#pragma once
#include <cstdint>

void actContinueRun(int person, int32_t position);  // ends an action by running on
void actJumpToBallHeight(int person);               // rise toward the ball's height at the event
