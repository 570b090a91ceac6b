// Emblem textures: a 64 x 64 emblem image cut to its middle 60 x 48 and
// stretched back to 64 columns, as the menus show team emblems.
#include <cstring>

#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/atlas.h"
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
constexpr int kCompositeTable = 2;
constexpr uint8_t kMergedCell = 0x40;  // merging needs 64 x 64 pictures
constexpr int kLayerSide = 48;          // the emblem is drawn 48 x 48
constexpr float kRowStep = 1.3333334f;  // 64 rows (or columns) read into 48
constexpr int kEmblemColumn = 8;        // where the emblem sits on the picture
constexpr uint32_t kMostPictureBytes = 255u * 255u;

uint8_t gUnpacked[kSide * kSide];
uint8_t gPicture[kMostPictureBytes];
uint8_t gLayer[kRows][kSide][4];
uint16_t gTexels[kSide * kSide];

void unpackEmblem(const uint8_t* src, bool four) {
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++) gUnpacked[y * kSide + x] = emblemTexel(src, four, x, y);
}

// The composite's colours keep half alpha: 255 becomes 128, the rest halve.
uint8_t halfAlpha(uint8_t a) { return a == 255 ? 128 : uint8_t(a / 2); }

uint8_t blendChannel(uint8_t picture, uint8_t emblem, uint8_t a) {
    return uint8_t(float(picture * (255 - a) + emblem * a) * (1.0f / 255.0f));
}
}  // namespace

int sprEmblemTextureMerged(const void* pixels, const uint8_t* palette, int kind, int slot, uint32_t code,
                           const uint8_t colours[2][4], uint32_t textureId) {
    if (!pixels || !palette || !colours || (kind != TEXK_4BIT && kind != TEXK_8BIT)) return 0;
    const PictureAtlas* atlas = sprAtlasGetSlot(slot);
    if (!atlas || atlas->header[0] != kMergedCell || atlas->header[1] != kMergedCell) return 0;
    if (sprTexFind(textureId)) return 0;  // registering again would only add a reference
    unpackEmblem(static_cast<const uint8_t*>(pixels), kind == TEXK_4BIT);

    // The picture layer: the composite picture in its two colours, 64 rows read into 48.
    const uint32_t pictureBytes = atlas->data[0] | atlas->data[1] << 8 | atlas->data[2] << 16 | uint32_t(atlas->data[3]) << 24;
    const uint32_t pitch = atlas->header[2];
    std::memset(gPicture, 0, sizeof gPicture);
    // A picture that does not inflate stays clear.
    sprPictureRender(slot, sprAtlasFindPicture(slot, code, kCompositeTable), gPicture, sizeof gPicture);
    uint8_t picturePalette[3][4] = {};
    for (int c = 0; c < 2; c++) {
        std::memcpy(picturePalette[c + 1], colours[c], 4);
        picturePalette[c + 1][3] = halfAlpha(colours[c][3]);
    }
    for (int y = 0; y < kRows; y++)
        for (int x = 0; x < kSide; x++) {
            const uint32_t at = uint32_t(int(float(y) * kRowStep)) * pitch + uint32_t(x);
            const uint8_t v = at < pictureBytes ? gPicture[at] : 0;
            // Only three colours exist: other texel values are clear.
            std::memcpy(gLayer[y][x], picturePalette[v < 3 ? v : 0], 4);
        }

    // The emblem over it, 48 x 48 from the 64 x 64 image, in columns 8..55.
    for (int y = 0; y < kLayerSide; y++)
        for (int x = 0; x < kLayerSide; x++) {
            const uint8_t index = gUnpacked[int(float(y) * kRowStep) * kSide + int(float(x) * kRowStep)];
            const uint8_t* e = palette + 4 * index;
            const uint8_t a = e[3];
            if (!a) continue;
            uint8_t* p = gLayer[y][x + kEmblemColumn];
            for (int c = 0; c < 3; c++) p[c] = blendChannel(p[c], e[c], a);
            p[3] = a;
        }

    std::memset(gTexels, 0, sizeof gTexels);  // rows 48..63 stay 0
    for (int y = 0; y < kRows; y++)
        for (int x = 0; x < kSide; x++) {
            const uint8_t* p = gLayer[y][x];
            gTexels[y * kSide + x] = uint16_t((p[0] >> 3) | (p[1] >> 3) << 5 | (p[2] >> 3) << 10 | (p[3] ? 0x8000 : 0));
        }
    void* t = texCreate(nullptr, textureId, TEXK_16BIT, kSide, kSide);
    if (!t) return 0;
    TexEntry* entry = sprTexRegister(t);
    if (!entry) {
        memFree(t);
        return 0;
    }
    sprTexWritePixels(entry, gTexels, nullptr);
    return 1;
}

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
