// A game texture inside a loaded block (a file of several): every offset and
// size of its header is checked against the block before it is used.
#include <cstring>

#include "render/person.h"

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

uint8_t format(const void* h) { return static_cast<const uint8_t*>(h)[25]; }

bool indexed(const void* h) { return h && (format(h) == TEXF_8BIT || format(h) == TEXF_4BIT); }

}  // namespace

void* texCheckInBlock(void* block, uint32_t size, uint32_t offset) {
    if (!block || offset == 0 || uint64_t(offset) + 64 > size) return nullptr;
    uint8_t* h = static_cast<uint8_t*>(block) + offset;
    const uint32_t room = size - offset;
    if (rd32(h, 0) != TEX_MAGIC || !indexed(h) || h[60] != 0) return nullptr;
    const uint32_t pix = rd16(h, 16), pal = rd16(h, 18);
    if (pix < 64 || pal < 64) return nullptr;
    if (uint64_t(pix) + texPixelBytes(h) > room || uint64_t(pal) + texPaletteBytes(h) > room) return nullptr;
    return h;
}


