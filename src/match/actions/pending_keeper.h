// The save routines the keeper's handling code calls (catch, parry, dive aim).
#pragma once
#include <cstdint>

void kpCatchBall(int person);
void kpParryBall(int person);
int32_t kpParryLift();
// Aims the dive at the near post (auxDir); the difference to steer by.
int32_t kpDiveAim(int person, int flag, int step);
