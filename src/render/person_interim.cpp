// Least bodies of the renderer's texture building and its palette and texel
// operations, until the renderer's texture module is built: level 0 only, no
// console memory accounting; every copy is clipped to both textures.
#include <cstring>

#include "render/person.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"

namespace {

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
void wr32(void* p, uint32_t at, uint32_t v) { std::memcpy(static_cast<uint8_t*>(p) + at, &v, 4); }
void wr16(void* p, uint32_t at, uint16_t v) { std::memcpy(static_cast<uint8_t*>(p) + at, &v, 2); }

uint8_t format(const void* h) { return static_cast<const uint8_t*>(h)[25]; }
int width(const void* h) { return rd16(h, 20); }
int height(const void* h) { return rd16(h, 22); }
uint32_t number(const void* h) { return rd32(h, 12); }

// Bits per texel of a kind (index 0: no kind).
const uint32_t kFactor[5] = {0, 1, 2, 4, 8};
const uint8_t kKindFormat[5] = {0, TEXF_4BIT, TEXF_8BIT, TEXF_16, TEXF_32};

uint32_t pixelBytes(int kind, int w, int h) {
    if (kind < 1 || kind > 4 || w < 0 || h < 0) return 0;
    return kFactor[kind] * uint32_t(w) * uint32_t(h) / 2;
}
// Smallest e with (1 << e) >= v; 0 for no size.
uint8_t sizeExponent(int v) {
    if (v <= 0) return 0;
    uint8_t e = 1;
    while (((v - 1) >> e) != 0) e++;
    return e;
}

uint32_t paletteBytes(int kind) { return kind == TEXK_4BIT ? 64 : kind == TEXK_8BIT ? 1024 : 0; }

// The console's 8-bit palette order: within each group of 32, entries 8..15
// and 16..23 trade places.
uint32_t clutSlot(uint32_t i) {
    const uint32_t low = i & 31;
    const uint32_t slot = (low >= 8 && low < 16) ? low + 8 : (low >= 16 && low < 24) ? low - 8 : low;
    return slot | (i & ~31u);
}

bool indexed(const void* h) { return h && (format(h) == TEXF_8BIT || format(h) == TEXF_4BIT); }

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
    setTexel(dst, dx, dy, format(dst) == TEXF_8BIT ? (v + offset) & 255 : (v + offset) & 15);
}

void markPixels(const void* h) { texMarkTexelsDirty(number(h)); }
void markPalette(const void* h) { texMarkPaletteDirty(number(h)); }

}  // namespace

uint32_t texCalcSize(int kind, int w, int h) { return 64 + paletteBytes(kind) + pixelBytes(kind, w, h); }

void* texCreate(void* buffer, uint32_t no, int kind, int w, int h) {
    if (kind < 1 || kind > 4 || w < 0 || h < 0) return nullptr;
    if (!buffer) buffer = memCallocInHeap(memGetCurrentHeap(), 1, texCalcSize(kind, w, h));
    if (!buffer) return nullptr;
    auto* b = static_cast<uint8_t*>(buffer);
    std::memset(b, 0, 64);
    const uint32_t pal = paletteBytes(kind), pix = pixelBytes(kind, w, h);
    wr32(b, 0, TEX_MAGIC);
    wr32(b, 4, 1);
    wr32(b, 8, 64 + pal + pix);
    wr32(b, 12, no);
    wr16(b, 16, uint16_t(64 + pal));
    wr16(b, 18, uint16_t(pal ? 64 : 0));  // no palette block: no palette offset
    wr16(b, 20, uint16_t(w));
    wr16(b, 22, uint16_t(h));
    // Transfer width in 64-texel units (indexed kinds count 128 per two).
    b[24] = uint8_t(pal ? 2 * ((w + 127) / 128) : (w + 63) / 64);
    b[25] = kKindFormat[kind];
    b[26] = sizeExponent(w);
    b[27] = sizeExponent(h);
    if (pal) {
        b[28] = 1;
        b[30] = kind == TEXK_4BIT ? 8 : 16;
        b[31] = kind == TEXK_4BIT ? 2 : 16;
    }
    wr32(b, 32, pix / 16);
    wr32(b, 36, pal / 16);
    wr16(b, 40, uint16_t(w));
    wr16(b, 42, uint16_t(h));
    b[44] = uint8_t(b[24] + (w % 64 ? 1 : 0));
    b[45] = b[25];
    return buffer;
}

