// The team AI's shot at an angle the push ahead asks for.
#pragma once
#include <cstdint>

// Nonzero when it started a shot toward dir.
int taiTryShootAngle(int person, uint32_t dir);
// Tests set the interim's answer; calls are counted.
extern int taiShootAngleAnswer;
extern int taiShootAngleCalls;
