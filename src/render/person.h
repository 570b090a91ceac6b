// Game texture building and the palette and texel operations the person
// dressing uses (kits, faces, lettering). A game texture is one block: a
// 64-byte header, an optional palette block (32-bit R, G, B, A entries, alpha
// 0..128) and the pixels; 8-bit palettes keep the console's block order.
#pragma once
#include <cstdint>

constexpr uint32_t TEX_MAGIC = 0x29857294u;
// Texture kinds: 1 4-bit indexed, 2 8-bit indexed, 3 16-bit, 4 32-bit.
enum : int { TEXK_4BIT = 1, TEXK_8BIT = 2, TEXK_16BIT = 3, TEXK_32BIT = 4 };
enum : uint8_t { TEXF_32 = 0, TEXF_16 = 2, TEXF_8BIT = 19, TEXF_4BIT = 20 };

struct TexRect {
    int16_t x, y, w, h;  // a negative width copies the columns mirrored
};

uint32_t texCalcSize(int kind, int width, int height);
// Builds a header (with a palette block for the indexed kinds) in the buffer,
// or in a fresh zero-filled block of the current heap when it is null.
void* texCreate(void* buffer, uint32_t number, int kind, int width, int height);
uint8_t* texGetPixelData(const void* header);
uint8_t* texGetPaletteData(const void* header);
int texGetKind(const void* header);
uint32_t texPaletteCount(const void* header);
uint32_t texLevelBytes(const void* header);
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
