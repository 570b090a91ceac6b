// The console's drawing coordinates turned into what a pre-transformed vertex
// needs: 12.4 fixed-point positions on a 4096 x 4096 plane whose 512 x 448
// picture is centred on (2048, 2048), 16-bit depths (larger is nearer) and
// 10.4 texel coordinates packed in a 64-bit register word.
#pragma once
#include <cstdint>

float grGsToScreenX(uint32_t x);  // low 16 bits used
float grGsToScreenY(uint32_t y);
float grGsDepthToZ(int32_t depth);
float grGsUvToU(uint64_t uv, uint32_t width);
float grGsUvToV(uint64_t uv, uint32_t height);
// numerator / denominator rounded half up to that many decimals; 0 over 0.
float grFixedRatio(uint32_t digits, uint32_t numerator, uint32_t denominator);
// The pixel rounding of both axes: a fraction below one half is dropped.
float grGsSnap(float p);
