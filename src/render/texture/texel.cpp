// Texel operations on game textures.
#include "render/texture/texel.h"

#include <cstring>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"

namespace {

// Edits game textures in place and builds converted copies, working from a 64-byte header that
// gives kind, size and level count. Work on indices goes through a small view of one level that
// hides the 4-bit packing, while conversions pass through a 32-bit colour per texel unless the
// indices can be moved directly. Edits in place finish by marking the texture's number for the
// device; functions that build a new texture return it unmarked, or null on failure. Levels lie
// back to back, so a walk over them must advance pointer and size together.
constexpr uint32_t kHeaderBytes = 64;
constexpr uint32_t kEntryBytes = 4;
constexpr uint32_t kAlphaByte = 3;
constexpr uint32_t kHeaderNumber = 12;
constexpr uint32_t kHeaderDeviceFormat = 60;  // and the flags beside it
// Alpha of a 16-bit texel's set top bit: the console's opaque.
constexpr uint8_t kOpaque = 128;

struct Tex {
    int kind, w, h, levels;  // levels: the extra ones + 1
};
// The level count includes level 0, so a texture without extra levels still gets one pass in the
// level loops.
Tex info(const void* t) {
    const GameTextureHeader g = texHeaderRead(t);
    return {texGetKind(t), g.width, g.height, int(texHeaderExtraLevels(g)) + 1};
}
// Pixel data is part of the test, so callers that pass it can use the pixel pointer without
// another check.
bool indexed(const void* t) {
    if (!t) return false;
    const int k = texGetKind(t);
    return (k == TEXK_4BIT || k == TEXK_8BIT) && texGetPixelData(t);
}
// The mark goes by the number in the header, not by the pointer, so a copy needs its own number
// before it is edited.
void markPixels(const void* t) { texMarkTexelsDirty(texHeaderRead(t).number); }
void markPalette(const void* t) { texMarkPaletteDirty(texHeaderRead(t).number); }

// With two int arguments this picks the overload that takes a TEXK kind, not the one that takes a
// conversion code.
uint32_t rowBytes(int kind, int w) { return texRowBytes(kind, w); }

// One level's texels as indices: the 4-bit nibble of column x is the low one
// for an even column.
struct Level {
    // Borrowed from the texture: the view must not outlive it.
    uint8_t* px;
    int kind, w, h;
};
// Neither this nor writeIndex checks its coordinates; callers loop within the size or ask inside
// first.
int readIndex(const Level& l, int x, int y) {
    if (l.kind == TEXK_8BIT) return l.px[y * l.w + x];
    const uint8_t b = l.px[y * int(rowBytes(TEXK_4BIT, l.w)) + x / 2];
    return (x & 1) ? b >> 4 : b & 15;
}
void writeIndex(const Level& l, int x, int y, int v) {
    if (l.kind == TEXK_8BIT) {
        l.px[y * l.w + x] = uint8_t(v);
        return;
    }
    uint8_t& b = l.px[y * int(rowBytes(TEXK_4BIT, l.w)) + x / 2];
    // Two texels share the byte, so the other nibble is kept, and v is cut to four bits so that a
    // larger index can't spill into it.
    b = (x & 1) ? uint8_t((b & 0x0f) | ((v & 15) << 4)) : uint8_t((b & 0xf0) | (v & 15));
}
bool inside(const Level& l, int x, int y) { return x >= 0 && y >= 0 && x < l.w && y < l.h; }
// A 16 x 8 level of 4-bit texels takes 64 bytes and is followed by one of 8 x 4. A side of 1
// halves to 0, and such a level has no texels to visit.
Level nextLevel(const Level& l) {
    return {l.px + size_t(rowBytes(l.kind, l.w)) * size_t(l.h), l.kind, l.w / 2, l.h / 2};
}

// The index offset rule; false when the destination keeps its texel.
bool offsetIndex(int v, int offset, int destKind, int* out) {
    // A negative offset means a plain copy, index 0 included.
    if (offset < 0) {
        *out = v;
        return true;
    }
    // With an offset of 0 or more, index 0 is a hole that leaves the destination alone. Other
    // indices wrap within the destination's range: 250 + 10 gives 4 in 8 bits, and 14 + 3 gives 1
    // in 4 bits.
    if (v == 0) return false;
    *out = destKind == TEXK_8BIT ? (v + offset) & 255 : (v + offset) & 15;
    return true;
}

uint32_t rgbaAt(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// 32-bit texel (R, G, B, A bytes) and the 16-bit word of 5 bits a channel.
uint16_t pack16(uint32_t c) {
    const uint32_t r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255, a = c >> 24;
    // Any alpha above 0 sets the top bit, so a partly transparent colour turns opaque on the way
    // through 16 bits.
    return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (a ? 0x8000u : 0u));
}
uint32_t widen16(uint16_t t) {
    // The low three bits stay zero, so 31 becomes 248 and not 255. pack16 still returns the
    // original word from it.
    const uint32_t r = (t << 3) & 0xF8, g = (t >> 2) & 0xF8, b = (t >> 7) & 0xF8;
    const uint32_t a = (t & 0x8000) ? kOpaque : 0;
    return r | g << 8 | b << 16 | a << 24;
}

// The colour of level 0's texel i of a texture of any known kind.
uint32_t colourAt(const void* t, const Tex& s, int i) {
    const uint8_t* px = texGetPixelData(t);
    switch (s.kind) {
    case TEXK_4BIT:
    case TEXK_8BIT: {
        const Level l{const_cast<uint8_t*>(px), s.kind, s.w, s.h};
        // The entry is looked up by logical index, which gives the right colour although an 8-bit
        // palette is stored in another order. An index without an entry counts as colour 0.
        const uint8_t* e = texGetPaletteEntry(const_cast<void*>(t), uint32_t(readIndex(l, i % s.w, i / s.w)));
        return e ? rgbaAt(e) : 0;
    }
    case TEXK_16BIT: {
        uint16_t v;
        std::memcpy(&v, px + 2 * size_t(i), 2);
        return widen16(v);
    }
    default: return rgbaAt(px + 4 * size_t(i));
    }
}

// A new header of the kind and the source's size under the number.
void* newTexture(const Tex& s, int kind, uint32_t number) { return texCreate(nullptr, number, kind, s.w, s.h); }

// Indexed kinds from colours: each colour not yet seen takes the next entry;
// null (freed) past the kind's entries.
void* exactPalette(const void* src, const Tex& s, int kind, uint32_t number) {
    void* t = newTexture(s, kind, number);
    if (!t) return nullptr;
    const uint32_t most = texPaletteCount(t);
    // Colours are compared as whole 32-bit values, so two that differ only in alpha take two
    // entries. Entries are numbered in order of first appearance, which makes the first texel
    // index 0.
    uint32_t found[256];
    uint32_t count = 0;
    const Level l{texGetPixelData(t), kind, s.w, s.h};
    for (int i = 0; i < s.w * s.h; i++) {
        const uint32_t c = colourAt(src, s, i);
        uint32_t e = 0;
        while (e < count && found[e] != c) e++;
        if (e == count) {
            // The texture is only partly filled at this point, so it is released here and the
            // caller gets nothing to free.
            if (count == most) {
                memFree(t);
                return nullptr;
            }
            found[count++] = c;
        }
        writeIndex(l, i % s.w, i / s.w, int(e));
    }
    // Logical order first; an 8-bit palette is then laid out as stored.
    std::memcpy(texGetPaletteData(t), found, count * kEntryBytes);
    if (kind == TEXK_8BIT) texReorderPalette(t);
    return t;
}

// Direct kinds from colours.
void* directColours(const void* src, const Tex& s, int kind, uint32_t number) {
    void* t = newTexture(s, kind, number);
    if (!t) return nullptr;
    uint8_t* px = texGetPixelData(t);
    for (int i = 0; i < s.w * s.h; i++) {
        // The colour is fetched as R, G, B, A bytes, so a 32-bit target stores it unchanged and
        // only the 16-bit one needs packing.
        const uint32_t c = colourAt(src, s, i);
        if (kind == TEXK_16BIT) {
            const uint16_t v = pack16(c);
            std::memcpy(px + 2 * size_t(i), &v, 2);
        } else {
            std::memcpy(px + 4 * size_t(i), &c, 4);
        }
    }
    return t;
}

// 4-bit to 8-bit: the indices widened, the 16 entries logical 0..15.
void* widenIndices(const void* src, const Tex& s, uint32_t number) {
    void* t = newTexture(s, TEXK_8BIT, number);
    if (!t) return nullptr;
    const Level from{texGetPixelData(src), TEXK_4BIT, s.w, s.h}, to{texGetPixelData(t), TEXK_8BIT, s.w, s.h};
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) writeIndex(to, x, y, readIndex(from, x, y));
    std::memcpy(texGetPaletteData(t), texGetPaletteData(src), 16 * kEntryBytes);
    // The 16 colours were copied in index order, but lookups in an 8-bit palette expect stored
    // order; without this step indices 8 to 15 would find the wrong entries.
    texReorderPalette(t);
    return t;
}

