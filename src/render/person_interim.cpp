// Least bodies of the renderer's palette and texel operations, until they are
// built: level 0 only; every copy is clipped to both textures.
#include <cstring>

#include "render/person.h"
#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "runtime/objmodel.h"

namespace {

// Copied byte by byte because a field inside a loaded block need not be aligned for a direct read.
uint32_t rd32(const void* p, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(p) + at, 4);
    return v;
}
uint16_t rd16(const void* p, uint32_t at) {
    uint16_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(p) + at, 2);
    return v;
}

// This and the next three read header fields at fixed byte offsets without testing for null, so
// callers check the header first.
uint8_t format(const void* h) { return static_cast<const uint8_t*>(h)[25]; }
int width(const void* h) { return rd16(h, 20); }
int height(const void* h) { return rd16(h, 22); }
uint32_t number(const void* h) { return rd32(h, 12); }


// False for null too, which lets the operations below use it as their only check of a texture.
bool indexed(const void* h) { return h && (format(h) == TEXF_8BIT || format(h) == TEXF_4BIT); }

// Four-bit texels lie two to a byte, the even x in the low half: at width 8, x = 3, y = 1 is the
// high half of byte 5. The width is taken to be even, and the caller keeps x and y inside.
int texel(const void* h, int x, int y) {
    const uint8_t* px = texGetPixelData(h);
    const int w = width(h);
    if (format(h) == TEXF_8BIT) return px[y * w + x];
    const uint8_t b = px[(y * w + x) / 2];
    return (x & 1) ? b >> 4 : b & 15;
}
void setTexel(void* h, int x, int y, int v) {
    uint8_t* px = texGetPixelData(h);
    const int w = width(h);
    if (format(h) == TEXF_8BIT) {
        px[y * w + x] = uint8_t(v);
        return;
    }
    uint8_t& b = px[(y * w + x) / 2];
    // Only one half of the byte changes; the neighbouring texel keeps its value.
    b = (x & 1) ? uint8_t((b & 0x0f) | ((v & 15) << 4)) : uint8_t((b & 0xf0) | (v & 15));
}
bool inside(const void* h, int x, int y) { return x >= 0 && y >= 0 && x < width(h) && y < height(h); }

// The index offset rule: a negative offset writes every index unchanged;
// otherwise index 0 keeps the destination and the others are shifted.
void transfer(void* dst, int dx, int dy, int v, int offset) {
    if (offset < 0) {
        setTexel(dst, dx, dy, v);
        return;
    }
    if (v == 0) return;
    // The sum wraps within the destination's index range: 3 with offset 16 becomes 19 in an 8-bit
    // texture, while 3 with offset 14 becomes 1 in a 4-bit one.
    setTexel(dst, dx, dy, format(dst) == TEXF_8BIT ? (v + offset) & 255 : (v + offset) & 15);
}

void markPixels(const void* h) { texMarkTexelsDirty(number(h)); }
void markPalette(const void* h) { texMarkPaletteDirty(number(h)); }

}  // namespace

uint32_t texLevelBytes(const void* h) { return h ? texCalcLevelSize(texGetKind(h), width(h), height(h)) - 64 : 0; }

// Callers count entries in plain order; for 8-bit palettes the slot lookup maps that to the stored
// block order. Null means no palette or an index past its end, and the range operations skip such
// entries.
uint8_t* texGetPaletteEntry(void* h, uint32_t i) {
    uint8_t* palette = texGetPaletteData(h);
    if (!palette || i >= texPaletteCount(h)) return nullptr;
    return palette + 4 * (format(h) == TEXF_8BIT ? texClutSlot(i) : i);
}

// Goes entry by entry because neighbouring indices need not be neighbours in memory, and the two
// palettes may differ in kind.
void texCopyPaletteRange(void* dst, uint32_t dstStart, void* src, uint32_t srcStart, uint32_t count) {
    for (uint32_t k = 0; k < count; k++) {
        uint8_t* d = texGetPaletteEntry(dst, dstStart + k);
        const uint8_t* s = texGetPaletteEntry(src, srcStart + k);
        if (d && s) std::memmove(d, s, 4);
    }
    if (dst) markPalette(dst);
}

void texModulatePaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count) {
    for (uint32_t k = start; k < start + count; k++) {
        uint8_t* d = texGetPaletteEntry(dst, k);
        const uint8_t* s = texGetPaletteEntry(src, k);
        if (!d || !s) continue;
        uint8_t out[4];
        // A factor of 255 keeps a channel, and the result rounds down: 200 with factor 128 gives
        // 100. Alpha is scaled like the colours.
        for (int c = 0; c < 4; c++) out[c] = uint8_t(s[c] * rgba[c] / 255);
        std::memcpy(d, out, 4);
    }
    if (dst) markPalette(dst);
}

void texCopyPalette(void* dst, const void* src) {
    uint8_t* d = texGetPaletteData(dst);
    const uint8_t* s = texGetPaletteData(src);
    // The bytes are copied in stored order, which matches only between textures of the same kind.
    if (!d || !s || texGetKind(dst) != texGetKind(src)) return;
    std::memmove(d, s, texPaletteBytes(dst));
    markPalette(dst);
}

void texCopyPixels(void* dst, const void* src) {
    // Only a source of the same kind and size fills the destination whole.
    if (!indexed(dst) || !src || texGetKind(dst) != texGetKind(src) || width(dst) != width(src) ||
        height(dst) != height(src))
        return;
    std::memmove(texGetPixelData(dst), texGetPixelData(src), texLevelBytes(dst));
    markPixels(dst);
}

// The two halves check for themselves: textures of one kind but different sizes still get the
// palette, though not the pixels.
void texCopyImage(void* dst, const void* src) {
    texCopyPixels(dst, src);
    texCopyPalette(dst, src);
}

void texBlitIndexed(void* dst, const void* src, int offset, int x, int y, const TexRect* r) {
    if (!indexed(dst) || !indexed(src) || !r) return;
    // A negative width asks for a mirrored copy; the source is still read rightwards from r->x.
    const int w = r->w < 0 ? -r->w : r->w;
    for (int row = 0; row < r->h; row++)
        for (int k = 0; k < w; k++) {
            const int sx = r->x + k, sy = r->y + row;
            // Mirrored columns run left from x - 1: with width -4 and x = 10 they land at 9, 8, 7
            // and 6.
            const int dx = r->w < 0 ? x - k - 1 : x + k, dy = y + row;
            if (inside(src, sx, sy) && inside(dst, dx, dy)) transfer(dst, dx, dy, texel(src, sx, sy), offset);
        }
    markPixels(dst);
}

void texBlitIndexedRaw(void* dst, const void* src, int x, int y, const TexRect* r) {
    // The offset -1 makes transfer write index 0 as well, so the source covers the destination
    // completely.
    texBlitIndexed(dst, src, -1, x, y, r);
}

void texPasteIndexed(void* dst, const void* src, int x, int y, int offset) {
    if (!indexed(dst) || !indexed(src)) return;
    const TexRect whole{0, 0, int16_t(width(src)), int16_t(height(src))};
    texBlitIndexed(dst, src, offset, x, y, &whole);
}

void texShrinkIndexed(void* dst, const void* src) {
    if (!indexed(dst) || !indexed(src) || width(dst) == 0) return;
    // The ratio comes from the widths alone and serves the rows too. It is a whole number, and a
    // destination wider than the source is refused.
    const int ratio = width(src) / width(dst);
    if (ratio < 1) return;
    for (int y = 0; y < height(dst); y++)
        for (int x = 0; x < width(dst); x++) {
            // Takes one texel from the middle column and top row of each square, as averaging
            // indices would give unrelated colours. From width 256 to 64 the ratio is 4, so texel
            // (5, 5) reads (22, 20).
            const int sx = x * ratio + ratio / 2, sy = y * ratio;
            if (inside(src, sx, sy)) setTexel(dst, x, y, texel(src, sx, sy));
        }
    markPixels(dst);
}

void* texCheckInBlock(void* block, uint32_t size, uint32_t offset) {
    // The sum is made in 64 bits so that an offset near the top of the 32-bit range cannot wrap
    // round and pass. Header fields are read only after this test.
    if (!block || offset == 0 || uint64_t(offset) + 64 > size) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(block) + offset;
    const uint32_t room = size - offset;
    if (rd32(h, 0) != TEX_MAGIC || !indexed(h) || h[60] != 0) return nullptr;
    const uint32_t pix = rd16(h, 16), pal = rd16(h, 18);
    // Both offsets count from the header, whose own 64 bytes neither block may overlap.
    if (pix < 64 || pal < 64) return nullptr;
    if (uint64_t(pix) + texLevelBytes(h) > room || uint64_t(pal) + texPaletteBytes(h) > room) return nullptr;
    return h;
}


