// Keeping a person clear of the goal frame.
#pragma once
#include <cstdint>

int32_t plGoalFrameBounds(int person);
