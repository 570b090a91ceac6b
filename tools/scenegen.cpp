// Stadium scene files: relocatable blocks of boxes in pitch units.
#include "scenegen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "celebrategen.h"
#include "content3d.h"
#include "match/core/scene.h"
#include "mdlwrite.h"
#include "objpack.h"
#include "scenecuts.h"
#include "render/banner.h"
#include "render/cornerflag.h"
#include "render/flash.h"
#include "render/flare.h"
#include "render/fxlayer.h"
#include "render/goalnet.h"
#include "render/sceneboards.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/scenetex.h"
#include "render/smoke.h"
#include "render/stadiumbounds.h"
#include "render/weather.h"
#include "runtime/light.h"
#include "runtime/persontype.h"
#include "texwrite.h"

namespace {

void putU32(PackBytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putF32(PackBytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(b, v);
}

template <typename T>
void putPod(PackBytes& b, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

PackBytes tag(uint32_t fileId) {
    PackBytes b;
    putU32(b, SCENEGEN_TAG);
    putU32(b, fileId);
    return b;
}

PackBytes stored(const std::vector<PackBytes>& blocks) { return packBlock(packReloc(blocks), 1); }

// ---- the teams' small stand textures

// Six 64 x 48 pictures (set 0 for one-colour teams, set 1 for two colours)
// drawn in palette entries 0 to 2, and a palette texture holding the sixteen
// scene colours at their indices.
PackBytes teamTextures() {
    constexpr int kW = SCENE_TEAM_TEX_W, kH = SCENE_TEAM_TEX_H;
    std::vector<PackBytes> textures;
    for (int k = 0; k < int(SCENE_TEAM_PICTURES); k++) {
        std::vector<uint8_t> pixels(size_t(kW) * kH);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                // Set 0: a scarf of one colour with a light stripe; set 1:
                // halves of the two colours; each picture shifts the pattern.
                const int shift = (k % 3) * 8;
                uint8_t v;
                if (k < 3) v = ((y + shift) / 8) % 3 == 1 ? 1 : ((x + shift) / 16) % 4 == 3 ? 2 : 0;
                else v = ((x + shift) % kW) < kW / 2 ? 0 : ((y / 6) % 4 == 0 ? 2 : 1);
                pixels[size_t(y) * kW + size_t(x)] = v;
            }
        textures.push_back(packTexture8(0, kW, kH, pixels, std::vector<uint8_t>(1024, 0)));
    }
    // The sixteen scene colours, alpha 128 (opaque).
    static const uint8_t kColours[16][3] = {
        {240, 240, 240}, {20, 20, 20},    {200, 30, 30},  {30, 60, 200},  {240, 210, 40}, {30, 150, 60},
        {250, 130, 30},  {250, 250, 250}, {120, 40, 140}, {110, 170, 230}, {130, 20, 40}, {0, 90, 60},
        {250, 200, 0},   {60, 60, 60},    {150, 110, 60}, {0, 0, 0},
    };
    std::vector<uint8_t> palette(1024, 0);
    for (int i = 0; i < 16; i++) {
        // The console's block order stores entries 8 to 15 after 16 to 23.
        const size_t slot = size_t(i >= 8 ? i + 8 : i);
        for (int c = 0; c < 3; c++) palette[4 * slot + size_t(c)] = kColours[i][c];
        palette[4 * slot + 3] = 128;
    }
    textures.push_back(packTexture8(0, 16, 16, std::vector<uint8_t>(256, 0), palette));
    return packBlock(packReloc(textures), 1);
}

// ---- the stadium's layers

// Pitch units to layer space: the layers are drawn turned half about the
// vertical into the world's model units, a fifth of the pitch's with x
// running the other way, so a layer point is (x, y, -z) / 5 of the pitch's;
// the mirror turns each triangle round to keep its front face.
constexpr float kToLayer = 0.2f;
MdlwModel toLayer(MdlwModel m) {
    for (MdlwPart& p : m.parts) {
        for (MdlwVertex& v : p.vertices) {
            v.pos[0] *= kToLayer;
            v.pos[1] *= kToLayer;
            v.pos[2] *= -kToLayer;
            v.normal[2] = -v.normal[2];
        }
        for (size_t t = 0; t + 2 < p.triangles.size(); t += 3) std::swap(p.triangles[t + 1], p.triangles[t + 2]);
    }
    for (MdlwNode& n : m.nodes) {
        n.pos[0] *= kToLayer;
        n.pos[1] *= kToLayer;
        n.pos[2] *= -kToLayer;
    }
    m.sphere[0] *= kToLayer, m.sphere[1] *= kToLayer, m.sphere[2] *= -kToLayer, m.sphere[3] *= kToLayer;
    return m;
}
PackBytes layerModel(const MdlwModel& m) { return mdlwBuild(toLayer(m)); }

// Which model each layer shows (the layer's pass decides when it draws).
// Each stand has the layer of its side, which the stadium's parts step hides
// when the camera cannot see that side (8 the +x end, 9 the -x end, 10 the
// -z side, 11 the +z side): in one layer, every stand went with the first.
// The goals stand in layers no camera rule hides (4 and 5, the second layer
// pass): in the end stands' lower layers (23 and 24) a goal went with its
// stand whenever play was in the other half.
enum : int { kLayerPitch = 1, kLayerGoalPlus = 4, kLayerGoalMinus = 5 };
constexpr struct {
    int layer;
    C3dStand stand;
} kStandLayers[] = {{8, C3D_STAND_PLUS_X}, {9, C3D_STAND_MINUS_X}, {10, C3D_STAND_MINUS_Z}, {11, C3D_STAND_PLUS_Z}};

PackBytes layers() {
    std::vector<PackBytes> models(FX_LAYERS);
    models[kLayerPitch] = layerModel(c3dPitchModel());
    for (const auto& s : kStandLayers) models[size_t(s.layer)] = layerModel(c3dStandModel(s.stand));
    models[kLayerGoalPlus] = layerModel(c3dGoalModel(1.0f));
    models[kLayerGoalMinus] = layerModel(c3dGoalModel(-1.0f));
    return packReloc(models);
}

// The extra layers: object 0 (layer 21, the boards' layer) the advertising
// boards; objects 1 and 2 (layers 7 and 3) none.
PackBytes extraLayers() { return packReloc({layerModel(c3dBoardsModel()), {}, {}}); }

// ---- the advertising boards

// Three board textures of four adverts each, stacked top to bottom (a board
// shows one quarter); the board table gives each of the boards' six
// materials its texture and first advert, the last one standing still.
constexpr int kBoardTextures = 3, kAdverts = 4, kAdvertW = 128, kAdvertH = 32;
constexpr FxBoardEntry kBoardTable[C3D_BOARDS] = {{0, 0, {1, 0}}, {1, 1, {1, 0}}, {2, 2, {1, 0}},
                                                   {0, 2, {1, 0}}, {1, 3, {1, 0}}, {2, 0, {0, 0}}};

// Letters 3 wide and 5 high, a row a byte (bit 2 the left column).
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'X', {5, 5, 2, 5, 5}}, {'Z', {7, 1, 2, 4, 7}},
};
const uint8_t* glyphRows(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;
}

