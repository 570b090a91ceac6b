// Game texture building and the palette and texel operations the person
// dressing uses (kits, faces, lettering). A game texture is one block: a
// 64-byte header, an optional palette block (32-bit R, G, B, A entries, alpha
// 0..128) and the pixels; 8-bit palettes keep the console's block order.
#pragma once
#include <cstdint>

#include "render/texture/palette.h"
#include "render/texture/texel.h"
#include "render/texture/texheader.h"

constexpr uint32_t TEX_MAGIC = GAME_TEXTURE_MAGIC;
enum : uint8_t { TEXF_32 = 0, TEXF_16 = 2, TEXF_8BIT = 19, TEXF_4BIT = 20 };

// A texture header inside a loaded block: the header, its palette and pixel
// blocks lie inside the size, the kind is indexed (every level of its texels inside). Null otherwise.
void* texCheckInBlock(void* block, uint32_t size, uint32_t offset);

// grObjLockMatrices, the lock of a mesh instance's node matrices.
#include "render/model/rendermath.h"
