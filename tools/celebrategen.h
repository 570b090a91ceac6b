// The stadium's textures of the celebration effects: the fireworks' burst
// and its fading sparks, and the sheet the splash rings, the turf clods and
// the snowflakes share. The paper, streamers and confetti draw untextured,
// the spark fountains with the smoke's puff.
#pragma once
#include <cstdint>
#include <vector>

#include "pack.h"

std::vector<PackBytes> celebrationTextures();
// The numbers of the textures above, for the scene check.
std::vector<uint32_t> celebrationTextureNumbers();
