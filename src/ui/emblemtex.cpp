// Emblem textures: a 64 x 64 emblem image cut to its middle 60 x 48 and
// stretched back to 64 columns, as the menus show team emblems.
#include <cstring>

#include "render/texture/texheader.h"
#include "ui/emblem.h"
#include "ui/texreg.h"

namespace {
constexpr int kSide = 64;
constexpr int kFirstRow = 8, kRows = 48;  // rows 8..55 are kept
constexpr int kFirstColumn = 2;           // the middle 60 columns
constexpr float kColumnStep = 0.9375f;    // 60 / 64

// Texel (x, y) of a 64 x 64 emblem; 4-bit images hold the first texel low.
uint8_t emblemTexel(const uint8_t* px, bool four, int x, int y) {
    if (!four) return px[y * kSide + x];
    const uint8_t b = px[y * (kSide / 2) + x / 2];
    return (x & 1) ? b >> 4 : b & 0x0f;
}
}  // namespace

int sprEmblemTexture(const void* pixels, const uint8_t* palette, int kind, uint32_t textureId) {
    if (!pixels || !palette || (kind != TEXK_4BIT && kind != TEXK_8BIT)) return 0;
    const auto* src = static_cast<const uint8_t*>(pixels);
    const bool four = kind == TEXK_4BIT;
    static uint8_t image[kSide * kSide];
    std::memset(image, 0, sizeof image);  // rows 48..63 stay 0
    for (int y = 0; y < kRows; y++)
        for (int x = 0; x < kSide; x++)
            image[y * kSide + x] = emblemTexel(src, four, kFirstColumn + int(float(x) * kColumnStep), kFirstRow + y);
    uint8_t full[256 * 4] = {};
    std::memcpy(full, palette, four ? 16 * 4 : 256 * 4);
    const int16_t size[4] = {0, 0, kSide, kSide};
    return sprTexCreateFromImage(textureId, TEXK_8BIT, size, image, full) ? 1 : 0;
}
