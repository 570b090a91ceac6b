// Texels in the console's layouts turned into device formats: the block-order
// and Morton reorders, the 8-bit palette order, and per-texel conversion.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/texture/texheader.h"

// The console's alpha 0..128 on the device's 0..255 scale.
inline uint32_t texAlpha8(uint32_t a) { return a * 2 > 255 ? 255 : a * 2; }
// Stored position of logical entry i of a 256-entry palette (bits 3 and 4 exchanged).
inline uint32_t texClutSlot(uint32_t i) { return ClutBlockOrder[i & 31] | (i & ~31u); }

// A8R8G8B8 of one console 32-bit texel (bytes R, G, B, A).
uint32_t texArgbOf32(const uint8_t* p);
// A8R8G8B8 of one console 16-bit texel (red bits 0..4, alpha bit 15).
uint32_t texArgbOf16(uint16_t t);
// The palette in index order as A8R8G8B8: 256 entries for code 19, 16 for 20.
void texPaletteTable(uint32_t code, const uint8_t* palette, uint32_t out[256]);
// Row bytes of a level w texels wide; 0 for the block formats.
uint32_t texRowBytes(uint32_t code, uint32_t w);
// Bytes of a level; the block formats count whole 4 x 4 blocks.
uint64_t texLevelSize(uint32_t code, uint32_t w, uint32_t h);
// One row of w texels as A8R8G8B8 (table: the palette in index order).
void texDecodeRow(uint32_t code, const uint8_t* src, uint32_t w, const uint32_t* table, uint32_t* out);
// A whole level as A8R8G8B8, the block formats included.
void texDecodeLevel(uint32_t code, const uint8_t* src, uint32_t w, uint32_t h, const uint32_t* table, uint32_t* out);
// A8R8G8B8 to a 32- or 16-bit device format, into dst.
void texEncode(uint32_t format, uint32_t argb, uint8_t* dst);

// Block-order unswizzle of codes 19 (from 32-bit pages) and 20 (from 32- or
// 16-bit pages); reads no byte at or past srcBytes. False for other
// combinations (dst untouched).
bool texUnswizzleGs(uint8_t* dst, uint32_t code, uint32_t bufferWidth, const uint8_t* src, uint32_t storage,
                    uint32_t uploadBufferWidth, uint32_t w, uint32_t h, size_t srcBytes);
// Morton order to rows; false for codes without a texel size it moves.
bool texDeswizzleMorton(uint32_t w, uint32_t h, uint32_t depth, uint8_t* dst, const uint8_t* src, uint32_t code);
// The Morton masks of a size (x, y, z).
void texMortonMasks(uint32_t w, uint32_t h, uint32_t d, uint32_t masks[3]);