// 8-bit to 4-bit without colours when every index is below 16; null else.
void* narrowIndices(const void* src, const Tex& s, uint32_t number) {
    const Level from{texGetPixelData(src), TEXK_8BIT, s.w, s.h};
    // The whole level is checked before anything is allocated, so giving up here leaves nothing to
    // free.
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++)
            if (readIndex(from, x, y) >= 16) return nullptr;
    void* t = newTexture(s, TEXK_4BIT, number);
    if (!t) return nullptr;
    const Level to{texGetPixelData(t), TEXK_4BIT, s.w, s.h};
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) writeIndex(to, x, y, readIndex(from, x, y));
    // Copied one by one through the logical index, because the first 16 stored entries of an 8-bit
    // palette are not its entries 0 to 15.
    for (uint32_t i = 0; i < 16; i++)
        std::memcpy(texGetPaletteEntry(t, i), texGetPaletteEntry(const_cast<void*>(src), i), kEntryBytes);
    return t;
}

// The position may be negative or run past the edge, since each texel is clipped by itself.
// Unmasked, offsetIndex decides which texels are skipped; masked with a negative offset, every
// texel inside is copied as it is.
void pasteLevels(void* dst, const void* src, int x, int y, int offset, bool masked) {
    if (!indexed(dst) || !indexed(src)) return;
    const Tex d = info(dst), s = info(src);
    Level to{texGetPixelData(dst), d.kind, d.w, d.h}, from{texGetPixelData(src), s.kind, s.w, s.h};
    const uint8_t* palette = texGetPaletteData(src);
    const uint32_t entries = texPaletteCount(src);
    // Only the levels both textures hold.
    const int levels = d.levels < s.levels ? d.levels : s.levels;
    for (int level = 0; level < levels; level++) {
        for (int sy = 0; sy < from.h; sy++)
            for (int sx = 0; sx < from.w; sx++) {
                const int dx = x + sx, dy = y + sy;
                if (!inside(to, dx, dy)) continue;
                const int v = readIndex(from, sx, sy);
                int out = v;
                if (!masked) {
                    if (!offsetIndex(v, offset, d.kind, &out)) continue;
                } else if (offset >= 0) {
                    // The stored entry's alpha decides, not the index.
                    if (!palette || uint32_t(v) >= entries || palette[v * kEntryBytes + kAlphaByte] == 0) continue;
                    out = d.kind == TEXK_8BIT ? (v + offset) & 255 : (v + offset) & 15;
                }
                writeIndex(to, dx, dy, out);
            }
        to = nextLevel(to);
        from = nextLevel(from);
        // The position shrinks with the levels: a paste at (40, 20) goes to (20, 10) on the next
        // one.
        x /= 2;
        y /= 2;
    }
    markPixels(dst);
}

}  // namespace

