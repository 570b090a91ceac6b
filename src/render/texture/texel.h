// Texel operations on game textures: whole pixel blocks, indexed copies
// (blits with an index offset, pastes, shrinks), duplicates under a new
// number and conversion between the four kinds. Every operation that changes
// a texture's texels marks its pixels for the device; those that also change
// its palette mark the palette. New headers come back unregistered: the
// caller registers or frees them.
#pragma once
#include <cstdint>

// A rectangle of source texels; a negative width copies the columns mirrored
// (destination column x - k - 1 for source column x + k).
struct TexRect {
    int16_t x, y, w, h;
};
// Rows first <= y < end of a texture, columns x .. x + w - 1.
struct TexRowRect {
    int16_t x, first, w, end;
};

// --- whole pixel blocks ---
uint32_t texLevelBytes(const void* texture);  // level 0's texels; 0 for no known kind
uint32_t texPixelBytes(const void* texture);  // every level's texels
uint32_t texRowBytes(int kind, int w);        // one row of w texels of the kind; 0 for no kind
// Level 0 into out; null when either is null.
uint8_t* texGetPixels(const void* texture, uint8_t* out);
// Level 0 into the buffer, or into a new block of texLevelBytes when it is
// null; null for a null texture or when no block could be had.
uint8_t* texClonePixels(const void* texture, uint8_t* buffer);
// As texGetPixels without a rectangle; else the rectangle's rows, each at
// out + row bytes x y. A 4-bit rectangle is widened to whole bytes (written
// back). Rows and columns outside the texture are not read.
uint8_t* texGetPixelsRect(const void* texture, uint8_t* out, TexRowRect* rect);
// Every level's texels from source.
void texSetPixels(void* texture, const void* source);
void texSetPixelsFrom(void* texture, const void* source);
// The source texture's texels; refused (nothing changes) unless the source is
// of the destination's kind and size with at least its levels.
void texCopyPixels(void* dst, const void* src);
void texCopyImage(void* dst, const void* src);  // texels, then the palette
void texClearPixels(void* texture);
// The source's texels from its given level on fill the destination, then its
// palette; refused when the source holds too few bytes.
void texCopyMipLevel(void* dst, const void* src, int level);
// A copy of registered texture source under the new number; null when the
// numbers are equal, the source is not registered, the new one is, or no
// block could be had.
void* texDuplicate(uint32_t source, uint32_t number);

// --- indexed copies (4-bit and 8-bit) ---
// Index offset: negative writes every index unchanged; otherwise index 0 keeps
// the destination and the others are written as index + offset.
void texBlitIndexed(void* dst, const void* src, int offset, int x, int y, const TexRect* rect);
void texBlitIndexedRaw(void* dst, const void* src, int x, int y, const TexRect* rect);
void texPasteIndexed(void* dst, const void* src, int x, int y, int offset);
// As texPasteIndexed, transparency by the alpha of the source's palette entry.
void texPasteIndexedMasked(void* dst, const void* src, int x, int y, int offset);
void texShrinkIndexed(void* dst, const void* src);

// --- kind conversion ---
// A new header of the kind holding registered texture source's picture, or
// null (not registered, number taken, too many colours, no block).
void* texConvert(uint32_t source, uint32_t number, int kind);
// A new header of the source's kind with its level 0 texels and palette.
void* texConvertCopy(const void* src, uint32_t number);
