// Per-texel conversion and the console's reorders.
#include "render/texture/texconv.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/texture/texheader.h"

namespace {

// Turns console texels, block-compressed levels and swizzled uploads into plain rows or A8R8G8B8
// values, and packs such values for the device. The two reorders, one for block-order pages and
// one for Morton order, move texels without changing their bits, so they come before any decoding.
// Decoding goes from a whole level to rows to single texels, and the indexed codes look their
// colours up in a table that must already be built in index order. No state is kept between calls
// and nothing is allocated, so callers provide every buffer.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
// Repeating the top bits in the freed low ones keeps both ends of the range: 31 becomes 248 | 7 =
// 255 and 0 stays 0, where a bare shift would stop at 248.
uint32_t widen5(uint32_t x) { return (x << 3) | (x >> 2); }
uint32_t widen4(uint32_t x) { return (x << 4) | x; }
uint32_t widen6(uint32_t x) { return (x << 2) | (x >> 4); }

// Whatever is not DXT1 or DXT3 comes back as DXT5, so the caller must already know that the code
// is a block format.
uint32_t blockFormat(uint32_t code) {
    return code == TEXC_DXT1 ? HG_FMT_DXT1 : code == TEXC_DXT3 ? HG_FMT_DXT3 : HG_FMT_DXT5;
}

}  // namespace

