// A direction near the own goal turned away from between the posts.
#pragma once
#include <cstdint>

uint32_t actAdjustDirNearGoal(int person, uint32_t dir);
