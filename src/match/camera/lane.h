// A free lane for a kick: the direction turned until nobody stands in it.
#pragma once
#include <cstdint>

uint32_t recLaneAngle(int person, uint32_t angle);
