// Team AI: the ball-play tests the kick and touch code asks of it.
#pragma once
#include <cstdint>

// The extra strength a first touch of the arriving ball needs, from the
// ball's speed and climb and the person's control: the harder the ball and
// the weaker the touch, the further it runs off the foot.
int32_t taiFirstTouchDelay(int person, uint32_t dir);
// The part of it a fast ball played along its own way adds: 0 when dir is
// 64/256 or more off the ball's way or the ball is no faster than 10240.
int32_t taiTouchDelayBonus(int person, uint32_t dir);
