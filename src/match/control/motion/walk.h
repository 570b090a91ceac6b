// Walk-cycle steps: a person walking slowly to a point or in a direction,
// one frame a call, its progress kept in the sub-step word.
#pragma once
#include <cstdint>

// One frame of walking toward dir (the walk cycle 908, 915 in open play).
void plStepMotion908Dir(int person, uint32_t dir);
// One frame of walking along moveDir while facing faceDir (so also backward).
void plStepMotion908Dir2(int person, uint32_t moveDir, uint32_t faceDir);
// One frame of moving toward dir with the requested locomotion cycle (the
// jog cycles, or 1033 with its own rules), walking with 908 while slow.
void plStepMotion908Anim(int person, uint32_t dir, uint32_t motionId);
// The same toward the point (x, z).
void plStepMotion908AnimTo(int person, float x, float z, uint32_t motionId);
