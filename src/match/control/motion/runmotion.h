// The run motion machine (plRunMotionStep, declared with the run front end)
// and the test of a high ball close by that turns a cycle sideways.
#pragma once
#include <cstdint>

int plHighBallNear(int person, uint32_t dir);
