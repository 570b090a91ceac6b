/*
 * Reads texture headers out of memory and builds new ones, with the byte sizes and console memory
 * blocks they need. Sizes start from a kind's row in kKinds, are summed in 64 bits and clamped to
 * UINT32_MAX on return, so texAllocInHeap can recognise an oversize request. The create functions
 * pass through texBuildHeader, which checks its arguments, allocates a block if none was given,
 * and then writes fields by byte offset. Those offsets must stay in step with GameTextureHeader,
 * through which the readers see the same bytes.
 */
#include "render/texture/texheader.h"

#include <cstdint>
#include <cstring>

#include "runtime/memory.h"
#include "runtime/texture.h"

namespace {
// Device-layout codes 0..10 to format codes (0: unsupported).
constexpr uint8_t kDeviceFormatCode[11] = {0, TEXC_DXT1, 0, TEXC_DXT3, 0, TEXC_DXT5, TEXC_A8R8G8B8, 0, TEXC_A1R5G5B5,
                                  TEXC_A4R4G4B4, TEXC_R5G6B5};
bool supported(uint32_t code) { return code == TEXC_32 || code == TEXC_16 || (code >= TEXC_8BIT && code <= TEXC_R5G6B5); }
}  // namespace

GameTextureHeader texHeaderRead(const void* header) {
    // A null header reads as all zeros, and format code 0 is TEXC_32, so a caller that must tell
    // null from a 32-bit texture tests the pointer first, as texGetKind does.
    GameTextureHeader h{};
    if (header) std::memcpy(&h, header, sizeof h);
    return h;
}

uint32_t texHeaderFormat(const GameTextureHeader& h) {
    if (h.deviceFormat != 0) {
        // The range test comes first because the code indexes the table. Code 8 maps to
        // TEXC_A1R5G5B5; code 7 has a 0 entry and is unsupported.
        if (h.deviceFormat > 10 || kDeviceFormatCode[h.deviceFormat] == 0) return TEXC_UNSUPPORTED;
        return kDeviceFormatCode[h.deviceFormat];
    }
    return supported(h.format) ? uint32_t(h.format) : uint32_t(TEXC_UNSUPPORTED);
}

// The low 12 bits hold the page count written by texBuildHeader: 0x1002 is one extra level and two
// pages.
uint32_t texHeaderExtraLevels(const GameTextureHeader& h) { return h.levelWord >> 12; }

uint8_t* texGetPixelData(const void* header) {
    if (!header) return nullptr;
    const uint16_t at = texHeaderRead(header).texelOffset;
    return at ? const_cast<uint8_t*>(static_cast<const uint8_t*>(header)) + at : nullptr;
}

uint8_t* texGetPaletteData(const void* header) {
    if (!header) return nullptr;
    const uint16_t at = texHeaderRead(header).paletteOffset;
    return at ? const_cast<uint8_t*>(static_cast<const uint8_t*>(header)) + at : nullptr;
}

// --- building headers ---

// Within every 32 palette entries the console keeps 8..15 and 16..23 swapped.
const uint8_t ClutBlockOrder[32] = {0,  1,  2,  3,  4,  5,  6,  7,  16, 17, 18, 19, 20, 21, 22, 23,
                                    8,  9,  10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31};

