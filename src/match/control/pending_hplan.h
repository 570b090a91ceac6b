// Player motion services the receiving decision asks, until their owner lands them.
#pragma once
#include <cstdint>

// The run angle adjusted for the person's surroundings.
uint16_t aiRefineRunAngle(int person, uint16_t angle);
