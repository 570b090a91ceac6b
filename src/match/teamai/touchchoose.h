// The touch choosers that keep or win the ball: the dribble touch along the
// run, the carry touch of a low ball towards the aim, the steal of a loose
// ball and the first touch that sends a coming ball on towards a target.
// Each starts its motion and slows the person on success.
#pragma once
#include <cstdint>

int taiChooseDribbleTouch(int person, int foot, uint32_t dir, uint32_t aim, int32_t speedLimit);
int taiChooseCarryTouch(int person, int strongFoot, uint32_t dir, uint32_t aim, int freeFlag);
// 1 when the steal started (the person then in state 14, step 192).
int taiChooseStealTouch(int person, int unused, uint32_t dir, int freeFlag);
// The first touch of a coming ball along aim (base: the direction it is
// played from; the caller's foot is not used). 1 started; 2 not started with
// the stronger foot in use and room to slow down and try again; 0 otherwise.
int taiTryFirstTouch(int person, uint32_t aim, uint32_t base, int unused, int32_t speedLimit, uint32_t targetDistSq);