namespace {

constexpr uint32_t kHeaderBytes = 64;
constexpr int kMostSide = 0xffff;      // the header keeps sides in 16 bits
constexpr int kMostExtraLevels = 15;   // bits 12..15 of +46
constexpr int kLevelStartSlots = 6;    // +48..+59
constexpr uint32_t kBlocksPerPage = 32;

struct KindRow {
    uint8_t format;
    uint32_t halfBytesPerTexel;  // the kind's factor: pixel bytes = factor x w x h / 2
    uint32_t paletteBytes;
    uint8_t paletteWidth, paletteHeight;  // in entries
};
// Index: the kind (0 none).
const KindRow kKinds[5] = {{0, 0, 0, 0, 0},
                           {TEXC_4BIT, 1, 64, 8, 2},
                           {TEXC_8BIT, 2, 1024, 16, 16},
                           {TEXC_16, 4, 0, 0, 0},
                           {TEXC_32, 8, 0, 0, 0}};

bool validKind(int kind) { return kind >= TEXK_4BIT && kind <= TEXK_32BIT; }

// Pixel bytes of one level; sizes in 64 bits, as 8 x 65535 x 65535 passes 32.
uint64_t levelBytes(int kind, int w, int h) {
    // Counting in half bytes keeps the 4-bit factor whole: 16 x 16 texels give 1 x 256 / 2 = 128
    // bytes.
    if (!validKind(kind) || w < 0 || h < 0) return 0;
    return uint64_t(kKinds[kind].halfBytesPerTexel) * uint64_t(w) * uint64_t(h) / 2;
}

uint32_t fit32(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : uint32_t(v); }

uint64_t mipBytes(int extraLevels, int h, int w, int kind, bool withPalette) {
    uint64_t total = kHeaderBytes + (withPalette && validKind(kind) ? kKinds[kind].paletteBytes : 0);
    // A side that reaches 0 ends the growth: 4 x 1 in 32 bits adds 16 bytes, then 2 x 0 adds
    // nothing.
    for (int level = 0; level <= extraLevels; level++) {
        total += levelBytes(kind, w, h);
        w /= 2;
        h /= 2;
    }
    return total;
}

// Smallest n >= 1 with (v - 1) >> n == 0; 0 for a side of 0.
uint8_t sideExponent(int v) {
    if (v <= 0) return 0;
    // Starting at 1 gives a side of 1 the exponent 1 rather than 0; 64 gives 6 and 65 gives 7.
    uint8_t n = 1;
    while (((v - 1) >> n) != 0) n++;
    return n;
}

// Console memory blocks by size: the first row that holds the level gives its
// count; the last row is one page, and larger levels take whole pages.
struct BlockRow {
    uint16_t w, h, blocks;
};
constexpr int kBlockRows = 6;
struct BlockTable {
    BlockRow rows[kBlockRows];
};
const BlockTable kBlocks32 = {{{8, 8, 1}, {16, 8, 2}, {16, 16, 4}, {32, 16, 8}, {32, 32, 16}, {64, 32, 32}}};
const BlockTable kBlocks16 = {{{16, 8, 1}, {16, 16, 2}, {32, 16, 4}, {32, 32, 8}, {64, 32, 16}, {64, 64, 32}}};
const BlockTable kBlocks8 = {{{16, 16, 1}, {32, 16, 2}, {32, 32, 4}, {64, 32, 8}, {64, 64, 16}, {128, 64, 32}}};
const BlockTable kBlocks4 = {{{32, 16, 1}, {32, 32, 2}, {64, 32, 4}, {64, 64, 8}, {128, 64, 16}, {128, 128, 32}}};

const BlockTable* blockTable(uint32_t format) {
    switch (format) {
        case 0:
        case 1: return &kBlocks32;
        case 2:
        case 10: return &kBlocks16;
        case TEXC_8BIT: return &kBlocks8;
        case TEXC_4BIT: return &kBlocks4;
        default: return nullptr;
    }
}

void put16(uint8_t* b, uint32_t at, uint16_t v) { std::memcpy(b + at, &v, 2); }
void put32(uint8_t* b, uint32_t at, uint32_t v) { std::memcpy(b + at, &v, 4); }

}  // namespace

uint32_t texCalcLevelSize(int kind, int width, int height) { return fit32(kHeaderBytes + levelBytes(kind, width, height)); }

uint32_t texCalcSize(int kind, int width, int height) {
    return fit32(kHeaderBytes + levelBytes(kind, width, height) + (validKind(kind) ? kKinds[kind].paletteBytes : 0));
}

uint32_t texCalcSizeMip(int kind, int width, int height, int extraLevels) {
    return texCalcSizeEx(extraLevels, height, width, kind, true);
}

uint32_t texCalcSizeEx(int extraLevels, int height, int width, int kind, bool withPalette) {
    return fit32(mipBytes(extraLevels, height, width, kind, withPalette));
}

void* texAllocInHeap(int kind, int width, int height, int heap) {
    // Checked here because texCalcSize answers 64 for an unknown kind, which would otherwise yield
    // a block with room for a header only.
    if (!validKind(kind) || width < 0 || height < 0) return nullptr;
    const uint32_t bytes = texCalcSize(kind, width, height);
    return bytes == UINT32_MAX ? nullptr : memCallocInHeap(heap, 1, bytes);
}

