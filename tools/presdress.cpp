// The walk-out's props and flag clip, row by row.
#include "presdress.h"

#include <cmath>

#include "render/animtrack.h"
#include "texwrite.h"
#include "runtime/propmodels.h"

namespace {

// Placement units are the pitch's (256 a metre); the game places a prop at
// a fifth of them, in the scene's units, x mirrored. The tunnel sits on the
// near touchline at the halfway line.
struct PropRow {
    PresMesh mesh;
    float x, z;     // on the ground
    float turn;     // about y, radians
    float height;   // scale y
};
constexpr float kTouchline = 8729.0f;
const PropRow kWalkOut[] = {
    {PRES_MESH_POST, -1200.0f, kTouchline + 500.0f, 0.0f, 1.0f},   // home post, left of the tunnel
    {PRES_MESH_POST, 1200.0f, kTouchline + 500.0f, 0.0f, 1.0f},    // away post, right of it
    {PRES_MESH_TABLE, 0.0f, kTouchline + 1100.0f, 0.0f, 1.0f},     // the officials' table behind
};
// Paper falls from the front of the stand behind the tunnel.
const float kPaperPoints[][3] = {
    {-4000.0f, -3000.0f, 10200.0f}, {-1500.0f, -3200.0f, 10300.0f}, {1500.0f, -3200.0f, 10300.0f}, {4000.0f, -3000.0f, 10200.0f},
};

// The raise: the post stands still, the cloth climbs it over two seconds
// and swings a little as it reaches the top. Heights in scene units (y up
// is negative).
struct FlagKey {
    float time;       // frames
    float clothY;     // cloth below the post's head
    float swing;      // cloth's turn about the post, radians
};
const FlagKey kFlagRaise[] = {
    {0.0f, -60.0f, 0.0f}, {90.0f, -480.0f, 0.15f}, {120.0f, -500.0f, -0.08f}, {150.0f, -500.0f, 0.0f},
};

// Prop meshes in metres as they stand: boxes {x0, y0, z0, x1, y1, z1} (y up
// is negative) and a colour.
struct BoxRow {
    float box[6];
    uint8_t rgb[3];
};
const BoxRow kPostBoxes[] = {
    {{-0.06f, -2.6f, -0.06f, 0.06f, 0, 0.06f}, {235, 235, 235}},    // the pole
    {{0.06f, -2.55f, -0.01f, 1.1f, -1.9f, 0.01f}, {200, 30, 40}},   // the flag at its head
    {{-0.3f, -0.12f, -0.3f, 0.3f, 0, 0.3f}, {90, 90, 90}},          // its foot
};
const BoxRow kTableBoxes[] = {
    {{-1.3f, -0.8f, -0.4f, 1.3f, -0.74f, 0.4f}, {30, 70, 150}},     // the cloth-covered top
    {{-1.25f, -0.74f, -0.38f, 1.25f, 0, -0.34f}, {25, 55, 120}},    // the cloth's front fall
    {{-1.25f, -0.74f, 0.3f, -1.18f, 0, 0.37f}, {80, 80, 80}},       // the back legs
    {{1.18f, -0.74f, 0.3f, 1.25f, 0, 0.37f}, {80, 80, 80}},
};

// The scene's units: a fifth of the pitch's 256 a metre. The presentation
// shades its decoration objects down to 0.390625 of the model's size: the
// meshes are written that much larger.
constexpr float kSceneMetre = 256.0f / 5.0f;
constexpr float kDecorModelScale = kSceneMetre / 0.390625f;

// A closed box of six faces, each facing out, lit by its own normal.
void boxPart(MdlwPart& p, const float b[6]) {
    const float lo[3] = {b[0] * kDecorModelScale, b[1] * kDecorModelScale, b[2] * kDecorModelScale};
    const float hi[3] = {b[3] * kDecorModelScale, b[4] * kDecorModelScale, b[5] * kDecorModelScale};
    for (int axis = 0; axis < 3; axis++)
        for (int side = 0; side < 2; side++) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const uint16_t at = uint16_t(p.vertices.size());
            for (int k = 0; k < 4; k++) {
                MdlwVertex x{};
                x.pos[axis] = side ? hi[axis] : lo[axis];
                x.pos[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
                x.pos[v] = (k >= 2) ? hi[v] : lo[v];
                x.normal[axis] = side ? 1.0f : -1.0f;
                x.weight[0] = 255;
                x.colour = 0xFFFFFFFFu;
                x.uv[0] = x.uv[1] = 0.5f;
                p.vertices.push_back(x);
            }
            // (u x v) is +axis: counter-clockwise seen from outside on the high side.
            if (side) p.triangles.insert(p.triangles.end(), {at, uint16_t(at + 1), uint16_t(at + 2), at, uint16_t(at + 2), uint16_t(at + 3)});
            else p.triangles.insert(p.triangles.end(), {at, uint16_t(at + 2), uint16_t(at + 1), at, uint16_t(at + 3), uint16_t(at + 2)});
        }
}

template <size_t N>
MdlwModel boxesModel(const BoxRow (&rows)[N]) {
    MdlwModel m;
    m.nodes.push_back(MdlwNode{{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
    m.textures = {PRES_PROP_TEXTURE};
    for (const BoxRow& r : rows) {
        MdlwMaterial mat{};
        mat.kind = MDLW_LIT;
        const uint8_t a[4] = {uint8_t(r.rgb[0] / 2), uint8_t(r.rgb[1] / 2), uint8_t(r.rgb[2] / 2), 255};
        const uint8_t d[4] = {r.rgb[0], r.rgb[1], r.rgb[2], 255};
        for (int i = 0; i < 4; i++) mat.colourA[i] = a[i], mat.colourB[i] = d[i];
        m.materials.push_back(mat);
        MdlwPart p;
        p.material = uint16_t(m.materials.size() - 1);
        boxPart(p, r.box);
        m.parts.push_back(p);
    }
    return m;
}

ClipwNodePose still() { return {}; }
ClipwNodePose cloth(const FlagKey& k) {
    ClipwNodePose p;
    p.rot[1] = std::sin(k.swing / 2);
    p.rot[3] = std::cos(k.swing / 2);
    p.pos[1] = k.clothY;
    return p;
}

}  // namespace

PropwBlock presWalkOutProps() {
    PropwBlock b;
    for (const PropRow& r : kWalkOut) {
        PropwPlacement p;
        p.mesh = r.mesh;
        p.pos = {r.x, 0.0f, r.z};
        p.angles = {0.0f, r.turn, 0.0f};
        p.scale = {1.0f, r.height, 1.0f};
        b.placements.push_back(p);
    }
    for (const auto& pt : kPaperPoints) b.points.push_back({pt[0], pt[1], pt[2]});
    return b;
}

MdlwModel presPropModel(PresMesh mesh) {
    return mesh == PRES_MESH_TABLE ? boxesModel(kTableBoxes) : boxesModel(kPostBoxes);
}

PackBytes presPropTexture() {
    constexpr int kSize = 8;
    TexwImage t;
    t.number = PRES_PROP_TEXTURE;
    t.width = t.height = kSize;
    t.format = TEXW_RGBA32;
    t.texels.assign(kSize * kSize, texwColour(255, 255, 255));
    return texwBuild(t);
}

ClipwNodeClip presFlagRaise() {
    ClipwNodeClip c;
    c.nodes = PRES_FLAG_NODES;
    for (const FlagKey& k : kFlagRaise) {
        if (k.time > 0.0f) c.endTimes.push_back(k.time);
        c.keys.push_back({still(), cloth(k)});
    }
    return c;
}

std::vector<std::string> presDressCheck(int* checks) {
    std::vector<std::string> out;
    int n = 0;
    const PackBytes props = propwBuild(presWalkOutProps());
    for (const std::string& p : propwCheck(props.data(), uint32_t(props.size()), PRES_MESHES)) out.push_back("walk-out props: " + p);
    // The game's own reader must see every placement and the point list.
    if (propBlockCount(props.data(), uint32_t(props.size())) != presWalkOutProps().placements.size() ||
        !propBlockPointList(props.data(), uint32_t(props.size())))
        out.push_back("walk-out props: the scene loader does not read the block whole");
    n++;
    // The clip must pose the flag's node list as the game's player checks it.
    for (int mesh = 0; mesh < PRES_MESHES; mesh++) {
        std::string error;
        if (mdlwBuild(presPropModel(PresMesh(mesh)), &error).empty())
            out.push_back("walk-out prop mesh " + std::to_string(mesh) + ": " + error);
    }
    n++;
    const PackBytes clip = clipwNodeBuild(presFlagRaise());
    AnimNode nodes[PRES_FLAG_NODES]{};
    nodes[0].flags = ANIM_NODE_ROOT;
    nodes[0].next = &nodes[1];
    nodes[1].parent = &nodes[0];
    if (clip.empty() || !animClipCheck(clip.data(), uint32_t(clip.size()), &nodes[0]))
        out.push_back("walk-out flag clip: does not fit the flag's two nodes");
    n++;
    if (checks) *checks = n;
    return out;
}