uint32_t texLevelBytes(const void* texture) {
    if (!texture) return 0;
    const Tex t = info(texture);
    // The calculated size includes the header, which is taken off again; kind 0 has no size and
    // returns 0 before the subtraction.
    return t.kind ? texCalcLevelSize(t.kind, t.w, t.h) - kHeaderBytes : 0;
}

uint32_t texPixelBytes(const void* texture) {
    if (!texture) return 0;
    const Tex t = info(texture);
    return t.kind ? texCalcSizeEx(t.levels - 1, t.h, t.w, t.kind, false) - kHeaderBytes : 0;
}

uint8_t* texGetPixels(const void* texture, uint8_t* out) {
    if (!texture || !out) return nullptr;
    // Copies level 0 only. A texture without pixels leaves out as it was, yet out is still
    // returned, so a non-null result does not prove that anything was copied.
    if (const uint8_t* px = texGetPixelData(texture)) std::memcpy(out, px, texLevelBytes(texture));
    return out;
}

uint8_t* texClonePixels(const void* texture, uint8_t* buffer) {
    if (!texture) return nullptr;
    // A buffer allocated here passes to the caller, who has to free it.
    if (!buffer) buffer = static_cast<uint8_t*>(memAlloc(texLevelBytes(texture)));
    if (!buffer) return nullptr;
    return texGetPixels(texture, buffer);
}

