// Building game texture headers at run time, and their palette and pixel blocks.
#pragma once
#include <cstdint>

enum : uint32_t { TEXKIND_4BIT = 1, TEXKIND_8BIT = 2, TEXKIND_16BIT = 3, TEXKIND_32BIT = 4 };

// A 64-byte header, palette and pixels in one block (allocated when buffer is
// null); null when the kind is unknown or memory is short.
void* texCreate(void* buffer, uint32_t number, uint32_t kind, uint32_t width, uint32_t height);
uint8_t* texGetPaletteData(void* header);
uint8_t* texGetPixelData(void* header);
// The RGBA entry of a logical palette index (8-bit palettes are stored swizzled).
uint8_t* texGetPaletteEntry(void* header, int index);
