// Keeping persons out of the goal netting: near a goal line a person who
// would run into the side or back of the net plays the stop at the net (362)
// or is held back by his last step.
#pragma once
#include <cstdint>

// Once per frame after a person's movement; the answer is not used.
int32_t plGoalFrameBounds(int person);
// 1 when the stop-at-the-net motion may start now.
int plNetStopAllowed(int person);