// Made-up sponsors: a word, its ground and its letters.
constexpr struct {
    const char* word;
    uint8_t ground[3], letters[3];
} kAdvertRows[kBoardTextures * kAdverts] = {
    {"KORVA", {200, 30, 30}, {255, 255, 255}},   {"ZENTO", {20, 60, 160}, {250, 220, 40}},
    {"LUMA", {250, 250, 250}, {20, 110, 60}},    {"BRIXO", {240, 150, 20}, {30, 30, 30}},
    {"TAVI", {30, 30, 30}, {240, 240, 240}},     {"OMRA", {120, 20, 120}, {255, 255, 255}},
    {"FELD", {40, 140, 200}, {255, 255, 255}},   {"QUIRO", {250, 220, 0}, {180, 20, 20}},
    {"NIVAL", {0, 120, 110}, {255, 255, 255}},   {"DOMEX", {230, 230, 230}, {200, 20, 40}},
    {"SOLTA", {20, 20, 90}, {255, 160, 0}},      {"CALVORA", {160, 0, 0}, {255, 230, 120}},
};
constexpr int kLetterScale = 4;  // each letter cell 4 texels: 12 x 20, with 4 between

// Board texture t: advert a in rows 32a to 32a + 31, its ground in palette
// entry 2a, its letters in 2a + 1. Written in rows (the writer's own storage
// code): a block-order code would have the loader shuffle the letters apart.
PackBytes boardTexture(int t) {
    TexwImage im;
    im.number = FX_BOARD_TEXTURE_FIRST + uint32_t(t);
    im.width = kAdvertW;
    im.height = kAdvertH * kAdverts;
    im.format = TEXW_INDEX8;
    im.texels.assign(size_t(kAdvertW) * kAdvertH * kAdverts, 0);
    im.palette.assign(256, 0);
    for (int a = 0; a < kAdverts; a++) {
        const auto& row = kAdvertRows[t * kAdverts + a];
        im.palette[size_t(2 * a)] = texwColour(row.ground[0], row.ground[1], row.ground[2]);
        im.palette[size_t(2 * a + 1)] = texwColour(row.letters[0], row.letters[1], row.letters[2]);
        const int letters = int(std::strlen(row.word));
        const int width = letters * 4 * kLetterScale - kLetterScale;
        const int x0 = (kAdvertW - width) / 2, y0 = a * kAdvertH + (kAdvertH - 5 * kLetterScale) / 2;
        for (int y = a * kAdvertH; y < (a + 1) * kAdvertH; y++)
            for (int x = 0; x < kAdvertW; x++) im.texels[size_t(y) * kAdvertW + size_t(x)] = uint32_t(2 * a);
        for (int l = 0; l < letters; l++) {
            const uint8_t* g = glyphRows(row.word[l]);
            for (int gy = 0; g && gy < 5; gy++)
                for (int gx = 0; gx < 3; gx++) {
                    if (!(g[gy] >> (2 - gx) & 1)) continue;
                    for (int dy = 0; dy < kLetterScale; dy++)
                        for (int dx = 0; dx < kLetterScale; dx++) {
                            const int x = x0 + (4 * l + gx) * kLetterScale + dx, y = y0 + gy * kLetterScale + dy;
                            im.texels[size_t(y) * kAdvertW + size_t(x)] = uint32_t(2 * a + 1);
                        }
                }
        }
    }
    return texwBuild(im);
}

PackBytes boardTable() {
    PackBytes b;
    for (const FxBoardEntry& e : kBoardTable) putPod(b, e);
    putPod(b, FxBoardEntry{255, 0, {0, 0}});
    return b;
}

// ---- the crowd

// The crowd's palette sources and its eight textures. The textures' pixels
// are indexes laid out as the scene set-up paints the palettes: five blocks
// of 32 entries (a supporter's shirt in the block's first sixteen shades,
// his scarf or shorts in its second sixteen), seats and concrete at 160-191,
// skin and hair at 192-255. Which colours a block shows is the set-up's
// choice, by the teams' colours and crowd levels.
constexpr int kCrowdShades = 16;
constexpr int kCrowdSeats = 160, kCrowdSkin = 192, kCrowdHair = 224;
constexpr int kCrowdTones = 4, kCrowdToneShades = 8;

