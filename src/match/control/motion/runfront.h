// The front end of the runs that move one way while looking another, and the
// per-frame steering of a stride cycle.
#pragma once
#include <cstdint>

// Runs toward runTo looking toward faceTo at up to speed; dist is the
// caller's distance to its point.
void plRunStepSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist);
// Turns the facing and the movement of a stride cycle toward runTo and sets
// the speed target (called by the run motion step after the gait choice).
void plSteerRun(int person, uint32_t runTo, int32_t speed);

// The run steps the front end hands to.
int plSpecialMoveStep(int person, uint32_t runTo, int32_t dist);
void plRunMotionStep(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist);
void plRunDirSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist);
