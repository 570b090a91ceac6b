#include "flaggen.h"

#include <cstring>
#include <vector>

#include "objpack.h"
#include "runtime/flagtex.h"
#include "texwrite.h"

namespace {
// A flag image: 168 x 112 in the large texture, a quarter of it in the small.
constexpr int kW = 168, kH = 112;

// A 4-bit game texture: 64-byte header, 16-entry palette, two texels a byte
// (the even one in the low nibble), in rows.
PackBytes texture4(int w, int h, const std::vector<uint8_t>& texels) {
    TexwImage im;
    im.width = w;
    im.height = h;
    im.format = TEXW_INDEX4;
    im.palette.assign(16, 0);
    im.texels.assign(texels.begin(), texels.end());
    return texwBuild(im);
}

// Layer image v of a layer: the base fills the flag; the others draw a band, a stripe or a block chosen by the image number.
std::vector<uint8_t> texels(int layer, int v, int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool on;
            switch (v % 3) {
                case 0: on = y * 3 / h == (v / 3) % 3; break;      // horizontal band
                case 1: on = x * 3 / w == (v / 3) % 3; break;      // vertical band
                default: on = (x * 4 / w + y * 4 / h) % 2 == 0; break;  // blocks
            }
            // The base keeps to its own 32 entries: two halves, 2v - 1 and 2v.
            px[size_t(y) * w + x] = layer == 0 ? uint8_t(x * 2 < w ? 2 * v - 1 : 2 * v) : on ? uint8_t(1 + v % 15) : 0;
        }
    return px;
}

// The base image's palette: a grey ramp (the screens recolour flags).
std::vector<uint8_t> greyRamp() {
    std::vector<uint8_t> p(1024);
    for (int i = 0; i < 256; i++) {
        p[4 * i] = p[4 * i + 1] = p[4 * i + 2] = uint8_t(i);
        p[4 * i + 3] = 128;
    }
    return p;
}

PackBytes layerFile(int layer, int v) {
    std::vector<PackBytes> images;
    for (int q : {1, 4}) {
        const int w = kW / q, h = kH / q;
        images.push_back(layer == 0 ? packTexture8(0, w, h, texels(layer, v, w, h), greyRamp()) : texture4(w, h, texels(layer, v, w, h)));
    }
    return packReloc(images);
}
}  // namespace

void flaggenBuild(const std::function<void(uint32_t, const PackBytes&)>& put) {
    std::vector<PackBytes> entries;
    for (int l = 0; l < FLAG_LAYERS; l++) {
        const FileId end = l + 1 < FLAG_LAYERS ? flagLayerFileBase[l + 1] : FLAG_FIRST_LAYER_FILE + FLAG_PACK_ENTRIES;
        for (FileId id = flagLayerFileBase[l]; id < end; id++) {
            PackBytes stored = packBlock(layerFile(l, int(id - flagLayerFileBase[l]) + 1), 1);
            put(id, stored);
            entries.push_back(stored);
        }
    }
    put(FLAG_PACK_FILE, packBlock(packReloc(entries), 1));
}