// Sixteen team colours by colour index: the kit tints, and black last.
std::array<uint32_t, 16> crowdTeamColours() {
    std::array<uint32_t, 16> c{};
    for (int i = 0; i < TEAM_TINT_COLOURS; i++)
        c[size_t(i)] = texwColour(teamTintColours[i][0], teamTintColours[i][1], teamTintColours[i][2]);
    c[15] = texwColour(28, 28, 32);
    return c;
}
// Ten neutral colours for the blocks that wear no team's colours.
constexpr uint32_t kNeutralColours[10] = {
    texwColour(120, 120, 124), texwColour(40, 48, 80),  texwColour(190, 170, 130), texwColour(36, 36, 40),
    texwColour(225, 225, 220), texwColour(110, 76, 50), texwColour(96, 104, 60),   texwColour(70, 100, 150),
    texwColour(120, 40, 50),   texwColour(40, 90, 64)};
constexpr uint32_t kSkinTones[kCrowdTones] = {texwColour(236, 192, 160), texwColour(210, 160, 120),
                                              texwColour(160, 110, 80), texwColour(100, 66, 46)};
constexpr uint32_t kHairColours[kCrowdTones] = {texwColour(40, 30, 24), texwColour(90, 60, 30),
                                                texwColour(200, 170, 100), texwColour(20, 20, 20)};

// Shade s of a colour: from dark at 0 to a touch over its own at the top.
uint32_t shadeOf(uint32_t colour, int s, int shades) {
    const float k = 0.4f + 0.7f * float(s) / float(shades - 1);
    uint32_t out = 0;
    for (int c = 0; c < 3; c++) {
        const float v = float((colour >> (8 * c)) & 255u) * k;
        out |= uint32_t(v > 255.0f ? 255.0f : v) << (8 * c);
    }
    return out | (colour & 0xFF000000u);
}
void putShades(std::vector<uint32_t>& pal, size_t at, uint32_t colour, int shades) {
    for (int s = 0; s < shades; s++) pal[at + size_t(s)] = shadeOf(colour, s, shades);
}

PackBytes paletteSource(uint16_t number, const std::vector<uint32_t>& palette) {
    TexwImage t;
    t.number = number;
    t.width = t.height = 16;
    t.format = TEXW_INDEX8;
    t.palette = palette;
    for (int i = 0; i < 256; i++) t.texels.push_back(uint32_t(i));
    return texwBuild(t);
}
// 10533: each team colour's sixteen shades.
std::vector<uint32_t> teamColourSource() {
    std::vector<uint32_t> pal(256, 0);
    const std::array<uint32_t, 16> team = crowdTeamColours();
    for (size_t c = 0; c < team.size(); c++) putShades(pal, c * kCrowdShades, team[c], kCrowdShades);
    return pal;
}
// 10534: the ten neutral blocks, then the seats and the concrete.
std::vector<uint32_t> neutralSource() {
    std::vector<uint32_t> pal(256, 0);
    for (size_t n = 0; n < 10; n++) putShades(pal, n * kCrowdShades, kNeutralColours[n], kCrowdShades);
    putShades(pal, kCrowdSeats, texwColour(52, 60, 84), kCrowdShades);
    putShades(pal, kCrowdSeats + kCrowdShades, texwColour(150, 150, 156), kCrowdShades);
    return pal;
}
// 10535: skin tones then hair, eight shades each (they land at 192-255).
std::vector<uint32_t> skinSource() {
    std::vector<uint32_t> pal(256, 0);
    for (size_t t = 0; t < kCrowdTones; t++) {
        putShades(pal, t * kCrowdToneShades, kSkinTones[t], kCrowdToneShades);
        putShades(pal, 32 + t * kCrowdToneShades, kHairColours[t], kCrowdToneShades);
    }
    return pal;
}

// A crowd texture's own palette until the set-up paints it: every block
// neutral, seats and skin in place.
std::vector<uint32_t> neutralCrowdPalette() {
    const std::vector<uint32_t> neutral = neutralSource(), skin = skinSource();
    std::vector<uint32_t> pal(256, 0);
    for (size_t k = 0; k < 5; k++)
        for (size_t s = 0; s < kCrowdShades; s++) {
            pal[32 * k + s] = neutral[k * kCrowdShades + s];
            pal[32 * k + 16 + s] = neutral[(k + 5) * kCrowdShades + s];
        }
    for (size_t i = 0; i < 32; i++) pal[kCrowdSeats + i] = neutral[kCrowdSeats + i];
    for (size_t i = 0; i < 64; i++) pal[kCrowdSkin + i] = skin[i];
    return pal;
}

uint32_t crowdHash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

// Rows of supporters, each in a cell 4 wide and 8 high: hair, a face, two
// rows of shirt and two of scarf or shorts over the seat's back; now and
// then an empty seat. The lit side of each figure is its left.
PackBytes crowdTexture(int i) {
    constexpr int kSize = 64, kCellW = 4, kCellH = 8;
    TexwImage t;
    t.number = uint32_t(C3D_TEX_CROWD_FIRST + i);
    t.width = t.height = kSize;
    t.format = TEXW_INDEX8;
    t.palette = neutralCrowdPalette();
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            const uint32_t h = crowdHash(uint32_t(i) * 7919u + uint32_t(y / kCellH) * 131u + uint32_t(x / kCellW));
            const int row = y % kCellH, col = x % kCellW;
            const int lit = col == 0 ? 2 : col == 1 ? 1 : 0;
            const bool empty = h % 11 == 0;
            int texel = kCrowdSeats + 4 + lit;  // the seat's back
            if (col == 3 || row == 0) texel = kCrowdSeats + 16 + 3;  // the gap between seats, in shadow
            else if (!empty) {
                const int block = int(h >> 8) % 5, tone = int(h >> 12) % kCrowdTones, hair = int(h >> 16) % kCrowdTones;
                if (row == 1) texel = kCrowdHair + hair * kCrowdToneShades + 3 + lit;
                else if (row == 2) texel = kCrowdSkin + tone * kCrowdToneShades + 4 + lit;
                else if (row <= 4) texel = 32 * block + 9 + 2 * lit;        // shirt
                else if (row <= 6) texel = 32 * block + 16 + 7 + 2 * lit;   // scarf or shorts
            }
            t.texels.push_back(uint32_t(texel));
        }
    return texwBuild(t);
}

