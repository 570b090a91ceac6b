// Walk-cycle steps: a person walking slowly to a point or in a direction,
// one frame a call, its progress kept in the sub-step word.
#pragma once
#include <cstdint>

// One frame of walking toward dir (the walk cycle 908, 915 in open play).
void plStepMotion908Dir(int person, uint32_t dir);
// One frame of walking along moveDir while facing faceDir (so also backward).
void plStepMotion908Dir2(int person, uint32_t moveDir, uint32_t faceDir);
