// Palette operations: whole palettes, ranges of logical entries of textures,
// and plain entry arrays.
#include "render/texture/palette.h"

#include <cstring>

#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"

namespace {

// Edits palettes at three levels: whole blocks in stored order, ranges addressed by logical colour
// index, and bare arrays of four-byte entries. Logical access goes through texGetPaletteEntry,
// which hides the slot order of 8-bit palettes. The range operations share eachEntry, except
// texCopyPaletteRange, whose two ranges may start at different entries. They and texSetPalette
// finish by marking the texture's number dirty, while the pal functions see no texture and mark
// nothing.
constexpr uint32_t kEntryBytes = 4;
constexpr uint32_t kAlpha = 3;

// Both checks count: a header can have a palette offset and yet no entries.
bool indexed(const void* t) { return texPaletteCount(t) != 0 && texGetPaletteData(t) != nullptr; }
void markPalette(const void* t) {
    if (t) texMarkPaletteDirty(texHeaderRead(t).number);
}

// Runs op over the range's entries that lie inside every palette involved (a
// null source stands for the destination itself).
template <typename Op>
void eachEntry(void* dst, void* a, void* b, uint32_t start, uint32_t count, Op op) {
    for (uint32_t k = 0; k < count; k++) {
        const uint64_t i = uint64_t(start) + k;
        // Start 250 with count 100 handles entries 250 to 255 and stops.
        if (i > 255) break;  // no palette holds more
        uint8_t* d = texGetPaletteEntry(dst, uint32_t(i));
        const uint8_t* sa = a ? texGetPaletteEntry(a, uint32_t(i)) : d;
        const uint8_t* sb = b ? texGetPaletteEntry(b, uint32_t(i)) : d;
        // An index beyond a smaller palette is skipped, not treated as an error: on a 16-entry
        // destination, entries from 16 up do nothing.
        if (d && sa && sb) op(d, sa, sb);
    }
    // Marked once after the loop, even if no entry was in range.
    markPalette(dst);
}

uint8_t clampByte(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// The index is the logical colour number. Only 8-bit palettes are stored in a different slot
// order, so a 4-bit index is used directly.
uint8_t* texGetPaletteEntry(void* texture, uint32_t index) {
    if (!indexed(texture) || index >= texPaletteCount(texture)) return nullptr;
    const uint32_t slot = texGetKind(texture) == TEXK_8BIT ? texClutSlot(index) : index;
    return texGetPaletteData(texture) + kEntryBytes * slot;
}

uint8_t* texGetPaletteOrNull(void* texture) { return texture ? texGetPaletteData(texture) : nullptr; }

void texSetPalette(void* texture, const void* data) {
    if (!indexed(texture) || !data) return;
    // The data is taken in stored order and must hold the full palette size; memmove allows it to
    // overlap the palette itself.
    std::memmove(texGetPaletteData(texture), data, texPaletteBytes(texture));
    markPalette(texture);
}

void texCopyPalette(void* dst, const void* src) {
    // A source smaller than the destination is refused, since the copy reads as many bytes as the
    // destination holds.
    if (!indexed(dst) || !indexed(src) || texPaletteBytes(src) < texPaletteBytes(dst)) return;
    texSetPalette(dst, texGetPaletteData(src));
}

uint8_t* texGetPaletteLinear(const void* texture, uint8_t* out) {
    if (!out || !indexed(texture)) return nullptr;
    void* t = const_cast<void*>(texture);
    // Colour i lands at byte 4 x i whatever its stored slot, so out needs four bytes for each
    // palette entry.
    for (uint32_t i = 0; i < texPaletteCount(t); i++) std::memcpy(out + kEntryBytes * i, texGetPaletteEntry(t, i), 4);
    return out;
}

const uint8_t* texSetPaletteLinear(void* texture, const uint8_t* in) {
    // The texture's own palette is refused as input: with slots out of order, an entry could be
    // overwritten before it was read.
    if (!in || !indexed(texture) || in == texGetPaletteData(texture)) return nullptr;
    for (uint32_t i = 0; i < texPaletteCount(texture); i++) std::memcpy(texGetPaletteEntry(texture, i), in + kEntryBytes * i, 4);
    return in;
}

void texReorderPalette(void* texture) {
    if (!indexed(texture) || texGetKind(texture) != TEXK_8BIT) return;
    const uint32_t bytes = texPaletteBytes(texture);
    // The stored bytes are read back as if in logical order and written to their slots, which
    // needs a separate copy as the source. If the allocation fails, the palette stays as it was.
    auto* copy = static_cast<uint8_t*>(memAlloc(bytes));
    if (!copy) return;
    std::memcpy(copy, texGetPaletteData(texture), bytes);
    texSetPaletteLinear(texture, copy);
    memFree(copy);
}

void texCopyPaletteRange(void* dst, uint32_t dstStart, void* src, uint32_t srcStart, uint32_t count) {
    for (uint32_t k = 0; k < count; k++) {
        // Stops as soon as either side passes 255: from source 0 to destination 250, at most 6
        // entries are copied.
        if (uint64_t(dstStart) + k > 255 || uint64_t(srcStart) + k > 255) break;
        uint8_t* d = texGetPaletteEntry(dst, dstStart + k);
        const uint8_t* s = texGetPaletteEntry(src, srcStart + k);
        if (d && s) std::memmove(d, s, 4);
    }
    markPalette(dst);
}

// Moves from a towards b as t goes from 0 to tMax, alpha included. With t 1 and tMax 4, 100 and
// 200 give (200 + 300) / 4 = 125. A tMax of 0 yields a and avoids the division.
void texBlendPaletteRange(void* dst, void* a, void* b, int32_t t, int32_t tMax, uint32_t start, uint32_t count) {
    if (!a || !b) return;
    eachEntry(dst, a, b, start, count, [t, tMax](uint8_t* d, const uint8_t* sa, const uint8_t* sb) {
        uint8_t out[4];
        for (int c = 0; c < 4; c++)
            out[c] = tMax == 0 ? sa[c] : uint8_t((int64_t(sb[c]) * t + int64_t(sa[c]) * (tMax - t)) / tMax);
        std::memcpy(d, out, 4);
    });
}

void texModulatePaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count) {
    if (!src || !rgba) return;
    eachEntry(dst, src, nullptr, start, count, [rgba](uint8_t* d, const uint8_t* s, const uint8_t*) {
        uint8_t out[4];
        // A factor of 255 leaves the channel unchanged; 200 with factor 128 gives 100.
        for (int c = 0; c < 4; c++) out[c] = uint8_t(s[c] * rgba[c] / 255);
        std::memcpy(d, out, 4);
    });
}

void texSubtractPaletteRange(void* dst, void* src, const uint8_t rgba[4], uint32_t start, uint32_t count) {
    if (!src || !rgba) return;
    eachEntry(dst, src, nullptr, start, count, [rgba](uint8_t* d, const uint8_t* s, const uint8_t*) {
        uint8_t out[4];
        // Stops at 0 instead of wrapping: 30 less 50 gives 0.
        for (int c = 0; c < 4; c++) out[c] = clampByte(int32_t(s[c]) - rgba[c]);
        std::memcpy(d, out, 4);
    });
}

void texFillPaletteRange(void* dst, uint32_t colour, uint32_t start, uint32_t count) {
    // With both sources null, only the destination's own range limits the fill. The colour's bytes
    // are stored in memory order.
    eachEntry(dst, nullptr, nullptr, start, count,
              [colour](uint8_t* d, const uint8_t*, const uint8_t*) { std::memcpy(d, &colour, 4); });
}

void texCopyPaletteAlpha(void* dst, void* src, uint32_t start, uint32_t count) {
    if (!src) return;
    eachEntry(dst, src, nullptr, start, count,
              [](uint8_t* d, const uint8_t* s, const uint8_t*) { d[kAlpha] = s[kAlpha]; });
}

void palScaleAlpha(uint8_t* entries, uint32_t count, uint8_t k) {
    if (!entries) return;
    // Dividing by 256 means even k = 255 lowers a non-zero alpha slightly: 128 becomes 127.
    for (uint32_t i = 0; i < count; i++) entries[kEntryBytes * i + kAlpha] = uint8_t(entries[kEntryBytes * i + kAlpha] * k >> 8);
}

void palScaleAlphaFrom(const uint8_t* src, uint8_t* dst, uint32_t start, uint32_t count, uint8_t k) {
    if (!src || !dst) return;
    // One index serves both arrays, so each must reach start + count entries; only the alpha bytes
    // of dst change.
    for (uint32_t i = start; i - start < count; i++)
        dst[kEntryBytes * size_t(i) + kAlpha] = uint8_t(src[kEntryBytes * size_t(i) + kAlpha] * k >> 8);
}

void palModulateRgb(uint8_t* entries, uint32_t count, uint8_t r, uint8_t g, uint8_t b) {
    if (!entries) return;
    const uint8_t f[3] = {r, g, b};
    // Here 128 is the neutral factor and 64 halves a channel; factors up to 128 keep the result
    // within a byte. Alpha is left alone.
    for (uint32_t i = 0; i < count; i++)
        for (int c = 0; c < 3; c++) entries[kEntryBytes * i + c] = uint8_t(entries[kEntryBytes * i + c] * f[c] >> 7);
}

void palAddRgb(uint8_t* entries, uint32_t count, int32_t dr, int32_t dg, int32_t db) {
    if (!entries) return;
    const int32_t d[3] = {dr, dg, db};
    // Offsets may be negative, and results stop at 0 and 255: 250 plus 10 gives 255. Alpha is not
    // touched.
    for (uint32_t i = 0; i < count; i++)
        for (int c = 0; c < 3; c++) entries[kEntryBytes * i + c] = clampByte(entries[kEntryBytes * i + c] + d[c]);
}
