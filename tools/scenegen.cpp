// Stadium scene files: relocatable blocks of boxes in pitch units.
#include "scenegen.h"

#include <cstring>
#include <vector>

#include "content3d.h"
#include "match/core/scene.h"
#include "mdlwrite.h"
#include "objpack.h"
#include "render/fxlayer.h"
#include "render/scenedata.h"
#include "render/stadiumbounds.h"
#include "runtime/light.h"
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

PackBytes tag(uint32_t fileId) {
    PackBytes b;
    putU32(b, SCENEGEN_TAG);
    putU32(b, fileId);
    return b;
}

PackBytes stored(const std::vector<PackBytes>& blocks) { return packBlock(packReloc(blocks), 1); }

// ---- camera-shot sequences

struct Shot {
    int32_t frames;
    float dist0, eye0[3], target0[3];
    float dist1, eye1[3], target1[3];
};

// One camera-cut list: the count, the offsets, then each cut: a spare word,
// its frames, the start and end screen distance, eye and target, a spare
// word and a command stream of only its end word.
PackBytes cutList(const std::vector<Shot>& shots) {
    constexpr uint32_t kCutBytes = 72;
    PackBytes b;
    putU32(b, uint32_t(shots.size()));
    const uint32_t first = 4 + 4 * uint32_t(shots.size());
    for (uint32_t i = 0; i < shots.size(); i++) putU32(b, first + i * kCutBytes);
    for (const Shot& s : shots) {
        putU32(b, 0);
        putU32(b, uint32_t(s.frames));
        putF32(b, s.dist0);
        for (float f : s.eye0) putF32(b, f);
        for (float f : s.target0) putF32(b, f);
        putF32(b, s.dist1);
        for (float f : s.eye1) putF32(b, f);
        for (float f : s.target1) putF32(b, f);
        putU32(b, 0);
        putU32(b, 0xff000001u);  // end of the command stream
    }
    return b;
}

// The stadium's presentation shots, each sequence a stored block of the
// group's +8 file: a sweep along the main stand, then a look down the pitch
// from behind each goal.
PackBytes camSequences() {
    const std::vector<Shot> sweep = {
        {240, 1430.0f, {-9000.0f, -3000.0f, -9000.0f}, {-3000.0f, -800.0f, 11000.0f},
         1430.0f, {9000.0f, -3000.0f, -9000.0f}, {3000.0f, -800.0f, 11000.0f}},
        {180, 1430.0f, {0.0f, -6000.0f, -12000.0f}, {0.0f, 0.0f, 0.0f},
         1800.0f, {0.0f, -2500.0f, -6000.0f}, {0.0f, 0.0f, 0.0f}},
    };
    const std::vector<Shot> ends = {
        {150, 1430.0f, {-16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
         1430.0f, {-15000.0f, -1500.0f, 2000.0f}, {0.0f, 0.0f, 0.0f}},
        {150, 1430.0f, {16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
         1430.0f, {15000.0f, -1500.0f, -2000.0f}, {0.0f, 0.0f, 0.0f}},
    };
    return packBlock(packReloc({packBlock(cutList(sweep), 1), packBlock(cutList(ends), 1)}), 1);
}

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
enum : int { kLayerPitch = 1, kLayerStands = 8, kLayerGoalPlus = 23, kLayerGoalMinus = 24 };

PackBytes layers() {
    std::vector<PackBytes> models(FX_LAYERS);
    models[kLayerPitch] = layerModel(c3dPitchModel());
    models[kLayerStands] = layerModel(c3dStandsModel());
    models[kLayerGoalPlus] = layerModel(c3dGoalModel(1.0f));
    models[kLayerGoalMinus] = layerModel(c3dGoalModel(-1.0f));
    return packReloc(models);
}

// The crowd: heads and shirts in rows on dark seats; the stand's frame: concrete.
PackBytes crowdTexture() {
    TexwImage t;
    t.number = C3D_TEX_CROWD;
    t.width = t.height = 64;
    t.format = TEXW_RGBA32;
    static const uint32_t kShirts[] = {texwColour(200, 30, 30), texwColour(30, 60, 200), texwColour(240, 240, 240),
                                       texwColour(240, 210, 40), texwColour(30, 150, 60), texwColour(20, 20, 20)};
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const uint32_t h = uint32_t(x / 4) * 2654435761u ^ uint32_t(y / 8) * 40503u;
            const int row = y % 8, seat = x % 4;
            uint32_t c = texwColour(50, 50, 58);
            if (seat < 3 && row >= 1 && row < 3) c = texwColour(225, 180, 140);  // faces
            else if (seat < 3 && row >= 3 && row < 7) c = kShirts[(h >> 7) % 6];
            t.texels.push_back(c);
        }
    return texwBuild(t);
}
PackBytes standTexture() {
    TexwImage t;
    t.number = C3D_TEX_STAND;
    t.width = t.height = 16;
    t.format = TEXW_RGBA32;
    for (int i = 0; i < 256; i++) t.texels.push_back(texwColour(uint8_t(150 + i % 7), uint8_t(150 + i % 7), 158));
    return texwBuild(t);
}

PackBytes textures() {
    std::vector<PackBytes> all = c3dPitchGoalTextures();
    all.push_back(crowdTexture());
    all.push_back(standTexture());
    return packReloc(all);
}

// ---- the scene block

template <typename T>
void putPod(PackBytes& b, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

// Collision set 0: four empty quad lists and the stadium's bounds, boards
// 1535 behind the goal lines and 1767 beyond the touch lines.
PackBytes collisionSet0() {
    PackBytes b;
    for (uint32_t w : {20u, 20u, 20u, 20u, 28u}) putU32(b, w);
    putU32(b, 24);
    putPod(b, int16_t(0));
    putPod(b, int16_t(0));
    putPod(b, FxBoundsRecord{1, -15000, -10496, 15000, 10496, 0, 0, 0, 0});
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
PackBytes settings() {
    uint8_t rec[52] = {};
    rec[9] = 100;  // the sky follows the eye fully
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

PackBytes sceneBlock() { return packReloc({collisionSet0(), {}, {}, {}, settings()}); }

}  // namespace

void scenegenBuild(const std::function<void(uint32_t, const PackBytes&)>& put) {
    // The main file: the layer models, the scene block, the scene's textures.
    put(SCENE_MAIN_FILE, stored({layers(), sceneBlock(), textures()}));
    std::vector<uint32_t> ids;
    for (uint32_t s = 0; s < SCENE_STADIUMS; s++)
        for (uint32_t light = 0; light < 2; light++)
            for (uint32_t w = 0; w < 3; w++) {
                const uint32_t g = mtSceneGroupBase(s, light, w);
                for (uint32_t off : {0u, 1u, 4u, 5u, 9u, 10u}) ids.push_back(g + off);
                put(g + 8, camSequences());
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
