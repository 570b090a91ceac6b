/*
 * Lays out a texture in one zero-filled buffer: header first, then the palette if there is one,
 * then the texels. The sizes are worked out before anything is written, because the header records
 * them and the buffer is never grown. Whatever the image does not supply therefore stays zero.
 */
#include "texwrite.h"

#include <cstring>

namespace {
void put32(PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put16(PackBytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
// The smallest power of two that holds v, as an exponent: 64 gives 6, 640 gives 10, and 0 or 1
// gives 0.
uint8_t log2Up(int v) {
    uint8_t l = 0;
    while ((1 << l) < v) l++;
    return l;
}
size_t rowBytes(uint8_t format, int w) {
    switch (format) {
    case TEXW_RGBA32: return size_t(w) * 4;
    case TEXW_RGBA16: return size_t(w) * 2;
    case TEXW_INDEX8: return size_t(w);
    // Two texels share a byte and an odd width rounds up: 5 texels take 3 bytes.
    default: return size_t(w + 1) / 2;
    }
}
}  // namespace

PackBytes texwBuild(const TexwImage& im) {
    // A device code rules out the palette even when the format is an indexed one.
    const bool paletted = im.deviceCode == 0 && (im.format == TEXW_INDEX8 || im.format == TEXW_INDEX4);
    const size_t colours = im.format == TEXW_INDEX8 ? 256 : 16;
    const size_t paletteBytes = paletted ? colours * 4 : 0;
    const size_t texelBytes = im.deviceCode ? im.raw.size() : rowBytes(im.format, im.width) * size_t(im.height);
    const size_t texelAt = 64 + paletteBytes;
    // The texel block is padded to a multiple of 16 bytes, so 100 becomes 112. The size at +8
    // includes the padding.
    PackBytes t(texelAt + ((texelBytes + 15) & ~size_t(15)), 0);
    put32(t, 0, TEXW_MAGIC);
    put32(t, 4, 1);
    put32(t, 8, uint32_t(t.size()));
    put32(t, 12, im.number);
    put16(t, 16, uint16_t(texelAt));
    put16(t, 18, paletted ? 64 : 0);
    put16(t, 20, uint16_t(im.width));
    put16(t, 22, uint16_t(im.height));
    t[24] = uint8_t((im.width + 63) / 64);
    t[25] = im.format;
    t[26] = log2Up(im.width);
    t[27] = log2Up(im.height);
    if (paletted) {
        const uint8_t layout16[4] = {1, 0, 8, 2}, layout256[4] = {1, 0, 16, 16};
        std::memcpy(t.data() + 28, colours == 16 ? layout16 : layout256, 4);
    }
    // Both lengths are in 16-byte units: a 256-colour palette is 64 of them, a 16-colour one 4.
    put32(t, 32, uint32_t((texelBytes + 15) / 16));
    put32(t, 36, uint32_t(paletteBytes / 16));
    put16(t, 40, uint16_t(im.width));
    put16(t, 42, uint16_t(im.height));
    t[44] = t[24];
    t[45] = im.storage == 0xFF ? im.format : im.storage;
    t[60] = im.deviceCode;
    for (size_t i = 0; paletted && i < colours && i < im.palette.size(); i++) {
        // The swizzle swaps entries 8..15 with 16..23 in each run of 32: entry 8 is stored at 16
        // and entry 16 at 8.
        const size_t slot = colours == 256 ? size_t(texwPaletteSlot(int(i))) : i;
        put32(t, 64 + 4 * slot, im.palette[i]);
    }
    uint8_t* px = t.data() + texelAt;
    if (im.deviceCode) {
        if (!im.raw.empty()) std::memcpy(px, im.raw.data(), im.raw.size());
        return t;
    }
    const size_t row = rowBytes(im.format, im.width);
    for (int y = 0; y < im.height; y++)
        for (int x = 0; x < im.width; x++) {
            const size_t i = size_t(y) * size_t(im.width) + size_t(x);
            const uint32_t v = i < im.texels.size() ? im.texels[i] : 0;
            uint8_t* r = px + size_t(y) * row;
            switch (im.format) {
            case TEXW_RGBA32: std::memcpy(r + 4 * x, &v, 4); break;
            case TEXW_RGBA16: put16(t, size_t(r - t.data()) + 2 * size_t(x), uint16_t(v)); break;
            case TEXW_INDEX8: r[x] = uint8_t(v); break;
            // The OR relies on the buffer starting at zero, as the two texels of a byte are merged
            // in separate steps.
            default: r[x / 2] |= uint8_t((v & 15) << (4 * (x & 1))); break;  // low nibble first
            }
        }
    return t;
}
