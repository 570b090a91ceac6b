// The walk-out's props and flag clip, row by row.
#include "presdress.h"

#include <cmath>

#include "render/animtrack.h"
#include "runtime/propmodels.h"

namespace {

// Placement units: five to a scene unit (256 scene units a metre). The
// tunnel sits on the near touchline at the halfway line.
struct PropRow {
    PresMesh mesh;
    float x, z;     // on the ground
    float turn;     // about y, radians
    float height;   // scale y
};
constexpr float kTouchline = 8729.0f * 5.0f;
const PropRow kWalkOut[] = {
    {PRES_MESH_POST, -6000.0f, kTouchline + 2000.0f, 0.0f, 1.0f},   // home post, left of the tunnel
    {PRES_MESH_POST, 6000.0f, kTouchline + 2000.0f, 0.0f, 1.0f},    // away post, right of it
    {PRES_MESH_TABLE, 0.0f, kTouchline + 6000.0f, 1.5707964f, 0.8f},  // the officials' table behind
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
