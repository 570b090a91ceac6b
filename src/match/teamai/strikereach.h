// The strike test of every computer kick and touch, the ball carrier's push
// of the ball, and the coarse reach test of the kick choosers.
#pragma once
#include <cstdint>

// 1 when the person, starting motion at startFrame now, meets the ball at
// path entry frame with the strike direction dir and no faster approach than
// speedLimit; leaves the needed speed in ContactSpeed and the direction from
// the contact point to the ball in ContactDir. Cancels a kick the ball no
// longer allows (state 24); the carrier's call pushes the ball on instead.
int taiTryStrikeAtFrame(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                        int32_t speedLimit, float runStep, int force);
// 1 when the running person can meet the ball at path entry frame with motion.
int taiCheckStrikeReach(int person, int motion, int32_t startFrame, uint32_t dir, int mirror, int32_t frame,
                        float runStep);
// The carrier's own touch: the ball pushed on ahead of him with backspin.
void taiCarryBall(int person);