std::vector<PackBytes> crowdTextures() {
    std::vector<PackBytes> all = {paletteSource(FX_TEX_CROWD_PAL_TEAM, teamColourSource()),
                                  paletteSource(FX_TEX_CROWD_PAL_NEUTRAL, neutralSource()),
                                  paletteSource(FX_TEX_CROWD_PAL_BASE, skinSource())};
    for (int i = 0; i < C3D_CROWD_TEXTURES; i++) all.push_back(crowdTexture(i));
    return all;
}

PackBytes standTexture() {
    TexwImage t;
    t.number = C3D_TEX_STAND;
    t.width = t.height = 16;
    t.format = TEXW_RGBA32;
    for (int i = 0; i < 256; i++) t.texels.push_back(texwColour(uint8_t(150 + i % 7), uint8_t(150 + i % 7), 158));
    return texwBuild(t);
}

// The goal nets: the net's image is one mesh cell (its cords in entry 1,
// the holes clear in entry 0), the frame's one white cord; the scene set-up
// makes each goal's two palettes from them (10900 and 10901, 10902 and
// 10903) in the team-colour scales.
std::vector<uint8_t> netPalette(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pal(1024, 0);
    pal[4] = r;
    pal[5] = g;
    pal[6] = b;
    pal[7] = 128;  // opaque
    return pal;
}
std::vector<PackBytes> netTextures() {
    constexpr int kCell = 16;
    std::vector<uint8_t> cell(size_t(kCell) * kCell, 0);
    for (int y = 0; y < kCell; y++)
        for (int x = 0; x < kCell; x++)
            if (x < 2 || y < 2) cell[size_t(y) * kCell + size_t(x)] = 1;
    std::vector<PackBytes> t;
    t.push_back(packTexture8(FX_NET_TEXTURE, kCell, kCell, cell, netPalette(240, 240, 240)));
    t.push_back(packTexture8(FX_NET_FRAME_TEXTURE, 8, 8, std::vector<uint8_t>(64, 1), netPalette(250, 250, 250)));
    return t;
}

// ---- the effects' textures: the corner flag's cloth, the glare of the
// lights and the sun, the lens-flare chain and the flare smoke

// A ramp palette: entry i is the colour at i / 255 of its strength, its
// alpha the same share of opaque (128).
std::vector<uint8_t> rampPalette(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pal(1024, 0);
    for (int i = 0; i < 256; i++) {
        pal[size_t(4 * i)] = uint8_t(r * i / 255);
        pal[size_t(4 * i + 1)] = uint8_t(g * i / 255);
        pal[size_t(4 * i + 2)] = uint8_t(b * i / 255);
        pal[size_t(4 * i + 3)] = uint8_t(128 * i / 255);
    }
    return pal;
}

