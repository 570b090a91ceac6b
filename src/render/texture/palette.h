// Palette operations over indexed game textures (4-bit and 8-bit) and over
// plain arrays of palette entries (R, G, B, A bytes, alpha 0..128). Ranges are
// of logical indices; an 8-bit palette lies in the console's stored order.
// Every operation that changes a texture's palette marks it for the device,
// except those said not to.
#pragma once
#include <cstdint>

// The entry of logical index i; null for a texture that is not indexed, has
// no palette block, or an index past its entries.
uint8_t* texGetPaletteEntry(void* texture, uint32_t index);
uint8_t* texGetPaletteOrNull(void* texture);

// Whole palettes, as stored (no reordering).
void texSetPalette(void* texture, const void* data);  // the texture's palette size of data
// The source's palette block; nothing when it is smaller than the destination's.
void texCopyPalette(void* dst, const void* src);
// In logical order; null (0) when an argument is null or the texture is not
// indexed. Setting from the texture's own block is refused. Neither marks.
uint8_t* texGetPaletteLinear(const void* texture, uint8_t* out);
const uint8_t* texSetPaletteLinear(void* texture, const uint8_t* in);
// An 8-bit palette between logical and stored order, in place; no mark.
void texReorderPalette(void* texture);

// Ranges: entries past either palette are left alone.
void texCopyPaletteRange(void* dst, uint32_t dstStart, void* src, uint32_t srcStart, uint32_t count);
// Each byte (B x t + A x (tMax - t)) / tMax; a tMax of 0 copies A.
void texBlendPaletteRange(void* dst, void* a, void* b, int32_t t, int32_t tMax, uint32_t start, uint32_t count);
void texModulatePaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count);
void texSubtractPaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count);
void texFillPaletteRange(void* dst, uint32_t colour, uint32_t start, uint32_t count);
void texCopyPaletteAlpha(void* dst, void* src, uint32_t start, uint32_t count);

// Plain entry arrays: no texture, no mark.
void palScaleAlpha(uint8_t* entries, uint32_t count, uint8_t k);  // alpha x k >> 8
void palScaleAlphaFrom(const uint8_t* src, uint8_t* dst, uint32_t start, uint32_t count, uint8_t k);
void palModulateRgb(uint8_t* entries, uint32_t count, uint8_t r, uint8_t g, uint8_t b);  // x factor >> 7, low byte
void palAddRgb(uint8_t* entries, uint32_t count, int32_t dr, int32_t dg, int32_t db);  // clamped to 0..255