void* texBuildHeader(int width, void* buffer, int kind, uint32_t number, int height, int extraLevels,
                     bool withPalette) {
    if (!validKind(kind) || width < 0 || height < 0 || width > kMostSide || height > kMostSide ||
        extraLevels > kMostExtraLevels)
        return nullptr;
    if (extraLevels < 0) extraLevels = 0;
    if (!buffer) {
        const uint64_t bytes = mipBytes(extraLevels, height, width, kind, withPalette);
        if (bytes > UINT32_MAX) return nullptr;
        buffer = memCallocInHeap(memGetCurrentHeap(), 1, size_t(bytes));
        if (!buffer) return nullptr;
    }
    auto* b = static_cast<uint8_t*>(buffer);
    const KindRow& k = kKinds[kind];
    // A device code left in a reused buffer would override the format at +25 in texHeaderFormat,
    // and a leftover flag could have the loader reorder the texels.
    b[60] = b[61] = 0;
    const uint64_t pixels = levelBytes(kind, width, height);
    const bool indexed = k.paletteBytes != 0;
    // Indexed kinds round up to 128 texels, so their count of 64-texel units is even: width 130
    // gives 4 when indexed, 3 otherwise.
    b[24] = uint8_t(indexed ? 2 * ((width + 127) / 128) : (width + 63) / 64);
    b[25] = k.format;
    b[28] = indexed ? 1 : 0;
    if (indexed) {
        b[29] = 0;  // 32-bit entries
        b[30] = k.paletteWidth;
        b[31] = k.paletteHeight;
    }
    const uint32_t palette = withPalette ? k.paletteBytes : 0;
    // This follows the argument, not the kind: a 16-bit or 32-bit header built with withPalette
    // has both offsets at 64, and texGetPaletteData then returns the texels. Ask texPaletteBytes
    // whether a palette exists.
    put16(b, 18, uint16_t(withPalette ? kHeaderBytes : 0));
    put16(b, 16, uint16_t(kHeaderBytes + palette));
    put32(b, 8, fit32(kHeaderBytes + palette + pixels));
    put32(b, 0, GAME_TEXTURE_MAGIC);
    put32(b, 4, 1);
    put32(b, 12, number);
    put16(b, 20, uint16_t(width));
    put16(b, 22, uint16_t(height));
    b[26] = sideExponent(width);
    b[27] = sideExponent(height);
    put32(b, 32, fit32(pixels / 16));
    put32(b, 36, palette / 16);
    put16(b, 40, uint16_t(width));
    put16(b, 42, uint16_t(height));
    b[44] = uint8_t(b[24] + (width % 64 != 0 ? 1 : 0));
    // For an indexed kind this is 19 or 20, never 0 or 2, so texCreateDeviceTexture does not take
    // the texels for console pages and leaves their order alone.
    b[45] = k.format;
    put16(b, 46, 0);
    // Console memory of all levels; each level from 1 on records where it starts.
    uint64_t total = 0;
    for (int level = 0, w = width, h = height; level <= extraLevels; level++) {
        // The total so far is where this level starts. Only six slots exist: level 7 would write
        // at +60, over the device format, so deeper levels count towards the total without a
        // recorded start.
        if (level >= 1 && level <= kLevelStartSlots) put16(b, 48 + 2 * uint32_t(level - 1), uint16_t(total));
        total += texGsBlockCount(k.format, w, h);
        // Sides round up here but down in mipBytes: after a width of 5 comes 3 here and 2 there.
        w = (w + 1) / 2;
        h = (h + 1) / 2;
    }
    // An 8-bit 128 x 64 texture with one extra level takes 32 + 8 = 40 blocks, so 2 pages, and the
    // word is 0x1002. The mask keeps a large page count out of the level bits.
    put16(b, 46, uint16_t(((total + kBlocksPerPage - 1) / kBlocksPerPage & 0xfff) | uint32_t(extraLevels) << 12));
    return buffer;
}

void* texCreate(void* buffer, uint32_t number, int kind, int width, int height) {
    return texBuildHeader(width, buffer, kind, number, height, 0, true);
}
void* texCreateMip(void* buffer, uint32_t number, int kind, int width, int height, int extraLevels) {
    return texBuildHeader(width, buffer, kind, number, height, extraLevels, true);
}
void* texCreateNoPalette(void* buffer, uint32_t number, int kind, int width, int height) {
    return texBuildHeader(width, buffer, kind, number, height, 0, false);
}

int texGetKind(const void* header) {
    if (!header) return 0;
    // Goes by the code at +25 alone; unlike texHeaderFormat it ignores a device-layout code.
    switch (texHeaderRead(header).format) {
        case TEXC_4BIT: return TEXK_4BIT;
        case TEXC_8BIT: return TEXK_8BIT;
        case TEXC_16: return TEXK_16BIT;
        case TEXC_32: return TEXK_32BIT;
        default: return 0;
    }
}

// Kind 0 selects the all-zero row, so null and formats without a kind need no test of their own.
uint32_t texPaletteBytes(const void* header) { return kKinds[texGetKind(header)].paletteBytes; }
uint32_t texPaletteCount(const void* header) { return texPaletteBytes(header) / 4; }

uint32_t texGsBlockCount(uint32_t format, int width, int height) {
    const BlockTable* t = blockTable(format);
    if (!t || width < 0 || height < 0) return 0;
    // Rows must stay in ascending order, as the first fit wins: 8-bit 20 x 20 passes over 32 x 16
    // and takes 4 blocks from 32 x 32. A side of 0 still fits the first row and counts 1.
    for (const BlockRow& r : t->rows)
        if (width <= r.w && height <= r.h) return r.blocks;
    // An 8-bit 200 x 64 level spans 2 x 1 pages, hence 64 blocks.
    const BlockRow& page = t->rows[kBlockRows - 1];
    return uint32_t((width + page.w - 1) / page.w) * uint32_t((height + page.h - 1) / page.h) * kBlocksPerPage;
}

void texAddList(const TexList* list) {
    if (!list || !list->headers) return;
    for (int32_t i = 0; i < list->count; i++)
        if (list->headers[i]) TexAdd(list->headers[i]);
}

void texReleaseList(const TexList* list) {
    if (!list || !list->headers) return;
    for (int32_t i = 0; i < list->count; i++)
        if (list->headers[i]) TexRelease(list->headers[i]);
}
