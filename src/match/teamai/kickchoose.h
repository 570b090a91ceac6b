// The kick motion choosers: each picks motion, foot, start frame and meeting
// frame, asks the strike test and starts the first motion that fits.
#pragma once
#include <cstdint>

int taiChooseVolleyKick(int person, uint32_t dir, uint32_t turnBase, int32_t speedLimit);
int taiChooseAngledKick(int person, uint32_t aim, uint32_t base, int mirror, int32_t speedLimit,
                        uint32_t targetDistSq, int kind);
int taiChooseAngledKickB(int person, uint32_t aim, uint32_t base, int unused, int32_t speedLimit,
                         uint32_t targetDistSq, int kind);
// 1 started, 0 failed while running faster than 1024, -1 failed slower.
int taiChooseOneTouchKick(int person, uint32_t dir, int mirror, int32_t speedLimit);
