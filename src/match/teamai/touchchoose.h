// The touch choosers that keep or win the ball: the dribble touch along the
// run, the carry touch of a low ball towards the aim and the steal of a loose
// ball. Each starts its motion and slows the person on success.
#pragma once
#include <cstdint>

int taiChooseDribbleTouch(int person, int foot, uint32_t dir, uint32_t aim, int32_t speedLimit);
int taiChooseCarryTouch(int person, int strongFoot, uint32_t dir, uint32_t aim, int freeFlag);
// 1 when the steal started (the person then in state 14, step 192).
int taiChooseStealTouch(int person, int unused, uint32_t dir, int freeFlag);