uint8_t* texGetPixelsRect(const void* texture, uint8_t* out, TexRowRect* rect) {
    if (!rect) return texGetPixels(texture, out);
    if (!texture || !out) return nullptr;
    const Tex t = info(texture);
    const uint8_t* px = texGetPixelData(texture);
    if (!px || !t.kind) return out;
    int x = rect->x, w = rect->w;
    if (t.kind == TEXK_4BIT) {
        // Whole bytes: x down to even, the width up to even.
        x &= ~1;
        w = (w + 1) & ~1;
        // The adjusted position and width are written back, so the caller learns which columns the
        // output rows really hold.
        rect->x = int16_t(x);
        rect->w = int16_t(w);
    }
    // Bytes per texel, in halves so 4-bit fits.
    const int halves = t.kind == TEXK_4BIT ? 1 : t.kind == TEXK_8BIT ? 2 : t.kind == TEXK_16BIT ? 4 : 8;
    const int row = int(rowBytes(t.kind, t.w));
    // A 16-bit texel is 4 halves, so 10 texels make a row of 10 * 4 / 2 = 20 bytes.
    const int outRow = w * halves / 2;
    // The span of the row inside the texture.
    const int from = x < 0 ? 0 : x, to = x + w > t.w ? t.w : x + w;
    if (w <= 0 || from >= to) return out;
    const int lo = rect->first < 0 ? 0 : rect->first, hi = rect->end > t.h ? t.h : rect->end;
    // Rows go into out at their texture row number, not counted from the first one asked for, so
    // out must reach up to the last row copied.
    for (int y = lo; y < hi; y++)
        std::memcpy(out + size_t(outRow) * size_t(y) + size_t((from - x) * halves / 2),
                    px + size_t(row) * size_t(y) + size_t(from * halves / 2), size_t((to - from) * halves / 2));
    return out;
}

void texSetPixels(void* texture, const void* source) {
    if (!texture || !source) return;
    // The source must supply every level, not just the first. memmove allows it to overlap the
    // texture's own pixels.
    if (uint8_t* px = texGetPixelData(texture)) std::memmove(px, source, texPixelBytes(texture));
    markPixels(texture);
}

void texSetPixelsFrom(void* texture, const void* source) { texSetPixels(texture, source); }

void texCopyPixels(void* dst, const void* src) {
    if (!dst || !src || !texGetPixelData(src)) return;
    const Tex d = info(dst), s = info(src);
    // A source of another kind or size would be read past its block.
    if (!d.kind || d.kind != s.kind || d.w != s.w || d.h != s.h || s.levels < d.levels) return;
    texSetPixels(dst, texGetPixelData(src));
}

void texCopyImage(void* dst, const void* src) {
    // Pixels and palette are checked separately, so one may be copied while the other is refused.
    texCopyPixels(dst, src);
    texCopyPalette(dst, src);
}

void texClearPixels(void* texture) {
    if (!texture) return;
    if (uint8_t* px = texGetPixelData(texture)) std::memset(px, 0, texPixelBytes(texture));
    markPixels(texture);
}

void texCopyMipLevel(void* dst, const void* src, int level) {
    if (!dst || !src || level < 0) return;
    const Tex s = info(src);
    const uint8_t* px = texGetPixelData(src);
    if (!px) return;
    uint64_t skip = 0;
    if (s.kind == TEXK_4BIT || s.kind == TEXK_8BIT) {
        uint64_t step = uint64_t(s.w) * uint64_t(s.h) / (s.kind == TEXK_4BIT ? 2 : 1);
        // Each level is a quarter of the one before: for level 2 of a 64 x 32 8-bit source the
        // skip is 2048 + 512 = 2560 bytes.
        for (int k = 0; k < level; k++, step /= 4) skip += step;
    }
    // Refused when the source's block ends before the destination is full.
    if (skip + texPixelBytes(dst) > texPixelBytes(src)) return;
    texSetPixels(dst, px + skip);
    const uint8_t* palette = texGetPaletteData(src);
    if (texGetPaletteData(dst) && texPaletteBytes(dst) && palette && texPaletteBytes(src) >= texPaletteBytes(dst)) {
        std::memcpy(texGetPaletteData(dst), palette, texPaletteBytes(dst));
        // The palette was written straight into its block, so it has to be marked here;
        // texSetPixels marked only the texels.
        markPalette(dst);
    }
}

