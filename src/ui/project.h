// The 2D projection shared by the sprite, text and layout draws: 2D
// coordinates (origin at the screen centre, y down, z a distance) to 12.4
// screen words {x, y, depth, clamped z} with the centre at 2048.
#pragma once
#include <cstdint>

void sprProjectPoint(const float point[4], int32_t out[4]);
// Each of n vertices plus the offset (null: none), projected.
void sprProjectTranslate(int32_t (*out)[4], const float (*vertices)[4], const float* offset, int n);
uint32_t sprGroupPacketSize(int mode, int k, int n);
