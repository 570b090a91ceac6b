// Pixel formats of the device stand-in: sizes and expansion to A8R8G8B8.
#include <cstring>

#include "platform/host/gfx/device.h"

namespace {

// Widens an n-bit channel to 8 bits by repeating its top bits (31 -> 255, 0 -> 0).
uint32_t widen(uint32_t v, int bits) {
    // A field of another width comes back unchanged. Five-bit 16 becomes 128 | 4 = 132, so the low
    // bits fill evenly across the range instead of staying zero.
    switch (bits) {
        case 1: return v ? 255 : 0;
        case 4: return v * 17;
        case 5: return (v << 3) | (v >> 2);
        case 6: return (v << 2) | (v >> 4);
        default: return v;
    }
}

uint32_t rgb565(uint16_t c) {
    return 0xff000000u | widen((c >> 11) & 31, 5) << 16 | widen((c >> 5) & 63, 6) << 8 | widen(c & 31, 5);
}

uint16_t load16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Mixes red, green and blue separately and leaves the result opaque. The weights must add up to
// div, or a channel could spill into the next: 255 and 0 weighted 2 to 1 over 3 give 170.
uint32_t lerpColour(uint32_t a, uint32_t b, int wa, int wb, int div) {
    uint32_t out = 0xff000000u;
    for (int sh = 0; sh < 24; sh += 8) {
        uint32_t ca = (a >> sh) & 255, cb = (b >> sh) & 255;
        out |= ((ca * wa + cb * wb) / div) << sh;
    }
    return out;
}

}  // namespace

// Zero means no per-pixel size is known here; block-compressed and depth formats get it too.
uint32_t hostGfxFormatBytes(uint32_t format) {
    switch (format) {
        case HG_FMT_A8R8G8B8:
        case HG_FMT_X8R8G8B8: return 4;
        case HG_FMT_R5G6B5:
        case HG_FMT_X1R5G5B5:
        case HG_FMT_A1R5G5B5:
        case HG_FMT_A4R4G4B4:
        case HG_FMT_X4R4G4B4: return 2;
        case HG_FMT_P8: return 1;
        default: return 0;
    }
}

uint8_t hostGfxStencilBits(uint32_t format) {
    switch (format) {
        case HG_FMT_D24S8: return 8;
        case HG_FMT_D24X4S4: return 4;
        case HG_FMT_D15S1: return 1;
        default: return 0;
    }
}

bool hostGfxIsBlockFormat(uint32_t format) {
    return format == HG_FMT_DXT1 || format == HG_FMT_DXT3 || format == HG_FMT_DXT5;
}

uint32_t hostGfxPixelToArgb(uint32_t format, const uint8_t* p) {
    switch (format) {
        // The top byte is widened before its shift, since shifting it as a signed int could
        // overflow.
        case HG_FMT_A8R8G8B8: return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
        case HG_FMT_X8R8G8B8: return 0xff000000u | uint32_t(p[0] | p[1] << 8 | p[2] << 16);
        case HG_FMT_R5G6B5: return rgb565(load16(p));
        case HG_FMT_X1R5G5B5:
        case HG_FMT_A1R5G5B5: {
            uint16_t c = load16(p);
            // The X format's top bit carries no meaning, so alpha is forced to 255 whatever it
            // holds.
            uint32_t a = format == HG_FMT_X1R5G5B5 ? 255 : widen(c >> 15, 1);
            return a << 24 | widen((c >> 10) & 31, 5) << 16 | widen((c >> 5) & 31, 5) << 8 | widen(c & 31, 5);
        }
        case HG_FMT_A4R4G4B4:
        case HG_FMT_X4R4G4B4: {
            uint16_t c = load16(p);
            uint32_t a = format == HG_FMT_X4R4G4B4 ? 255 : widen(c >> 12, 4);
            return a << 24 | widen((c >> 8) & 15, 4) << 16 | widen((c >> 4) & 15, 4) << 8 | widen(c & 15, 4);
        }
        default: return 0;
    }
}

// One 4 x 4 block of a compressed format; texels in rows, top-left first.
void hostGfxDecodeDxtBlock(uint32_t format, const uint8_t* block, uint32_t out[16]) {
    // DXT3 and DXT5 put eight bytes of alpha before the colour half; DXT1 has the colour half
    // alone.
    const uint8_t* colour = format == HG_FMT_DXT1 ? block : block + 8;
    uint16_t c0 = load16(colour), c1 = load16(colour + 2);
    uint32_t pal[4];
    pal[0] = rgb565(c0);
    pal[1] = rgb565(c1);
    // The order of the raw 565 words picks the palette, but only for DXT1: the other two formats
    // keep four colours even when c0 <= c1.
    bool fourColour = c0 > c1 || format != HG_FMT_DXT1;
    if (fourColour) {
        pal[2] = lerpColour(pal[0], pal[1], 2, 1, 3);
        pal[3] = lerpColour(pal[0], pal[1], 1, 2, 3);
    } else {
        pal[2] = lerpColour(pal[0], pal[1], 1, 1, 2);
        pal[3] = 0;  // transparent black
    }
    uint32_t bits = uint32_t(colour[4] | colour[5] << 8 | colour[6] << 16 | uint32_t(colour[7]) << 24);
    // Two bits per texel, lowest first: texel 5 reads bits 10 and 11.
    for (int i = 0; i < 16; i++) out[i] = pal[(bits >> (2 * i)) & 3];
    if (format == HG_FMT_DXT3) {
        for (int i = 0; i < 16; i++) {
            // Even texels take the low half of a byte, odd ones the high half: texel 3 is the top
            // of byte 1.
            uint32_t a = (block[i / 2] >> ((i & 1) * 4)) & 15;
            out[i] = (out[i] & 0xffffffu) | widen(a, 4) << 24;
        }
    } else if (format == HG_FMT_DXT5) {
        uint32_t a[8];
        a[0] = block[0];
        a[1] = block[1];
        if (a[0] > a[1]) {
            // Fills entries 2 to 7. With ends 210 and 0 they are 180, 150, 120, 90, 60 and 30.
            for (int i = 1; i < 7; i++) a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
        } else {
            for (int i = 1; i < 5; i++) a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
            a[6] = 0;
            a[7] = 255;
        }
        uint64_t abits = 0;
        // The 48 index bits are joined first because a three-bit index can straddle bytes: texel 2
        // uses bits 6 to 8.
        for (int i = 0; i < 6; i++) abits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; i++) out[i] = (out[i] & 0xffffffu) | a[(abits >> (3 * i)) & 7] << 24;
    }
}