void* texDuplicate(uint32_t source, uint32_t number) {
    if (source == number) return nullptr;
    const void* src = TexGetHandle(source);
    // The new number must still be free, or two textures would answer to it.
    if (!src || TexGetHandle(number)) return nullptr;
    const uint32_t size = texHeaderRead(src).totalSize;
    if (size < kHeaderBytes) return nullptr;
    auto* t = static_cast<uint8_t*>(memMemalign(16, size));
    if (!t) return nullptr;
    std::memcpy(t, src, size);
    // The block copy brought the source's number along. Left in place, later edits of the copy
    // would mark the source for the device.
    std::memcpy(t + kHeaderNumber, &number, 4);
    // The device layout belongs to the source's upload.
    t[kHeaderDeviceFormat] = 0;
    t[kHeaderDeviceFormat + 1] = 0;
    return t;
}

void texBlitIndexed(void* dst, const void* src, int offset, int x, int y, const TexRect* rect) {
    if (!indexed(dst) || !indexed(src) || !rect) return;
    const Tex d = info(dst), s = info(src);
    // The source's format for both; 4-bit texels move in bytes.
    const bool four = s.kind == TEXK_4BIT;
    int rx = rect->x, ry = rect->y, rw = rect->w, rh = rect->h;
    int sw = s.w, sh = s.h, dw = d.w, dh = d.h;
    uint8_t* from = texGetPixelData(src);
    uint8_t* to = texGetPixelData(dst);
    if (four) {
        // Columns are counted in bytes from here on, two texels each, so an odd texel position
        // rounds to its byte: x = 7 becomes byte 3.
        rx /= 2;
        rw /= 2;
        x /= 2;
    }
    // Only the levels both textures hold.
    const int levels = d.levels < s.levels ? d.levels : s.levels;
    for (int level = 0; level < levels; level++) {
        const int sRow = four ? (sw + 1) / 2 : sw, dRow = four ? (dw + 1) / 2 : dw;
        const int span = rw < 0 ? -rw : rw;
        for (int r = 0; r < rh; r++) {
            const int sy = ry + r, dy = y + r;
            if (sy < 0 || sy >= sh || dy < 0 || dy >= dh) continue;
            for (int k = 0; k < span; k++) {
                // A negative width mirrors the columns and writes to the left of x: with rw = -4
                // and x = 20, the source's columns go to 19, 18, 17 and 16.
                const int sx = rx + k, dx = rw < 0 ? x - k - 1 : x + k;
                if (sx < 0 || sx >= sRow || dx < 0 || dx >= dRow) continue;
                const uint8_t v = from[sy * sRow + sx];
                uint8_t& out = to[dy * dRow + dx];
                int put;
                if (!four) {
                    if (offsetIndex(v, offset, TEXK_8BIT, &put)) out = uint8_t(put);
                    continue;
                }
                uint8_t b = out;
                // Each nibble follows the offset rule alone, so a byte can have one half replaced
                // while the other keeps the destination's texel.
                if (offsetIndex(v & 15, offset, TEXK_4BIT, &put)) b = uint8_t((b & 0xf0) | put);
                if (offsetIndex(v >> 4, offset, TEXK_4BIT, &put)) b = uint8_t((b & 0x0f) | put << 4);
                out = b;
            }
        }
        // Both pointers must move on before the sizes are halved, since the step is the size of
        // the level just done.
        from += size_t(sRow) * size_t(sh);
        to += size_t(dRow) * size_t(dh);
        sw /= 2;
        sh /= 2;
        dw /= 2;
        dh /= 2;
        x /= 2;
        y /= 2;
        rx /= 2;
        ry /= 2;
        rw /= 2;
        rh /= 2;
    }
    markPixels(dst);
}