// A size x size picture whose entry at each texel is the strength 0..255 a
// shape gives at (x, y) in 0..1.
template <typename Shape>
PackBytes strengthTexture(uint32_t number, int size, Shape shape, const std::vector<uint8_t>& palette) {
    std::vector<uint8_t> px(size_t(size) * size_t(size));
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float v = shape((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            px[size_t(y) * size_t(size) + size_t(x)] = uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        }
    return packTexture8(number, size, size, px, palette);
}

float softDisc(float x, float y, float cx, float cy, float radius) {
    const float d = std::hypot(x - cx, y - cy) / radius;
    return d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
}

float softRing(float x, float y, float cx, float cy, float radius, float width) {
    const float d = std::fabs(std::hypot(x - cx, y - cy) - radius) / width;
    return d >= 1.0f ? 0.0f : 1.0f - d;
}

std::vector<PackBytes> effectTextures() {
    std::vector<PackBytes> t;
    // The corner flag: its first columns white for the post the same
    // texture draws, the cloth split corner to corner in red and yellow.
    {
        constexpr int kSize = 16;
        std::vector<uint8_t> px(kSize * kSize);
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++) px[size_t(y * kSize + x)] = x < 2 ? 1 : (x > y ? 2 : 3);
        std::vector<uint8_t> pal(1024, 0);
        const uint8_t colours[4][3] = {{0, 0, 0}, {255, 255, 255}, {230, 30, 30}, {250, 220, 40}};
        for (int i = 0; i < 4; i++) {
            for (int c = 0; c < 3; c++) pal[size_t(4 * i + c)] = colours[i][c];
            pal[size_t(4 * i + 3)] = 128;
        }
        t.push_back(packTexture8(FX_CORNER_FLAG_TEXTURE, kSize, kSize, px, pal));
    }
    const std::vector<uint8_t> white = rampPalette(255, 255, 255);
    // The sun's glow, one quarter: its centre in the (1, 1) corner.
    t.push_back(strengthTexture(FX_FLARE_SUN_TEXTURE, 32, [](float x, float y) { return softDisc(x, y, 1.0f, 1.0f, 1.0f); },
                                rampPalette(255, 246, 214)));
    // The floodlights' glare: a soft disc, and one with a star's two bars.
    t.push_back(strengthTexture(FX_FLARE_LIGHT_TEXTURE_A, 32, [](float x, float y) { return softDisc(x, y, 0.5f, 0.5f, 0.5f); }, white));
    t.push_back(strengthTexture(FX_FLARE_LIGHT_TEXTURE_B, 32, [](float x, float y) {
        const float bars = std::max(std::max(0.0f, 1.0f - std::fabs(x - 0.5f) * 16.0f) * (1.0f - std::fabs(y - 0.5f) * 2.0f),
                                    std::max(0.0f, 1.0f - std::fabs(y - 0.5f) * 16.0f) * (1.0f - std::fabs(x - 0.5f) * 2.0f));
        return std::max(softDisc(x, y, 0.5f, 0.5f, 0.35f), bars);
    }, white));
    // The chain's pieces: discs and a ring in the quarters the chain reads.
    t.push_back(strengthTexture(FX_FLARE_CHAIN_TEXTURE, 64, [](float x, float y) {
        if (x < 0.5f && y < 0.5f) return 0.6f * softDisc(x, y, 0.25f, 0.25f, 0.25f);
        if (x < 0.75f && y < 0.25f) return 0.8f * softDisc(x, y, 0.625f, 0.125f, 0.125f);
        if (x >= 0.75f && y < 0.25f) return 0.5f * softRing(x, y, 0.875f, 0.125f, 0.09f, 0.03f);
        if (x < 0.5f) return 0.5f * softRing(x, y, 0.25f, 0.75f, 0.18f, 0.06f);
        return 0.4f * softDisc(x, y, 0.75f, 0.75f, 0.25f);
    }, rampPalette(200, 220, 255)));
    t.push_back(strengthTexture(FX_FLARE_RING_TEXTURE, 64, [](float x, float y) { return 0.4f * softRing(x, y, 0.5f, 0.5f, 0.42f, 0.06f); },
                                rampPalette(255, 200, 160)));
    // The smoke's puff, the flare's glow in its own (red) palette and the
    // green one the other variant borrows.
    t.push_back(strengthTexture(FX_SMOKE_TEXTURE, 32, [](float x, float y) { return std::sqrt(softDisc(x, y, 0.5f, 0.5f, 0.5f)); }, white));
    const auto glow = [](float x, float y) { return softDisc(x, y, 0.5f, 0.5f, 0.5f); };
    t.push_back(strengthTexture(FX_SMOKE_GLOW_TEXTURE, 32, glow, rampPalette(255, 90, 40)));
    t.push_back(strengthTexture(FX_SMOKE_GREEN_PALETTE, 32, glow, rampPalette(80, 255, 90)));
    // The camera flashes in the stands: soft white discs (the snowflakes
    // are a cell of the celebration effects' sheet).
    t.push_back(strengthTexture(FX_FLASH_STAND_TEXTURE, 16, glow, white));
    // The home end's two alternative banners: sky blue and white bands with
    // a gold star, and red over black cut corner to corner.
    {
        constexpr int kSize = 32;
        std::vector<uint8_t> pal(1024, 0);
        const uint8_t colours[5][3] = {{0, 0, 0}, {90, 170, 235}, {250, 250, 250}, {250, 200, 40}, {210, 30, 40}};
        for (int i = 0; i < 5; i++) {
            for (int c = 0; c < 3; c++) pal[size_t(4 * i + c)] = colours[i][c];
            pal[size_t(4 * i + 3)] = 128;
        }
        std::vector<uint8_t> bands(kSize * kSize), halves(kSize * kSize);
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++) {
                const bool star = softDisc((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize, 0.5f, 0.5f, 0.22f) > 0.0f &&
                                  (std::abs(x - kSize / 2) < 2 || std::abs(y - kSize / 2) < 2 || std::abs(x - y) < 2 ||
                                   std::abs(x + y - kSize) < 2);
                bands[size_t(y * kSize + x)] = star ? 3 : (x / 4) % 2 ? 2 : 1;
                halves[size_t(y * kSize + x)] = x > y ? 4 : 0;
            }
        t.push_back(packTexture8(FX_BANNER_ALT_TEXTURE_A, kSize, kSize, bands, pal));
        t.push_back(packTexture8(FX_BANNER_ALT_TEXTURE_B, kSize, kSize, halves, pal));
    }
    return t;
}

PackBytes textures() {
    std::vector<PackBytes> all = c3dPitchGoalTextures();
    all.push_back(standTexture());
    // By number: the nets' two images, the boards', the crowd's.
    for (PackBytes& t : netTextures()) all.push_back(t);
    for (int t = 0; t < kBoardTextures; t++) all.push_back(boardTexture(t));
    for (PackBytes& t : crowdTextures()) all.push_back(t);
    for (PackBytes& t : effectTextures()) all.push_back(t);
    for (PackBytes& t : celebrationTextures()) all.push_back(t);
    return packReloc(all);
}

// ---- the scene block


// ---- the stadium's collision, shade and spawn places

// The stadium's surrounds in pitch units (y up is negative): the boards
// 1535 behind the goal lines and 1767 beyond the touch lines, the stands'
// front walls behind them, as the stands' model places them.
constexpr int16_t kBoardsX = 15000, kBoardsZ = 10496, kBoardsTop = -240;
constexpr int16_t kSideFront = 10600, kSideBack = 15600, kSideRise = -3000;
constexpr int16_t kEndFront = 15300, kEndBack = 19200, kEndRise = -2200;
constexpr int16_t kStandWall = -150, kSideRun = 14000, kEndRun = 9000;

// A quad: c0 to c1 along its first edge, c0 to c2 across; the normal
// (4.12) faces the pitch.
FxCollisionQuad cquad(std::array<std::array<int16_t, 3>, 4> c, std::array<int16_t, 3> n) {
    FxCollisionQuad q{};
    for (int i = 0; i < 4; i++)
        for (int a = 0; a < 3; a++) q.corner[i][a] = c[size_t(i)][size_t(a)];
    for (int a = 0; a < 3; a++) q.normal[a] = n[size_t(a)];
    return q;
}

