// The keeper's second effort at a loose ball from a save motion's window.
#pragma once
#include <cstdint>

// 1 when the keeper turned his save into gathering the ball (GK_131_GATHER_BALL).
int gkTrySecondEffort(int person, uint32_t direction, int firstFrame, int startFrame);
