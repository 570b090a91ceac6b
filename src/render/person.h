// Game texture building and the palette and texel operations the person
// dressing uses (kits, faces, lettering). A game texture is one block: a
// 64-byte header, an optional palette block (32-bit R, G, B, A entries, alpha
// 0..128) and the pixels; 8-bit palettes keep the console's block order.
#pragma once
#include <cstdint>

#include "render/texture/texheader.h"

constexpr uint32_t TEX_MAGIC = GAME_TEXTURE_MAGIC;
enum : uint8_t { TEXF_32 = 0, TEXF_16 = 2, TEXF_8BIT = 19, TEXF_4BIT = 20 };

struct TexRect {
    int16_t x, y, w, h;  // a negative width copies the columns mirrored
};

uint32_t texLevelBytes(const void* header);  // level 0's texels
// Address of logical palette entry i; null for a texture without a palette or
// an index beyond it.
uint8_t* texGetPaletteEntry(void* header, uint32_t index);

void texCopyPaletteRange(void* dst, uint32_t dstStart, void* src, uint32_t srcStart, uint32_t count);
void texModulatePaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count);
void texCopyPalette(void* dst, const void* src);
void texCopyPixels(void* dst, const void* src);
void texCopyImage(void* dst, const void* src);
void texBlitIndexed(void* dst, const void* src, int offset, int x, int y, const TexRect* rect);
void texBlitIndexedRaw(void* dst, const void* src, int x, int y, const TexRect* rect);
void texPasteIndexed(void* dst, const void* src, int x, int y, int offset);
void texShrinkIndexed(void* dst, const void* src);

// A texture header inside a loaded block: the header, its palette and pixel
// blocks lie inside the size, the kind is indexed. Null otherwise.
void* texCheckInBlock(void* block, uint32_t size, uint32_t offset);

// grObjLockMatrices, the lock of a mesh instance's node matrices.
#include "render/model/rendermath.h"