// The four lists of a set, by the side of the pitch they serve: list 0 the
// -x end, 1 the +z side, 2 the -z side, 3 the +x end.
using QuadLists = std::array<std::vector<FxCollisionQuad>, FX_COLLISION_LISTS>;

// A collision-set block: five words, four list records, the lists, the
// bounds record.
PackBytes collisionSet(const QuadLists& lists, const FxBoundsRecord& bounds) {
    PackBytes b;
    const uint32_t records = 20, listsAt = records + 4 * FX_COLLISION_LISTS;
    uint32_t at = listsAt;
    std::vector<uint32_t> listAt;
    for (const auto& l : lists) {
        listAt.push_back(at);
        at += 2 + uint32_t(l.size() * sizeof(FxCollisionQuad));
    }
    const uint32_t boundsAt = (at + 3) & ~3u;
    for (uint32_t i = 0; i < FX_COLLISION_LISTS; i++) putU32(b, records + 4 * i);
    putU32(b, boundsAt);
    for (uint32_t a : listAt) putU32(b, a);
    for (const auto& l : lists) {
        putPod(b, int16_t(l.size()));
        for (const FxCollisionQuad& q : l) putPod(b, q);
    }
    while (b.size() < boundsAt) b.push_back(0);
    putPod(b, bounds);
    return b;
}

// Set 0, the stands: each stand's front wall and its raked seating.
PackBytes standsSet() {
    QuadLists l;
    const int16_t sx = kSideRun, ex = kEndRun;
    for (int side : {-1, 1}) {
        const int16_t f = int16_t(side * kSideFront), bk = int16_t(side * kSideBack);
        const int16_t nz = int16_t(-side * 4096);
        std::vector<FxCollisionQuad>& list = l[side > 0 ? 1 : 2];
        list.push_back(cquad({{{int16_t(-sx), kStandWall, f}, {sx, kStandWall, f}, {int16_t(-sx), 0, f}, {sx, 0, f}}},
                             {0, 0, nz}));
        // The rake climbs 2850 over 5000 back: its face looks up and out.
        list.push_back(cquad({{{int16_t(-sx), kStandWall, f}, {sx, kStandWall, f}, {int16_t(-sx), kSideRise, bk},
                               {sx, kSideRise, bk}}},
                             {0, -3558, int16_t(-side * 2028)}));
    }
    for (int end : {-1, 1}) {
        const int16_t f = int16_t(end * kEndFront), bk = int16_t(end * kEndBack);
        const int16_t nx = int16_t(-end * 4096);
        std::vector<FxCollisionQuad>& list = l[end > 0 ? 3 : 0];
        list.push_back(cquad({{{f, kStandWall, int16_t(-ex)}, {f, kStandWall, ex}, {f, 0, int16_t(-ex)}, {f, 0, ex}}},
                             {nx, 0, 0}));
        // 2050 up over 3900 back.
        list.push_back(cquad({{{f, kStandWall, int16_t(-ex)}, {f, kStandWall, ex}, {bk, kEndRise, int16_t(-ex)},
                               {bk, kEndRise, ex}}},
                             {int16_t(-end * 1906), -3625, 0}));
    }
    return collisionSet(l, FxBoundsRecord{1, int16_t(-kBoardsX), int16_t(-kBoardsZ), kBoardsX, kBoardsZ, 0, 0, 0, 0});
}

// Set 1, the boards: one run along each goal line and each touch line.
PackBytes boardsSet() {
    QuadLists l;
    const int16_t x = kBoardsX, z = kBoardsZ, top = kBoardsTop;
    for (int end : {-1, 1}) {
        const int16_t bx = int16_t(end * x);
        l[end > 0 ? 3 : 0].push_back(cquad({{{bx, top, int16_t(-z)}, {bx, top, z}, {bx, 0, int16_t(-z)}, {bx, 0, z}}},
                                           {int16_t(-end * 4096), 0, 0}));
    }
    for (int side : {-1, 1}) {
        const int16_t bz = int16_t(side * z);
        l[side > 0 ? 1 : 2].push_back(cquad({{{int16_t(-x), top, bz}, {x, top, bz}, {int16_t(-x), 0, bz}, {x, 0, bz}}},
                                            {0, 0, int16_t(-side * 4096)}));
    }
    return collisionSet(l, FxBoundsRecord{});
}

// The shade map: the main stand's roof (at +z) shades the pitch's far
// strip; rows 17 and 18 (z 4000 to 8000) run from no shade to the strip's
// through two triangles a cell, every row past them takes the strip's.
constexpr uint16_t kStripShade = 26214;  // 0.4
PackBytes shadeMap() {
    constexpr int kCells = FX_SHADE_CELLS_PER_ROW, kFirstRow = 17, kRows = 2;
    constexpr uint32_t gridAt = 12, trisAt = gridAt + FX_SHADE_CELLS * sizeof(FxShadeCell);
    // Grid points of the band: (kCells + 1) x (kRows + 1).
    std::vector<FxShadeVertex> verts;
    for (int j = 0; j <= kRows; j++)
        for (int i = 0; i <= kCells; i++)
            verts.push_back({int16_t(-30000 + 2000 * i), int16_t(-30000 + 2000 * (kFirstRow + j)),
                             uint16_t(kStripShade * j / kRows)});
    std::vector<std::array<int16_t, 3>> tris;
    std::vector<std::vector<int16_t>> cellTris(FX_SHADE_CELLS);
    for (int j = 0; j < kRows; j++)
        for (int i = 0; i < kCells; i++) {
            const int16_t a = int16_t(j * (kCells + 1) + i), b = int16_t(a + 1), c = int16_t(a + kCells + 1),
                          d = int16_t(c + 1);
            auto& list = cellTris[size_t((kFirstRow + j) * kCells + i)];
            list.push_back(int16_t(tris.size()));
            tris.push_back({a, b, c});
            list.push_back(int16_t(tris.size()));
            tris.push_back({d, c, b});
        }
    const uint32_t vertsAt = trisAt + uint32_t(tris.size()) * 6;
    uint32_t listAt = vertsAt + uint32_t(verts.size() * sizeof(FxShadeVertex));
    PackBytes b;
    putU32(b, gridAt);
    putU32(b, trisAt);
    putU32(b, vertsAt);
    for (int cell = 0; cell < FX_SHADE_CELLS; cell++) {
        const auto& list = cellTris[size_t(cell)];
        const bool past = cell / kCells >= kFirstRow + kRows;
        putPod(b, FxShadeCell{int16_t(list.size()), uint16_t(past ? kStripShade : 0), list.empty() ? 0u : listAt});
        listAt += 2 * uint32_t(list.size());
    }
    for (const auto& t : tris) putPod(b, t);
    for (const FxShadeVertex& v : verts) putPod(b, v);
    for (const auto& list : cellTris)
        for (int16_t t : list) putPod(b, t);
    return b;
}