uint8_t* texGetPixelData(const void* h) {
    if (!h || rd16(h, 16) == 0) return nullptr;
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(h)) + rd16(h, 16);
}
uint8_t* texGetPaletteData(const void* h) {
    if (!h || rd16(h, 18) == 0) return nullptr;
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(h)) + rd16(h, 18);
}

int texGetKind(const void* h) {
    if (!h) return 0;
    switch (format(h)) {
        case TEXF_4BIT: return TEXK_4BIT;
        case TEXF_8BIT: return TEXK_8BIT;
        case TEXF_16: return TEXK_16BIT;
        case TEXF_32: return TEXK_32BIT;
        default: return 0;
    }
}
uint32_t texPaletteCount(const void* h) {
    if (!h || rd16(h, 18) == 0) return 0;
    return format(h) == TEXF_8BIT ? 256 : format(h) == TEXF_4BIT ? 16 : 0;
}
uint32_t texLevelBytes(const void* h) { return h ? pixelBytes(texGetKind(h), width(h), height(h)) : 0; }

uint8_t* texGetPaletteEntry(void* h, uint32_t i) {
    if (i >= texPaletteCount(h)) return nullptr;
    return texGetPaletteData(h) + 4 * (format(h) == TEXF_8BIT ? clutSlot(i) : i);
}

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
        for (int c = 0; c < 4; c++) out[c] = uint8_t(s[c] * rgba[c] / 255);
        std::memcpy(d, out, 4);
    }
    if (dst) markPalette(dst);
}

void texCopyPalette(void* dst, const void* src) {
    uint8_t* d = texGetPaletteData(dst);
    const uint8_t* s = texGetPaletteData(src);
    if (!d || !s || texGetKind(dst) != texGetKind(src)) return;
    std::memmove(d, s, paletteBytes(texGetKind(dst)));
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

void texCopyImage(void* dst, const void* src) {
    texCopyPixels(dst, src);
    texCopyPalette(dst, src);
}

void texBlitIndexed(void* dst, const void* src, int offset, int x, int y, const TexRect* r) {
    if (!indexed(dst) || !indexed(src) || !r) return;
    const int w = r->w < 0 ? -r->w : r->w;
    for (int row = 0; row < r->h; row++)
        for (int k = 0; k < w; k++) {
            const int sx = r->x + k, sy = r->y + row;
            const int dx = r->w < 0 ? x - k - 1 : x + k, dy = y + row;
            if (inside(src, sx, sy) && inside(dst, dx, dy)) transfer(dst, dx, dy, texel(src, sx, sy), offset);
        }
    markPixels(dst);
}

void texBlitIndexedRaw(void* dst, const void* src, int x, int y, const TexRect* r) {
    texBlitIndexed(dst, src, -1, x, y, r);
}

void texPasteIndexed(void* dst, const void* src, int x, int y, int offset) {
    if (!indexed(dst) || !indexed(src)) return;
    const TexRect whole{0, 0, int16_t(width(src)), int16_t(height(src))};
    texBlitIndexed(dst, src, offset, x, y, &whole);
}

void texShrinkIndexed(void* dst, const void* src) {
    if (!indexed(dst) || !indexed(src) || width(dst) == 0) return;
    const int ratio = width(src) / width(dst);
    if (ratio < 1) return;
    for (int y = 0; y < height(dst); y++)
        for (int x = 0; x < width(dst); x++) {
            const int sx = x * ratio + ratio / 2, sy = y * ratio;
            if (inside(src, sx, sy)) setTexel(dst, x, y, texel(src, sx, sy));
        }
    markPixels(dst);
}

void* texCheckInBlock(void* block, uint32_t size, uint32_t offset) {
    if (!block || offset == 0 || uint64_t(offset) + 64 > size) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(block) + offset;
    const uint32_t room = size - offset;
    if (rd32(h, 0) != TEX_MAGIC || !indexed(h) || h[60] != 0) return nullptr;
    const uint32_t pix = rd16(h, 16), pal = rd16(h, 18);
    if (pix < 64 || pal < 64) return nullptr;
    if (uint64_t(pix) + texLevelBytes(h) > room || uint64_t(pal) + paletteBytes(texGetKind(h)) > room) return nullptr;
    return h;
}


