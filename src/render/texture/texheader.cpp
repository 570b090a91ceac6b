#include "render/texture/texheader.h"

#include <cstring>

namespace {
// Device-layout codes 0..10 to format codes (0: unsupported).
constexpr uint8_t kDeviceFormatCode[11] = {0, TEXC_DXT1, 0, TEXC_DXT3, 0, TEXC_DXT5, TEXC_A8R8G8B8, 0, TEXC_A1R5G5B5,
                                  TEXC_A4R4G4B4, TEXC_R5G6B5};
bool supported(uint32_t code) { return code == TEXC_32 || code == TEXC_16 || (code >= TEXC_8BIT && code <= TEXC_R5G6B5); }
}  // namespace

GameTextureHeader texHeaderRead(const void* header) {
    GameTextureHeader h{};
    if (header) std::memcpy(&h, header, sizeof h);
    return h;
}

uint32_t texHeaderFormat(const GameTextureHeader& h) {
    if (h.deviceFormat != 0) {
        if (h.deviceFormat > 10 || kDeviceFormatCode[h.deviceFormat] == 0) return TEXC_UNSUPPORTED;
        return kDeviceFormatCode[h.deviceFormat];
    }
    return supported(h.format) ? uint32_t(h.format) : uint32_t(TEXC_UNSUPPORTED);
}

uint32_t texHeaderExtraLevels(const GameTextureHeader& h) { return h.levelWord >> 12; }