// The spawn places: each stand's rake cut into sections, the front row of
// each its first edge, facing the pitch. The ends carry every crowd effect
// (their middle section the large smoke), the sides only the crowd, paper
// and streamers.
FxSpawnEntry spawnEntry(const float c[4][3], float facingX, float facingZ, uint16_t kind, float value) {
    FxSpawnEntry e{};
    std::memcpy(e.corner, c, sizeof e.corner);
    e.facingX = facingX;
    e.facingZ = facingZ;
    e.value = value;
    e.kind = kind;
    return e;
}
// A point of stand `s` (0: -x end, 1: +x end, 2: -z side, 3: +z side) at
// `along` its run and `depth` 0..1 up its rake.
void standPoint(int s, float along, float depth, float out[3]) {
    const bool end = s < 2;
    const float sign = s % 2 ? 1.0f : -1.0f;
    const float front = end ? kEndFront : kSideFront, back = end ? kEndBack : kSideBack;
    const float rise = end ? kEndRise : kSideRise;
    const float out0 = sign * (front + (back - front) * depth), y = kStandWall + (rise - kStandWall) * depth;
    out[0] = end ? out0 : along;
    out[1] = y;
    out[2] = end ? along : out0;
}
std::vector<FxSpawnEntry> spawnTable(int s) {
    const bool end = s < 2;
    const float run = end ? kEndRun : kSideRun, sign = s % 2 ? 1.0f : -1.0f;
    const int sections = end ? 6 : 8;
    std::vector<FxSpawnEntry> t;
    for (int k = 0; k < sections; k++) {
        const float a0 = -run + 2 * run * float(k) / float(sections), a1 = -run + 2 * run * float(k + 1) / float(sections);
        float c[4][3];
        standPoint(s, a0, 0.1f, c[0]);
        standPoint(s, a1, 0.1f, c[1]);
        standPoint(s, a0, 0.8f, c[2]);
        standPoint(s, a1, 0.8f, c[3]);
        uint16_t kind = FX_SPAWN_CROWD | FX_SPAWN_PAPER | FX_SPAWN_STREAMERS;
        if (end) kind |= FX_SPAWN_CROWD_A | FX_SPAWN_CROWD_B | FX_SPAWN_SMOKE;
        if (end && k == sections / 2) kind |= FX_SPAWN_LARGE_SMOKE;
        t.push_back(spawnEntry(c, end ? -sign : 0.0f, end ? 0.0f : -sign, kind, float(k % 3) / 2.0f));
    }
    return t;
}

template <typename T>
PackBytes countedList(const std::vector<T>& items) {
    PackBytes b;
    putU32(b, uint32_t(items.size()));
    for (const T& i : items) putPod(b, i);
    return b;
}

// An end stand's banner: 11 x 11 points over its rake, lit less toward the back.
std::vector<FxScenePoint> bannerPoints(int s) {
    std::vector<FxScenePoint> p;
    for (int i = 0; i < 11; i++)
        for (int j = 0; j < 11; j++) {
            FxScenePoint q{};
            standPoint(s, -3000.0f + 600.0f * float(i), 0.2f + 0.05f * float(j), q.pos);
            q.value = 0.05f * float(j);
            p.push_back(q);
        }
    return p;
}
std::vector<FxScenePoint> standPoints(int s, int n) {
    std::vector<FxScenePoint> p;
    const float run = s < 2 ? kEndRun : kSideRun;
    for (int k = 0; k < n; k++) {
        FxScenePoint q{};
        standPoint(s, -run + 2 * run * (float(k) + 0.5f) / float(n), 0.5f, q.pos);
        q.value = 0.5f;
        p.push_back(q);
    }
    return p;
}

