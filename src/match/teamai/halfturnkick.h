// The team AI's strike out of a turn from 11264 (or a small turn with the
// side chosen).
#pragma once
#include <cstdint>

// Nonzero when it started a strike.
int taiTryHalfTurnKick(int person, int side, uint32_t runDir, uint32_t dir, int32_t carry);
// Tests set the interim's answer; calls are counted.
extern int taiHalfTurnKickAnswer;
extern int taiHalfTurnKickCalls;