void texBlitIndexedRaw(void* dst, const void* src, int x, int y, const TexRect* rect) {
    texBlitIndexed(dst, src, -1, x, y, rect);
}

void texPasteIndexed(void* dst, const void* src, int x, int y, int offset) {
    pasteLevels(dst, src, x, y, offset, false);
}

void texPasteIndexedMasked(void* dst, const void* src, int x, int y, int offset) {
    pasteLevels(dst, src, x, y, offset, true);
}

void texShrinkIndexed(void* dst, const void* src) {
    if (!indexed(dst) || !indexed(src)) return;
    const Tex d = info(dst), s = info(src);
    if (d.w == 0) return;
    // The widths alone set the ratio, which is used for rows as well. From 64 to 16 texels it is
    // 4, so column 3 samples column 3 * 4 + 2 = 14 and row 3 samples row 12.
    const int ratio = s.w / d.w;
    const Level to{texGetPixelData(dst), d.kind, d.w, d.h}, from{texGetPixelData(src), s.kind, s.w, s.h};
    for (int y = 0; y < d.h; y++)
        for (int x = 0; x < d.w; x++) {
            const int sx = x * ratio + ratio / 2, sy = y * ratio;
            if (!inside(from, sx, sy)) continue;
            // A 4-bit source gives the nibble of the destination column's parity.
            writeIndex(to, x, y, s.kind == TEXK_4BIT ? readIndex(from, (sx & ~1) | (x & 1), sy) : readIndex(from, sx, sy));
        }
    markPixels(dst);
}

void* texConvertCopy(const void* src, uint32_t number) {
    if (!src) return nullptr;
    const Tex s = info(src);
    void* t = newTexture(s, s.kind, number);
    if (!t) return nullptr;
    // The size is taken from the new texture, so just the bytes it has room for are copied.
    if (texGetPixelData(src)) std::memcpy(texGetPixelData(t), texGetPixelData(src), texLevelBytes(t));
    // Both textures are of one kind, so the palette can go over in stored order without a reorder.
    if (texGetPaletteData(src) && texPaletteBytes(t))
        std::memcpy(texGetPaletteData(t), texGetPaletteData(src), texPaletteBytes(t));
    return t;
}

void* texConvert(uint32_t source, uint32_t number, int kind) {
    const void* src = TexGetHandle(source);
    if (!src || TexGetHandle(number)) return nullptr;
    const Tex s = info(src);
    // Handled first, so the conversions below can rely on the two kinds being different.
    if (s.kind == kind || (s.kind == 0 && kind == 0)) return texConvertCopy(src, number);
    if (s.kind == 0 || kind < TEXK_4BIT || kind > TEXK_32BIT || !texGetPixelData(src)) return nullptr;
    if (s.kind == TEXK_4BIT && kind == TEXK_8BIT) return widenIndices(src, s, number);
    if (kind == TEXK_16BIT || kind == TEXK_32BIT) return directColours(src, s, kind, number);
    if (s.kind == TEXK_8BIT) {
        // Through the colours when an index needs more than 16 entries.
        if (void* t = narrowIndices(src, s, number)) return t;
        // The 8-bit texture may use high indices and still have no more than 16 distinct colours;
        // counting them in a 32-bit copy finds that out.
        void* wide = directColours(src, s, TEXK_32BIT, number);
        if (!wide) return nullptr;
        void* t = exactPalette(wide, info(wide), TEXK_4BIT, number);
        // The 32-bit copy is only an intermediate and is freed whether or not the colours fitted.
        memFree(wide);
        return t;
    }
    // What remains is a 16-bit or 32-bit source going to an indexed kind, which fails when it has
    // more colours than the palette has entries.
    return exactPalette(src, s, kind, number);
}

// Bytes of one row of a level; 4-bit rows round up to whole bytes.
uint32_t texRowBytes(int kind, int w) {
    // A 4-bit row 5 texels wide takes 3 bytes, with the last high nibble spare. An unknown kind
    // gives 0.
    switch (kind) {
    case TEXK_4BIT: return uint32_t(w + 1) / 2;
    case TEXK_8BIT: return uint32_t(w);
    case TEXK_16BIT: return uint32_t(w) * 2;
    case TEXK_32BIT: return uint32_t(w) * 4;
    default: return 0;
    }
}