// The points block: spawn tables (word 0 table 1: the -x end, side 1's;
// word 1 table 3: the +z side; word 2 table 2: the -z side; word 3 table 0:
// the +x end, side 0's), the point lists, the floodlights on the side
// stands' roofs, the fireworks' launch quad behind the +x end and the
// banner lists (word 10 and 12 the -x end's, word 11 the +x end's).
PackBytes scenePoints() {
    std::vector<PackBytes> parts;
    parts.push_back(countedList(spawnTable(0)));
    parts.push_back(countedList(spawnTable(3)));
    parts.push_back(countedList(spawnTable(2)));
    parts.push_back(countedList(spawnTable(1)));
    parts.push_back(countedList(standPoints(0, 8)));
    parts.push_back(countedList(standPoints(1, 8)));
    parts.push_back(countedList(standPoints(0, 4)));
    parts.push_back(countedList(standPoints(1, 4)));
    std::vector<FxSceneLight> lights;
    for (int side : {-1, 1})
        for (int end : {-1, 1}) {
            const float size = 1.0f;
            uint32_t bits;
            std::memcpy(&bits, &size, 4);
            lights.push_back({bits, 0, 1, {float(end) * 12000.0f, -4300.0f, float(side) * 13000.0f}});
        }
    parts.push_back(countedList(lights));
    PackBytes launch;
    putU32(launch, 1);
    const float quad[12] = {16000, 0, -4000, 18000, 0, -4000, 16000, 0, 4000, 18000, 0, 4000};
    for (float f : quad) putF32(launch, f);
    parts.push_back(launch);
    parts.push_back(countedList(bannerPoints(0)));
    parts.push_back(countedList(bannerPoints(1)));
    parts.push_back(countedList(bannerPoints(0)));
    PackBytes b;
    uint32_t at = 4 * FX_POINTS_WORDS;
    for (const PackBytes& p : parts) {
        putU32(b, at);
        at += uint32_t(p.size());
    }
    for (const PackBytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

// The lights the persons are lit by. Up is -y: the sun stands high over
// the far touch line (a point light with no fall-off), the open sky fills
// from above (the spot kind lights along the vertical), and a soft ambient
// keeps the shaded sides readable. The alternative lighting is the evening
// under floodlights: a whiter, nearer key light and a bluer ambient.
constexpr LightSet kDayLights = {
    0,
    {46, 46, 50},
    0,
    {{1, {-6000, -24000, -9000}, {78, 76, 70}}, {2, {0, 100, 0}, {26, 28, 32}}, {3, {210, 230, -120}, {80, 80, 80}}},
    {46, 46, 50},
    0,
    {{1, {-6000, -24000, -9000}, {78, 76, 70}}, {2, {0, 100, 0}, {26, 28, 32}}, {3, {210, 230, -150}, {80, 80, 80}}},
    {},
    {},
    100.0f,
    0.0f,
    0.25f,
    0.2f,
    2.5f,
    0.35f,
    0.7f,
};
constexpr LightSet kFloodLights = {
    0,
    {40, 42, 50},
    0,
    {{1, {4000, -16000, 7000}, {82, 82, 86}}, {2, {0, 100, 0}, {22, 24, 30}}, {3, {210, 230, -120}, {80, 80, 80}}},
    {40, 42, 50},
    0,
    {{1, {4000, -16000, 7000}, {82, 82, 86}}, {2, {0, 100, 0}, {22, 24, 30}}, {3, {210, 230, -150}, {80, 80, 80}}},
    {},
    {},
    100.0f,
    0.0f,
    0.25f,
    0.2f,
    2.5f,
    0.35f,
    0.7f,
};

// The settings offset table: settings, ordinary and alternative lighting.
// Rain falls in the rainy weather (1) and the pitch is wet in rain and snow (2).
PackBytes settings(uint32_t weather) {
    constexpr uint32_t kRain = 1;
    uint8_t rec[52] = {};
    rec[2] = weather == kRain ? 1 : 0;
    rec[3] = weather != 0 ? 1 : 0;
    rec[9] = 100;  // the sky follows the eye fully
    // The fireworks burst 3000 and more above their launch (word 12).
    constexpr int16_t kFireworkHeight = 3000;
    rec[12] = uint8_t(kFireworkHeight & 0xff);
    rec[13] = uint8_t(kFireworkHeight >> 8);
    for (int i = 40; i < 46; i++) rec[i] = 255;  // team colours as they are
    PackBytes b;
    const uint32_t settingsAt = FX_SETTINGS_TABLE_BYTES, lightAt = settingsAt + sizeof rec;
    putU32(b, settingsAt);
    putU32(b, lightAt);
    putU32(b, lightAt + uint32_t(sizeof(LightSet)));
    b.insert(b.end(), rec, rec + sizeof rec);
    putPod(b, kDayLights);
    putPod(b, kFloodLights);
    return b;
}

PackBytes sceneBlock(uint32_t weather) {
    return packReloc({standsSet(), {}, shadeMap(), scenePoints(), settings(weather)});
}

}  // namespace

void scenegenBuild(const std::function<void(uint32_t, const PackBytes&)>& put) {
    // The main file: the layer models, the scene block, the scene's textures.
    // The main file's scene block is the fine day's; a rainy or snowy group
    // carries its own after its tag in its file +10.
    put(SCENE_MAIN_FILE, stored({layers(), sceneBlock(0), textures(), boardsSet(), extraLayers(), boardTable()}));
    std::vector<uint32_t> ids;
    const PackBytes weatherFile[3] = {{}, sceneBlock(1), sceneBlock(2)};
    for (uint32_t s = 0; s < SCENE_STADIUMS; s++)
        for (uint32_t light = 0; light < 2; light++)
            for (uint32_t w = 0; w < 3; w++) {
                const uint32_t g = mtSceneGroupBase(s, light, w);
                for (uint32_t off : {0u, 1u, 4u, 5u, 9u}) ids.push_back(g + off);
                if (w == 0) ids.push_back(g + 10);
                else put(g + 10, stored({tag(g + 10), weatherFile[w]}));
                put(g + 8, scenecutsGroupFile());
            }
    for (uint32_t b = 0; b < 14; b++) ids.push_back(mtSceneBoardFile(b));
    for (uint32_t c = 0; c < 2; c++) ids.push_back(mtSceneColdFile(c));
    for (uint32_t row = 0; row < 4; row++)
        for (uint32_t col = 0; col < 5; col++) {
            const uint32_t id = mtSceneCrowdFile((row << 24) | (col << 16));
            if (id) ids.push_back(id);
        }
    for (uint32_t id : ids) put(id, stored({tag(id)}));
    put(SCENE_TEAM_TEX_FILE, teamTextures());
}
