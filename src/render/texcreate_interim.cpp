// Least bodies of run-time texture creation until the renderer is built:
// the header fields the registry and the palette and pixel accessors read.
#include "render/texcreate.h"

#include <cstring>

#include "runtime/memory.h"

namespace {
// Lays a texture out as one block, 64 header bytes, then any palette, then the pixels, and finds
// the parts again later. texCreate stores the pixel offset at byte 16 and the palette offset at
// byte 18, and the accessors add those offsets to the header address. An offset of 0 means the
// part does not exist and is returned as null.
constexpr uint32_t kMagic = 0x29857294u;
constexpr uint8_t kFormat[5] = {0, 20, 19, 2, 0};
constexpr uint32_t kPaletteBytes[5] = {0, 64, 1024, 0, 0};
constexpr uint32_t kBitsFactor[5] = {0, 1, 2, 4, 8};  // texel bytes x 2

// Fields go through memcpy, so neither the alignment of the caller's buffer nor its declared type
// matters.
template <typename T>
void put(uint8_t* h, uint32_t off, T v) {
    std::memcpy(h + off, &v, sizeof v);
}
template <typename T>
T get(const uint8_t* h, uint32_t off) {
    T v;
    std::memcpy(&v, h + off, sizeof v);
    return v;
}
// Smallest power of two that holds n, but at least 1 for any n above 0: 100 gives 7, 64 gives 6, 1
// gives 1.
uint8_t exponent(uint32_t n) {
    if (n == 0) return 0;
    uint8_t e = 1;
    while ((n - 1) >> e) e++;
    return e;
}
}  // namespace

void* texCreate(void* buffer, uint32_t number, uint32_t kind, uint32_t width, uint32_t height) {
    // The size limit also keeps the 32-bit arithmetic below from overflowing: 8 x 4096 x 4096 / 2
    // is 64 MB.
    if (kind < 1 || kind > 4 || width > 4096 || height > 4096) return nullptr;
    const uint32_t pal = kPaletteBytes[kind];
    const uint32_t pixels = kBitsFactor[kind] * width * height / 2;
    const uint32_t size = 64 + pal + pixels;
    uint8_t* h = static_cast<uint8_t*>(buffer ? buffer : memAlloc(size));
    if (!h) return nullptr;
    // Clears palette and pixels as well as the header, so a buffer passed in must hold all of size
    // bytes.
    std::memset(h, 0, size);
    put<uint32_t>(h, 0, kMagic);
    put<uint32_t>(h, 4, 1);
    put<uint32_t>(h, 8, size);
    put<uint32_t>(h, 12, number);
    put<uint16_t>(h, 16, static_cast<uint16_t>(64 + pal));
    put<uint16_t>(h, 18, pal ? 64 : 0);
    put<uint16_t>(h, 20, static_cast<uint16_t>(width));
    put<uint16_t>(h, 22, static_cast<uint16_t>(height));
    // Paletted widths round up to an even count: width 64 stores 2 when paletted and 1 otherwise.
    h[24] = static_cast<uint8_t>(pal ? 2 * ((width + 127) / 128) : (width + 63) / 64);
    h[25] = kFormat[kind];
    h[26] = exponent(width);
    h[27] = exponent(height);
    h[28] = pal ? 1 : 0;
    h[30] = kind == 1 ? 8 : kind == 2 ? 16 : 0;
    h[31] = kind == 1 ? 2 : kind == 2 ? 16 : 0;
    put<uint32_t>(h, 32, pixels / 16);
    put<uint32_t>(h, 36, pal / 16);
    return h;
}

uint8_t* texGetPaletteData(void* header) {
    if (!header) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(header);
    const uint16_t off = get<uint16_t>(h, 18);
    return off ? h + off : nullptr;
}

uint8_t* texGetPixelData(void* header) {
    if (!header) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(header);
    const uint16_t off = get<uint16_t>(h, 16);
    return off ? h + off : nullptr;
}

uint8_t* texGetPaletteEntry(void* header, int index) {
    uint8_t* pal = texGetPaletteData(header);
    if (!pal || index < 0) return nullptr;
    const uint8_t* h = static_cast<const uint8_t*>(header);
    if (h[25] == 19) {
        if (index > 255) return nullptr;
        // Within each group of 32, entries 8..15 and 16..23 trade places.
        const int low = index & 31;
        // Logical entry 40 has low 8, which moves to 16, so its slot is 48 and its byte offset
        // 192.
        const int slot = (low >= 8 && low < 16) ? low + 8 : (low >= 16 && low < 24) ? low - 8 : low;
        return pal + 4 * (slot | (index & ~31));
    }
    return index < 16 ? pal + 4 * index : nullptr;
}
