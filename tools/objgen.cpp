#include "objgen.h"

#include <cstring>
#include <vector>

#include "mdlwrite.h"
#include "motionrig.h"
#include "objpack.h"
#include "runtime/appearance.h"
#include "runtime/light.h"
#include "texwrite.h"

namespace {

// A small model: nodes one unit apart (each a root) and one triangle.
PackBytes model(uint16_t nodes, uint32_t seed) {
    MdlwModel m = mdlwTriangleModel();
    for (uint16_t i = 0; i < nodes; i++) mdlwAddRoot(m, 0, float(i), float(seed % 7));
    return mdlwBuild(m);
}

// A person's body: the motions' skeleton at rest, each node where its
// joint stands (the skeleton builder takes the joints' places from the
// nodes and their chain from the parent list), one triangle.
PackBytes personModel() {
    MdlwModel m = mdlwTriangleModel();
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(rigRest(), pos, rot);
    for (int k = 0; k < RIG_JOINTS; k++) {
        const RigVec at = rigToEngine(pos[k]);
        // A hand's own x runs down the palm to the fingers, on both hands
        // alike (the points fixed to a hand lie along it).
        const float turn = (k == RIG_HAND_L || k == RIG_HAND_R) ? 1.5707963f : 0.0f;
        m.nodes.push_back(MdlwNode{{0, 0, turn}, {at[0], at[1], at[2]}});
        m.parents.push_back(rigJoints[k].parent < 0 ? 0xFFFF : uint16_t(rigJoints[k].parent));
    }
    return mdlwBuild(m);
}

// The levels of detail of a person: the body at each level.
PackBytes personPack(int levels) { return packReloc(std::vector<PackBytes>(size_t(levels), personModel())); }

PackBytes meshPack(int count, uint32_t seed) {
    std::vector<PackBytes> meshes;
    for (int i = 0; i < count; i++) meshes.push_back(model(uint16_t(2 + i), seed + uint32_t(i)));
    return packReloc(meshes);
}

PackBytes texture(uint32_t number, int w, int h, uint32_t seed) {
    std::vector<uint8_t> px(size_t(w) * size_t(h)), pal(1024);
    for (size_t i = 0; i < px.size(); i++) px[i] = uint8_t((i * 7 + seed) & 0xff);
    for (size_t i = 0; i < 256; i++) {
        pal[i * 4 + 0] = uint8_t(i);
        pal[i * 4 + 1] = uint8_t(255 - i);
        pal[i * 4 + 2] = uint8_t(seed * 31);
        pal[i * 4 + 3] = 128;  // opaque
    }
    return packTexture8(number, w, h, px, pal);
}

// The reference palette the appearance cache tints a drawn kit's colours
// from: each colour's range a shade ramp from three fifths of full up to
// white (the parts' shading), the skin entries a skin ramp, white elsewhere;
// alpha 128 (opaque) throughout.
constexpr uint8_t kRefShadeLow = 152;
const uint8_t kRefSkin[APP_REF_SKIN_COUNT][3] = {{150, 100, 75}, {170, 120, 90}, {190, 140, 105},
                                                  {205, 155, 120}, {220, 170, 135}, {235, 190, 160}};
PackBytes referencePalette() {
    TexwImage t;
    t.number = APP_TEX_REF_PALETTE;
    t.width = t.height = 16;
    t.format = TEXW_INDEX8;
    t.palette.assign(256, texwColour(255, 255, 255));
    for (const auto& range : appFaceRanges)
        for (uint32_t k = 0; k < range[1]; k++) {
            const uint32_t span = range[1] > 1 ? range[1] - 1u : 1u;
            const uint8_t level = uint8_t(kRefShadeLow + (255 - kRefShadeLow) * k / span);
            t.palette[range[0] + k] = texwColour(level, level, level);
        }
    for (uint32_t k = 0; k < APP_REF_SKIN_COUNT; k++)
        t.palette[APP_REF_SKIN_FIRST + k] = texwColour(kRefSkin[k][0], kRefSkin[k][1], kRefSkin[k][2]);
    for (uint32_t i = 0; i < 256; i++) t.texels.push_back(i);  // every entry shown once
    return texwBuild(t);
}

PackBytes lightSet(uint32_t kind, uint16_t level) {
    LightSet s{};
    s.kind = kind;
    for (int c = 0; c < 3; c++) s.ambient1[c] = s.ambient2[c] = level;
    s.lights1[0] = LightSetLight{1, {140, 720, -150}, {80, 85, 90}};
    s.lights2[0] = s.lights1[0];
    s.fogDistance = 100.0f;
    s.nearValue = 0.25f;
    s.nearDistance = 0.2f;
    s.farDistance = 2.5f;
    s.farValue = 0.35f;
    s.blobFactor = 0.7f;
    PackBytes b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

}  // namespace

void objgenBuild(const std::function<void(uint32_t, const PackBytes&)>& put, const uint32_t* modelFileIds,
                 int modelCount) {
    auto stored = [&put](uint32_t id, const PackBytes& raw) { put(id, packBlock(raw, 1)); };
    // Model files of the model table: persons of three levels of detail each.
    for (int row = 0; row < modelCount; row++) stored(modelFileIds[row], personPack(3));
    // Mesh table B; 0x10937 is the base body pair and its morph table (empty).
    stored(0x10010, meshPack(2, 200));
    stored(0x11148, meshPack(3, 210));
    stored(0x11149, meshPack(8, 220));
    stored(0x1114a, meshPack(4, 230));
    stored(0x10937, packReloc({model(4, 240), model(4, 241), PackBytes(4, 0)}));
    // Texture packs: two small textures each; the first also carries the
    // appearance cache's reference palette, registered with it at start.
    for (uint32_t id = 0x111c5; id <= 0x111d0; id++) {
        const uint32_t n = 6000 + (id - 0x111c5) * 16;
        std::vector<PackBytes> textures = {texture(n, 16, 16, id), texture(n + 1, 32, 16, id + 1)};
        if (id == 0x111c5) textures.push_back(referencePalette());
        stored(id, packReloc(textures));
    }
    // Body shape: plain rows, and one light table of a normal and a bright set.
    PackBodyShape s;
    s.heightRange = {155.0f, 205.0f};
    s.weightLimits = {45.0f, 75.0f, 60.0f, 100.0f};
    for (int r = 0; r < 8; r++) s.rows.insert(s.rows.end(), {1.0f + 0.02f * r, 1.0f, 1.0f + 0.02f * r});
    s.widthRange = {0.95f, 1.05f, 0.0f, 1.0f, 1.1f};
    for (int r = 0; r < 15; r++) {
        for (int e = 0; e < 17; e++) s.regionRows.push_back(0.94f + 0.008f * r);
        s.regionRows.push_back(0.5f);
    }
    for (int r = 0; r < 4; r++)
        for (int e = 0; e < 10; e++) s.buildRows.push_back(int8_t(r - 2));
    s.lightTables = {{lightSet(0, 15), lightSet(1, 30)}};
    stored(0x1114b, packBodyShape(s));
    for (uint32_t i = 0; i < 4; i++) stored(0x10373 + i, PackBytes(256, uint8_t(i)));
}