uint32_t texArgbOf32(const uint8_t* p) {
    return texAlpha8(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

uint32_t texArgbOf16(uint16_t t) {
    const uint32_t r = t & 31, g = (t >> 5) & 31, b = (t >> 10) & 31;
    return (t & 0x8000 ? 0xff000000u : 0u) | widen5(r) << 16 | widen5(g) << 8 | widen5(b);
}

void texPaletteTable(uint32_t code, const uint8_t* palette, uint32_t out[256]) {
    const uint32_t n = code == TEXC_8BIT ? 256 : 16;
    // Only the 256-entry palette is stored out of index order, so index 8 reads slot 16 there,
    // while a 16-entry palette is read straight through.
    for (uint32_t i = 0; i < n; i++) out[i] = texArgbOf32(palette + 4 * (n == 256 ? texClutSlot(i) : i));
    // Zeroing the rest leaves no uninitialised entry, whatever byte is used as an index.
    for (uint32_t i = n; i < 256; i++) out[i] = 0;
}

uint32_t texRowBytes(uint32_t code, uint32_t w) {
    switch (code) {
        case TEXC_32:
        case TEXC_A8R8G8B8: return 4 * w;
        case TEXC_16:
        case TEXC_A1R5G5B5:
        case TEXC_A4R4G4B4:
        case TEXC_R5G6B5: return 2 * w;
        case TEXC_8BIT: return w;
        case TEXC_4BIT: return (w + 1) / 2;
        default: return 0;
    }
}

uint64_t texLevelSize(uint32_t code, uint32_t w, uint32_t h) {
    // Blocks cut by the edge count in full: 10 x 6 texels take 3 x 2 blocks, 48 bytes as DXT1 and
    // 96 otherwise.
    if (code >= TEXC_DXT1 && code <= TEXC_DXT5)
        return uint64_t((w + 3) / 4) * ((h + 3) / 4) * (code == TEXC_DXT1 ? 8 : 16);
    return uint64_t(texRowBytes(code, w)) * h;
}

void texDecodeRow(uint32_t code, const uint8_t* src, uint32_t w, const uint32_t* table, uint32_t* out) {
    for (uint32_t x = 0; x < w; x++) {
        switch (code) {
            case TEXC_32: out[x] = texArgbOf32(src + 4 * x); break;
            case TEXC_16: out[x] = texArgbOf16(rd16(src + 2 * x)); break;
            case TEXC_8BIT: out[x] = table[src[x]]; break;
            // The even column is the low nibble: byte 0xA3 gives index 3 for column 0 and 10 for
            // column 1.
            case TEXC_4BIT: out[x] = table[(src[x / 2] >> (4 * (x & 1))) & 15]; break;
            case TEXC_A8R8G8B8: out[x] = rd32(src + 4 * x); break;
            case TEXC_A1R5G5B5: {
                const uint32_t t = rd16(src + 2 * x);
                out[x] = (t & 0x8000 ? 0xff000000u : 0u) | widen5((t >> 10) & 31) << 16 | widen5((t >> 5) & 31) << 8 |
                         widen5(t & 31);
                break;
            }
            case TEXC_A4R4G4B4: {
                const uint32_t t = rd16(src + 2 * x);
                out[x] = widen4(t >> 12) << 24 | widen4((t >> 8) & 15) << 16 | widen4((t >> 4) & 15) << 8 |
                         widen4(t & 15);
                break;
            }
            case TEXC_R5G6B5: {
                const uint32_t t = rd16(src + 2 * x);
                out[x] = 0xff000000u | widen5(t >> 11) << 16 | widen6((t >> 5) & 63) << 8 | widen5(t & 31);
                break;
            }
            default: out[x] = 0;
        }
    }
}

void texDecodeLevel(uint32_t code, const uint8_t* src, uint32_t w, uint32_t h, const uint32_t* table, uint32_t* out) {
    if (code >= TEXC_DXT1 && code <= TEXC_DXT5) {
        const uint32_t bw = (w + 3) / 4, bh = (h + 3) / 4, bytes = code == TEXC_DXT1 ? 8 : 16;
        for (uint32_t by = 0; by < bh; by++)
            for (uint32_t bx = 0; bx < bw; bx++) {
                uint32_t block[16];
                hostGfxDecodeDxtBlock(blockFormat(code), src + (size_t(by) * bw + bx) * bytes, block);
                // A level whose size is no multiple of 4 ends inside a block. The bounds test
                // drops the surplus texels, which would otherwise land in the next row or past the
                // end of out; at width 6 the second block supplies only columns 4 and 5.
                for (uint32_t y = 0; y < 4; y++)
                    for (uint32_t x = 0; x < 4; x++)
                        if (bx * 4 + x < w && by * 4 + y < h) out[size_t(by * 4 + y) * w + bx * 4 + x] = block[y * 4 + x];
            }
        return;
    }
    const uint32_t row = texRowBytes(code, w);
    // The source advances in bytes and the output in texels, so the two strides differ.
    for (uint32_t y = 0; y < h; y++) texDecodeRow(code, src + size_t(y) * row, w, table, out + size_t(y) * w);
}

// Channels are cut, not rounded, which exactly undoes the widening above: 19 widens to 156, and
// 156 >> 3 is 19 again. dst needs four bytes for the 32-bit formats and two for the others; an
// unknown format leaves it untouched.
void texEncode(uint32_t format, uint32_t argb, uint8_t* dst) {
    const uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    uint32_t v;
    switch (format) {
        case HG_FMT_A8R8G8B8:
        case HG_FMT_X8R8G8B8: std::memcpy(dst, &argb, 4); return;
        case HG_FMT_A1R5G5B5: v = (a >= 128 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
        // Alpha on the doubled scale, so the console's opaque 128 stays opaque.
        case HG_FMT_A4R4G4B4: v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
        case HG_FMT_R5G6B5: v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
        default: return;
    }
    dst[0] = uint8_t(v);
    dst[1] = uint8_t(v >> 8);
}

// The two buffer widths are ignored. Every source stride comes from w, so the data must be packed
// to the texture's own width.
bool texUnswizzleGs(uint8_t* dst, uint32_t code, uint32_t, const uint8_t* src, uint32_t storage, uint32_t,
                    uint32_t w, uint32_t h, size_t srcBytes) {
    // A source that ends early yields index 0 for the missing texels instead of a read past its
    // end.
    auto byteAt = [&](uint64_t i) -> uint32_t { return i < srcBytes ? src[i] : 0; };
    if (code == TEXC_8BIT && storage == 0) {
        for (uint32_t y = 0; y < h; y++) {
            // r is the source row within a band of 16 texel rows, and s shifts the columns by four
            // on alternate row pairs. For y = 5, r is 2 + 1 = 3 and s is 4, so with w = 128 texel
            // x = 0 comes from byte 3 * 256 + 16 = 784.
            const uint32_t r = ((((y & ~3u) >> 1) + (y & 1)) & 7), s = ((y + 2) >> 2) & 1 ? 4 : 0;
            for (uint32_t x = 0; x < w; x++) {
                const uint64_t i = uint64_t(y & ~15u) * w + (x & ~15u) * 2 + uint64_t(r) * 2 * w + ((x + s) & 7) * 4 +
                                   ((y >> 1) & 1) + ((x >> 2) & 2);
                dst[size_t(y) * w + x] = uint8_t(byteAt(i));
            }
        }
        return true;
    }
    if (code != TEXC_4BIT || (storage != 0 && storage != 2)) return false;
    const uint32_t row = (w + 1) / 2;
    // put only ORs nibbles in, so the destination has to start at zero.
    std::memset(dst, 0, size_t(row) * h);
    auto put = [&](uint32_t x, uint32_t y, uint32_t nibble) {
        // Page and block counts are rounded up, so the loops below also visit positions outside
        // the texture; they are dropped here.
        if (x < w && y < h) dst[size_t(y) * row + x / 2] |= uint8_t((nibble & 15) << (4 * (x & 1)));
    };
    if (storage == 0) {
        // A page is 128 x 128 texels in 32 blocks of 32 x 16. Block b runs across the source first
        // but down the destination first: b = 9 is read from row 8, byte 32 of the page and
        // written at x = 32, y = 16.
        for (uint32_t py = 0; py < (h + 127) / 128; py++)
            for (uint32_t px = 0; px < (w + 127) / 128; px++)
                for (uint32_t b = 0; b < 32; b++)
                    for (uint32_t c = 0; c < 4; c++)
                        for (uint32_t i = 0; i < 128; i++) {
                            const uint64_t at = uint64_t(32 * py + 8 * (b >> 3) + 2 * c + (i >> 6)) * 2 * w + 256 * px +
                                                32 * (b & 7) + ((i >> 1) & 31);
                            const uint32_t k = (i >> 3) & 7, g = (i >> 1) & 3, q = i >> 6;
                            const bool odd = i & 1, swap = c & 1;
                            // In even columns the high nibbles have their groups of four texels
                            // exchanged; in odd columns the low nibbles do.
                            const uint32_t tx = (odd != swap) ? 8 * g + ((k + 4) & 7) : 8 * g + k;
                            const uint32_t ty = odd ? 2 + q : q;
                            const uint32_t nibble = (byteAt(at) >> (odd ? 4 : 0)) & 15;
                            put(128 * px + 32 * (b >> 3) + tx, 128 * py + 16 * (b & 7) + 4 * c + ty, nibble);
                        }
        return true;
    }
    // From 16-bit pages, each 32 x 16 block of texels comes from 16 x 8 pixels. A texture lower
    // than 16 rows visits only the four-row columns it has.
    const uint32_t rowPixels = w / 2, columns = h < 16 ? (h + 3) / 4 : 4;
    for (uint32_t by = 0; by < (h + 15) / 16; by++)
        for (uint32_t bx = 0; bx < (w + 31) / 32; bx++)
            for (uint32_t c = 0; c < columns; c++)
                for (uint32_t y = 0; y < 4; y++)
                    for (uint32_t x = 0; x < 32; x++) {
                        const uint32_t sx = 8 * ((x >> 4) & 1) + ((x & 7) ^ (4 * (((y >> 1) & 1) ^ (c & 1))));
                        // One 16-bit pixel holds four indices: bit 3 of x picks the byte and bit 1
                        // of y the nibble, so x = 9, y = 2 shifts by 12.
                        const uint32_t shift = 8 * ((x >> 3) & 1) + 4 * ((y >> 1) & 1);
                        const uint64_t pixel = uint64_t(8 * by + 2 * c + (y & 1)) * rowPixels + 16 * bx + sx;
                        const uint32_t v = byteAt(2 * pixel) | byteAt(2 * pixel + 1) << 8;
                        put(32 * bx + x, 16 * by + 4 * c + y, (v >> shift) & 15);
                    }
    return true;
}

void texMortonMasks(uint32_t w, uint32_t h, uint32_t d, uint32_t masks[3]) {
    const uint32_t size[3] = {w, h, d};
    uint32_t step[3] = {1, 1, 1};
    masks[0] = masks[1] = masks[2] = 0;
    uint32_t bit = 1;
    // Address bits are dealt to x, y and z in turn, skipping an axis that already has enough. 8 x
    // 4 x 1 gives x the mask 0x15 and y 0x0A. The loop also ends when the 32 bits run out.
    for (bool more = true; more && bit;) {
        more = false;
        for (int a = 0; a < 3 && bit; a++)
            if (step[a] < size[a]) {
                masks[a] |= bit;
                bit <<= 1;
                step[a] <<= 1;
                more = true;
            }
    }
}

bool texDeswizzleMorton(uint32_t w, uint32_t h, uint32_t depth, uint8_t* dst, const uint8_t* src, uint32_t code) {
    uint32_t bytes;
    if (code == TEXC_32 || code == TEXC_A8R8G8B8)
        bytes = 4;
    else if (code == TEXC_16 || (code >= TEXC_A1R5G5B5 && code <= TEXC_R5G6B5))
        bytes = 2;
    else if (code == TEXC_8BIT)
        bytes = 1;
    else
        return false;
    uint32_t m[3];
    texMortonMasks(w, h, depth, m);
    size_t out = 0;
    uint32_t z = 0;
    // Subtracting the mask and masking again adds one within the scattered bits: with mask 0x15, 1
    // steps to 4, and the last value wraps to 0. For sizes that are not powers of two the masks
    // span the next power, so src must cover that larger area.
    for (uint32_t k = 0; k < depth; k++, z = (z - m[2]) & m[2]) {
        uint32_t y = 0;
        for (uint32_t j = 0; j < h; j++, y = (y - m[1]) & m[1]) {
            uint32_t x = 0;
            for (uint32_t i = 0; i < w; i++, x = (x - m[0]) & m[0]) {
                std::memcpy(dst + out, src + size_t(x | y | z) * bytes, bytes);
                out += bytes;
            }
        }
    }
    return true;
}
