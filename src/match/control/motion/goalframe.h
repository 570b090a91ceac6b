// Keeping a person running near a goal line out of the side netting and the
// back of the net.
#pragma once
#include <cstdint>

int32_t plGoalFrameBounds(int person);  // callers ignore the value
