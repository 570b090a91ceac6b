// Game texture headers: the 64-byte header, then the palette block, then the
// pixel block, all in one memory block.
#pragma once
#include <cstdint>

constexpr uint32_t TEX_MAGIC = 0x29857294u;
constexpr uint32_t TEX_HEADER_BYTES = 64;

// Texture kinds of the creation routines: 1 4-bit, 2 8-bit, 3 16-bit, 4 32-bit.
enum : int { TEX_KIND_4BIT = 1, TEX_KIND_8BIT = 2, TEX_KIND_16BIT = 3, TEX_KIND_32BIT = 4 };

// Header, palette and one level of pixels; 0 for an unknown kind.
uint32_t texCalcSize(int kind, int width, int height);
// Builds a header with a palette block in the buffer, or in a zero-filled
// block of the current heap when the buffer is null (null when none).
void* texCreate(void* buffer, uint32_t number, int kind, int width, int height);
uint8_t* texGetPixelData(void* header);
uint8_t* texGetPaletteData(void* header);
