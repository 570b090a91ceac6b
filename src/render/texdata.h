// Game texture headers: the 64-byte header, then the palette block, then the
// pixel block, all in one memory block. The building and texel routines live
// with the person dressing's texture operations.
#pragma once
#include <cstdint>

#include "render/person.h"

constexpr uint32_t TEX_HEADER_BYTES = 64;

// Texture kinds of the creation routines: 1 4-bit, 2 8-bit, 3 16-bit, 4 32-bit.
enum : int { TEX_KIND_4BIT = TEXK_4BIT, TEX_KIND_8BIT = TEXK_8BIT, TEX_KIND_16BIT = TEXK_16BIT, TEX_KIND_32BIT = TEXK_32BIT };
