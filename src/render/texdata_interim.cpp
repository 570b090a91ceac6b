// Least bodies until the renderer's texture data routines are built: header
// building without the GS memory accounting.
#include <cstring>

#include "render/texdata.h"
#include "runtime/memory.h"

namespace {
// Sizes and fills game texture headers from one table row per kind, so a kind's format, palette
// shape and pixel size stay in step. texCalcSize gives the bytes a caller must provide when it
// passes its own buffer to texCreate, and texCreate uses the same sum when it allocates. The two
// accessors then work from the offsets stored in the header.
struct KindRow {
    uint8_t format;
    uint8_t paletteW, paletteH;
    uint32_t paletteBytes;
    int factor;  // pixel bytes = factor x w x h / 2
};
const KindRow kKinds[5] = {{0, 0, 0, 0, 0}, {20, 8, 2, 64, 1}, {19, 16, 16, 1024, 2}, {2, 0, 0, 0, 4}, {0, 0, 0, 0, 8}};

// Rounds up to a power of two, with 1 as the least result for a positive size: 65 gives 7, 1 gives
// 1.
uint8_t exponent(int v) {
    if (v <= 0) return 0;
    uint8_t n = 1;
    while (((v - 1) >> n) != 0) n++;
    return n;
}
// Keeps only the low 16 bits of v.
void put16(uint8_t* p, uint32_t at, uint32_t v) { uint16_t w = uint16_t(v); std::memcpy(p + at, &w, 2); }
void put32(uint8_t* p, uint32_t at, uint32_t v) { std::memcpy(p + at, &v, 4); }
uint16_t get16(const uint8_t* p, uint32_t at) { uint16_t v; std::memcpy(&v, p + at, 2); return v; }
}  // namespace

uint32_t texCalcSize(int kind, int width, int height) {
    if (kind < 1 || kind > 4 || width < 0 || height < 0) return 0;
    const KindRow& k = kKinds[kind];
    // A 64 x 64 8-bit texture takes 64 + 2 x 64 x 64 / 2 + 1024 = 5184 bytes.
    return TEX_HEADER_BYTES + uint32_t(k.factor * width * height / 2) + k.paletteBytes;
}

void* texCreate(void* buffer, uint32_t number, int kind, int width, int height) {
    if (kind < 1 || kind > 4 || width < 0 || height < 0) return nullptr;
    const KindRow& k = kKinds[kind];
    uint8_t* h = static_cast<uint8_t*>(buffer);
    // Only a null buffer allocates, from the current heap; a caller's buffer is used as it stands
    // and its palette and pixel bytes are not touched here.
    if (!h) h = static_cast<uint8_t*>(memCallocInHeap(memGetCurrentHeap(), 1, texCalcSize(kind, width, height)));
    if (!h) return nullptr;
    const uint32_t pixels = uint32_t(k.factor * width * height / 2);
    const bool indexed = kind <= 2;
    put32(h, 0, TEX_MAGIC);
    put32(h, 4, 1);
    put32(h, 8, TEX_HEADER_BYTES + k.paletteBytes + pixels);
    put32(h, 12, number);
    put16(h, 16, TEX_HEADER_BYTES + k.paletteBytes);
    // Stored for every kind, so a non-null palette pointer does not prove there is a palette; byte
    // 28 does. For kinds 3 and 4 it equals the pixel offset.
    put16(h, 18, TEX_HEADER_BYTES);
    put16(h, 20, uint32_t(width));
    put16(h, 22, uint32_t(height));
    h[24] = uint8_t(indexed ? 2 * ((width + 127) / 128) : (width + 63) / 64);
    h[25] = k.format;
    h[26] = exponent(width);
    h[27] = exponent(height);
    h[28] = indexed ? 1 : 0;
    h[29] = 0;
    h[30] = k.paletteW;
    h[31] = k.paletteH;
    put32(h, 32, pixels / 16);
    put32(h, 36, k.paletteBytes / 16);
    put16(h, 40, uint32_t(width));
    put16(h, 42, uint32_t(height));
    // One more than byte 24 when the width is not a multiple of 64: a paletted width of 100 gives
    // 2 there and 3 here.
    h[44] = uint8_t(h[24] + (width % 64 ? 1 : 0));
    h[45] = k.format;
    put16(h, 46, 0);
    h[60] = 0;
    h[61] = 0;
    return h;
}

uint8_t* texGetPixelData(void* header) {
    if (!header) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(header);
    uint16_t at = get16(h, 16);
    return at ? h + at : nullptr;
}

uint8_t* texGetPaletteData(void* header) {
    if (!header) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(header);
    uint16_t at = get16(h, 18);
    return at ? h + at : nullptr;
}
