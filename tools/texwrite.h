// The one writer of game textures (magic 0x29857294): a 64-byte header, an
// optional palette block, the texels. Formats 0 (32-bit, alpha 0..128), 2
// (16-bit), 19 (8-bit indices, 256 colours stored in the console's swizzled
// order) and 20 (4-bit indices, 16 colours); a block-compressed or Direct3D
// layout code goes at +60 with its texels as given.
#pragma once
#include <cstdint>
#include <vector>

#include "pack.h"

constexpr uint32_t TEXW_MAGIC = 0x29857294u;
enum : uint8_t { TEXW_RGBA32 = 0, TEXW_RGBA16 = 2, TEXW_INDEX8 = 19, TEXW_INDEX4 = 20 };

// A colour as the texels and palettes hold it: R, G, B, A bytes (alpha 0..128).
constexpr uint32_t texwColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 128) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

struct TexwImage {
    uint32_t number = 0;
    int width = 0, height = 0;
    uint8_t format = TEXW_RGBA32;   // +25
    uint8_t deviceCode = 0;            // +60: its texels are taken as they are
    uint8_t storage = 0xFF;         // +45: 0xFF keeps the format code
    std::vector<uint32_t> texels;   // per texel: a colour (0), a 16-bit word (2), an index (19, 20)
    std::vector<uint32_t> palette;  // in index order
    std::vector<uint8_t> raw;       // the texel bytes of a +60 code
};

// The stored palette position of logical entry i of a 256-colour palette.
constexpr int texwPaletteSlot(int i) { return (i & ~0x18) | (i & 0x08) << 1 | (i & 0x10) >> 1; }
PackBytes texwBuild(const TexwImage& image);
