// Pictures to 8-bit paletted textures: a quarter of the bytes of the 32-bit
// form, for the large menu pictures that stay loaded beside a match.
#pragma once
#include <cstdint>
#include <vector>

#include "texwrite.h"

// rgba holds w x h texels of R, G, B, A bytes (alpha 0..128). Up to 256
// distinct colours keep their values; more are cut to 256 by median cut,
// each texel taking its box's mean.
TexwImage texqIndex8(uint32_t number, int w, int h, const std::vector<uint8_t>& rgba);
