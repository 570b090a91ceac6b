// The spin of a hard kick: scaled up with the speed past the kicker's clean
// striking range and with the lift away from the flat drive.
#pragma once
#include <cstdint>

// Scales the ball's spin rate for a kick of this speed and lift; kicks below
// 28672 keep it (and draw nothing).
void actScaleKickSpin(int person, int32_t speed, int32_t lift);
