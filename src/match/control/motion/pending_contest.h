// The contact answers of a ball touch, as the touch releases read them.
#pragma once
#include <cstdint>

extern int32_t ContactSpeed;  // the speed the motion movement must use to meet the ball
extern uint16_t ContactDir;   // the direction from the contact point to the ball
