#include "content3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "clipwrite.h"
#include "dataids.h"
#include "dressgen.h"
#include "motionrig.h"
#include "objpack.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "texwrite.h"

namespace {

constexpr float kPi = 3.14159265f;

// ---- ids --------------------------------------------------------------

constexpr uint32_t kIdBall = 0x12d00, kIdGoalPlus = 0x12d01, kIdGoalMinus = 0x12d02, kIdPitch = 0x12d03,
                   kIdStands = 0x12d04, kIdPersonTex = 0x12d10, kIdSceneTex = 0x12d11, kIdCamPaths = 0x12d20,
                   kIdCamAnims = 0x12d21;
constexpr uint32_t kIdHighlightClips = 0x10206;  // the highlight camera's file

// Texture numbers.
constexpr uint16_t kTexWear = 1050, kTexWearLast = 1055, kTexFace = C3D_TEX_PERSON_ATLAS, kTexKit = C3D_TEX_PERSON_KIT;
constexpr uint16_t kTexGrass = 9900, kTexLines = 9901, kTexBall = 9910, kTexGoal = 9920, kTexBreath = 9970;
constexpr uint16_t kTexStand = C3D_TEX_STAND;  // the stadium's own

// ---- geometry helpers -------------------------------------------------

using V3 = std::array<float, 3>;
V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 mul(const V3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 norm(const V3& a) {
    const float l = std::sqrt(dot(a, a));
    return l > 0 ? mul(a, 1.0f / l) : V3{0, -1, 0};
}

MdlwVertex vert(const V3& p, const V3& n, float u, float v, uint32_t colour = 0xFFFFFFFFu) {
    MdlwVertex x{};
    std::memcpy(x.pos, p.data(), 12);
    std::memcpy(x.normal, n.data(), 12);
    x.weight[0] = 255;
    x.colour = colour;
    x.uv[0] = u;
    x.uv[1] = v;
    return x;
}

// A triangle turned so that (b - a) x (c - a) points along `facing`.
void tri(MdlwPart& p, uint16_t a, uint16_t b, uint16_t c, const V3& facing) {
    V3 pa, pb, pc;
    std::memcpy(pa.data(), p.vertices[a].pos, 12);
    std::memcpy(pb.data(), p.vertices[b].pos, 12);
    std::memcpy(pc.data(), p.vertices[c].pos, 12);
    if (dot(cross(sub(pb, pa), sub(pc, pa)), facing) < 0) std::swap(b, c);
    p.triangles.insert(p.triangles.end(), {a, b, c});
}

// A flat quad p0 p1 p2 p3 (in order round it) facing `n`, texture rect uv.
void quad(MdlwPart& p, const V3 q[4], const V3& n, const float uv[4], uint32_t colour = 0xFFFFFFFFu) {
    const uint16_t at = uint16_t(p.vertices.size());
    const float us[4] = {uv[0], uv[2], uv[2], uv[0]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int i = 0; i < 4; i++) p.vertices.push_back(vert(q[i], n, us[i], vs[i], colour));
    tri(p, at, uint16_t(at + 1), uint16_t(at + 2), n);
    tri(p, at, uint16_t(at + 2), uint16_t(at + 3), n);
}

// A closed ellipsoid (centre c, radii r along x, y, z), outward faces.
void ellipsoid(MdlwPart& p, const V3& c, const V3& r, int slices, int stacks, const float uv[4]) {
    const uint16_t at = uint16_t(p.vertices.size());
    for (int s = 0; s <= stacks; s++)
        for (int i = 0; i <= slices; i++) {
            // The texture's middle column faces -z (a person's front); its
            // two edges meet behind, on one column of vertices given twice.
            const float ph = kPi * float(s) / float(stacks), th = 2 * kPi * (float(i) / float(slices) - 0.5f);
            const V3 d = {std::sin(ph) * std::sin(th), -std::cos(ph), -std::sin(ph) * std::cos(th)};
            const V3 pos = add(c, {d[0] * r[0], d[1] * r[1], d[2] * r[2]});
            const V3 n = norm({d[0] / r[0], d[1] / r[1], d[2] / r[2]});
            p.vertices.push_back(vert(pos, n, uv[0] + (uv[2] - uv[0]) * float(i) / float(slices),
                                      uv[1] + (uv[3] - uv[1]) * float(s) / float(stacks)));
        }
    for (int s = 0; s < stacks; s++)
        for (int i = 0; i < slices; i++) {
            const uint16_t a = uint16_t(at + s * (slices + 1) + i), b = uint16_t(a + 1),
                           d = uint16_t(a + slices + 1), e = uint16_t(d + 1);
            V3 pa;
            std::memcpy(pa.data(), p.vertices[a].pos, 12);
            V3 pe;
            std::memcpy(pe.data(), p.vertices[e].pos, 12);
            const V3 out = sub(mul(add(pa, pe), 0.5f), c);
            if (s > 0) tri(p, a, b, e, out);
            if (s < stacks - 1) tri(p, a, e, d, out);
        }
}

// A capped tube from a to b of elliptic section (ra, rb at each end).
struct TubeEnds {
    float ra0, rb0, ra1, rb1;
};
void tube(MdlwPart& p, const V3& a, const V3& b, const TubeEnds& r, int sides, int rings, const float uv[4],
          uint8_t boneA = 0, uint8_t boneB = 0, bool blend = false) {
    const V3 d = norm(sub(b, a));
    const V3 helper = std::fabs(d[2]) > 0.9f ? V3{0, 1, 0} : V3{0, 0, 1};
    const V3 s1 = norm(cross(helper, d)), s2 = cross(d, s1);
    auto weigh = [&](MdlwVertex& v, float t) {
        const float wb = blend ? std::fmax(0.0f, (t - 0.6f) / 0.4f) * 127.0f : 0.0f;
        v.bone[0] = boneA;
        v.bone[1] = boneB;
        v.weight[1] = uint8_t(std::lround(wb));
        v.weight[0] = uint8_t(255 - v.weight[1]);
    };
    const uint16_t at = uint16_t(p.vertices.size());
    for (int k = 0; k <= rings; k++) {
        const float t = float(k) / float(rings);
        const V3 c = add(a, mul(sub(b, a), t));
        const float ra = r.ra0 + (r.ra1 - r.ra0) * t, rb = r.rb0 + (r.rb1 - r.rb0) * t;
        for (int i = 0; i <= sides; i++) {
            const float th = 2 * kPi * float(i) / float(sides);
            const V3 pos = add(c, add(mul(s1, ra * std::cos(th)), mul(s2, rb * std::sin(th))));
            const V3 n = norm(add(mul(s1, std::cos(th) / ra), mul(s2, std::sin(th) / rb)));
            MdlwVertex v = vert(pos, n, uv[0] + (uv[2] - uv[0]) * float(i) / float(sides), uv[1] + (uv[3] - uv[1]) * t);
            weigh(v, t);
            p.vertices.push_back(v);
        }
    }
    for (int k = 0; k < rings; k++)
        for (int i = 0; i < sides; i++) {
            const uint16_t q0 = uint16_t(at + k * (sides + 1) + i), q1 = uint16_t(q0 + 1),
                           q2 = uint16_t(q0 + sides + 1), q3 = uint16_t(q2 + 1);
            p.triangles.insert(p.triangles.end(), {q0, q1, q2, q1, q3, q2});
        }
    // Caps: each a fan written as a list round its centre.
    for (int end = 0; end < 2; end++) {
        const V3 c = end ? b : a;
        const V3 n = end ? d : mul(d, -1.0f);
        const uint16_t centre = uint16_t(p.vertices.size());
        MdlwVertex v = vert(c, n, (uv[0] + uv[2]) * 0.5f, end ? uv[3] : uv[1]);
        weigh(v, float(end));
        p.vertices.push_back(v);
        const uint16_t ring = uint16_t(at + end * rings * (sides + 1));
        for (int i = 0; i < sides; i++) {
            const uint16_t r0 = uint16_t(ring + i), r1 = uint16_t(ring + i + 1);
            if (end) p.triangles.insert(p.triangles.end(), {centre, r0, r1});
            else p.triangles.insert(p.triangles.end(), {centre, r1, r0});
        }
    }
}

MdlwMaterial material(uint8_t kind, uint8_t r, uint8_t g, uint8_t b, float exponent = 0) {
    MdlwMaterial m{};
    m.kind = kind;
    const uint8_t a[4] = {uint8_t(r / 2), uint8_t(g / 2), uint8_t(b / 2), 255}, d[4] = {r, g, b, 255};
    std::memcpy(m.colourA, a, 4);
    std::memcpy(m.colourB, d, 4);
    m.colourC[0] = m.colourC[1] = m.colourC[2] = kind == MDLW_SPECULAR ? 255 : 0;
    m.exponent = exponent;
    return m;
}

// One rigid node at the origin.
void rigidNode(MdlwModel& m) {
    m.nodes.push_back(MdlwNode{{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
}

// ---- persons ----------------------------------------------------------

// Person texture regions (u0, v0, u1, v1): the atlas (4000) holds the head,
// the skin, the shorts and the socks, the kit (4010) the shirt and sleeves,
// as the dressing paints them; the wear texture the boots.
const float* const kUvHead = DRESS_UV_HEAD;
const float* const kUvSkin = DRESS_UV_SKIN;
const float* const kUvShirt = DRESS_UV_SHIRT;
const float* const kUvYoke = DRESS_UV_YOKE;
const float* const kUvSleeve = DRESS_UV_SLEEVE;
const float* const kUvShorts = DRESS_UV_SHORTS;
const float* const kUvSocks = DRESS_UV_SOCKS;
constexpr float kUvBoot[4] = {0.0f, 0.0f, 1.0f, 1.0f};

enum PersonPart { PP_SKIN, PP_KIT, PP_WEAR, PP_PARTS };  // texture index = part (1050, 4000, 4010 sorted below)
constexpr uint16_t kPartTexture[PP_PARTS] = {1, 2, 0};  // into {1050, 4000, 4010}
constexpr uint16_t kPartMaterial[PP_PARTS] = {1, 0, 0};

// A limb or trunk piece: owned by joint `from`, running to joint `to` (or
// by `reach` from `from` when to is -1), blended into `to` at its end.
struct Segment {
    int from, to;
    V3 reach;
    TubeEnds r;  // rig units (460 the stature of 1.8 m), across (x) and deep (z)
    PersonPart part;
    const float* uv;
    bool blend;
    float t0 = 0, t1 = 1;  // the stretch of from..to it covers
};
const Segment kSegments[] = {
    {RIG_PELVIS, RIG_SPINE, {}, {31, 27, 29, 26}, PP_SKIN, kUvShorts, true},
    {RIG_SPINE, RIG_CHEST, {}, {29, 26, 38, 28}, PP_KIT, kUvShirt, true},
    // The shoulders slope in to the collar; the neck above it is skin.
    {RIG_CHEST, RIG_NECK, {}, {38, 28, 22, 18}, PP_KIT, kUvYoke, false, 0, 0.6f},
    {RIG_CHEST, RIG_NECK, {}, {13, 12, 12, 11}, PP_SKIN, kUvSkin, true, 0.6f, 1},
    {RIG_NECK, RIG_HEAD, {}, {12, 11, 12, 11}, PP_SKIN, kUvSkin, true},
    {RIG_HIP_L, RIG_KNEE_L, {}, {24, 24, 21, 21}, PP_SKIN, kUvShorts, false, 0, 0.5f},
    {RIG_HIP_R, RIG_KNEE_R, {}, {24, 24, 21, 21}, PP_SKIN, kUvShorts, false, 0, 0.5f},
    {RIG_HIP_L, RIG_KNEE_L, {}, {20, 20, 15, 15}, PP_SKIN, kUvSkin, true, 0.5f, 1},
    {RIG_HIP_R, RIG_KNEE_R, {}, {20, 20, 15, 15}, PP_SKIN, kUvSkin, true, 0.5f, 1},
    {RIG_KNEE_L, RIG_FOOT_L, {}, {15, 16, 11, 11}, PP_SKIN, kUvSocks, true},
    {RIG_KNEE_R, RIG_FOOT_R, {}, {15, 16, 11, 11}, PP_SKIN, kUvSocks, true},
    {RIG_FOOT_L, -1, {0, 2, -36}, {8, 8, 9, 6}, PP_WEAR, kUvBoot, false},
    {RIG_FOOT_R, -1, {0, 2, -36}, {8, 8, 9, 6}, PP_WEAR, kUvBoot, false},
    {RIG_SHOULDER_L, RIG_ELBOW_L, {}, {15, 15, 12, 12}, PP_KIT, kUvSleeve, true},
    {RIG_SHOULDER_R, RIG_ELBOW_R, {}, {15, 15, 12, 12}, PP_KIT, kUvSleeve, true},
    {RIG_ELBOW_L, RIG_HAND_L, {}, {12, 12, 9, 9}, PP_SKIN, kUvSkin, true},
    {RIG_ELBOW_R, RIG_HAND_R, {}, {12, 12, 9, 9}, PP_SKIN, kUvSkin, true},
};

// Levels of detail: tube sides and rings, head slices and stacks.
struct Detail {
    int sides, rings, slices, stacks;
};
constexpr Detail kDetails[3] = {{8, 1, 12, 7}, {6, 1, 8, 5}, {4, 1, 6, 4}};

// Person families of the model table: a build (girth) and hand size.
struct Family {
    int firstRow, rows;
    float girth, hands;
    const char* name;
};
const Family kFamilies[] = {
    {0, 100, 1.0f, 1.0f, "player"},
    {100, 10, 1.06f, 1.35f, "keeper or official"},
};
// Builds of the player rows, in turn.
constexpr float kBuilds[5] = {0.94f, 1.0f, 1.04f, 0.97f, 1.08f};

PackBytes personModel(const Family& fam, float build, const Detail& det) {
    MdlwModel m;
    m.format = MDLW_SKINNED_LIT;
    m.bonesPerVertex = 2;
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(rigRest(), pos, rot);
    const RigVec head = rigHeadCentre(pos, rot);
    for (int k = 0; k < RIG_JOINTS; k++) {
        const RigVec at = rigToEngine(pos[k]);
        // A hand's own x runs down the palm to the fingers (the points fixed
        // to a hand lie along it).
        const float turn = (k == RIG_HAND_L || k == RIG_HAND_R) ? 1.5707963f : 0.0f;
        m.nodes.push_back(MdlwNode{{0, 0, turn}, {at[0], at[1], at[2]}});
        m.parents.push_back(rigJoints[k].parent < 0 ? 0xFFFF : uint16_t(rigJoints[k].parent));
    }
    m.materials = {material(MDLW_LIT, 255, 255, 255), material(MDLW_LIT, 250, 240, 235)};
    m.textures = {kTexWear, kTexFace, kTexKit};
    MdlwPart parts[PP_PARTS];
    for (int p = 0; p < PP_PARTS; p++) {
        parts[p].material = kPartMaterial[p];
        parts[p].texture = kPartTexture[p];
        for (int k = 0; k < RIG_JOINTS; k++) parts[p].palette.push_back(uint8_t(k));
    }
    const float g = fam.girth * build;
    for (const Segment& s : kSegments) {
        const TubeEnds r = {s.r.ra0 * g, s.r.rb0 * g, s.r.ra1 * g, s.r.rb1 * g};
        // The neck runs up to the head's centre, not down to the joint it turns on.
        const V3 from = pos[s.from], to = s.to == RIG_HEAD ? V3(head) : s.to >= 0 ? V3(pos[s.to]) : add(from, s.reach);
        V3 a = add(from, mul(sub(to, from), s.t0)), b = add(from, mul(sub(to, from), s.t1));
        if (s.part == PP_WEAR) {  // boots: the soles on the ground
            a[1] = -r.rb0;
            b[1] = -r.rb1;
        }
        tube(parts[s.part], a, b, r, det.sides, det.rings, s.uv, uint8_t(s.from),
             uint8_t(s.to >= 0 ? s.to : s.from), s.blend);
    }
    // Head (its crown at the rig's stature) and hands.
    const float headR = (RIG_STATURE + head[1]);
    MdlwPart& skin = parts[PP_SKIN];
    size_t from = skin.vertices.size();
    ellipsoid(skin, head, {24, headR, 26}, det.slices, det.stacks, kUvHead);
    for (size_t i = from; i < skin.vertices.size(); i++) skin.vertices[i].bone[0] = skin.vertices[i].bone[1] = RIG_HEAD;
    for (int hand : {RIG_HAND_L, RIG_HAND_R}) {
        from = skin.vertices.size();
        const float h = 9.0f * fam.hands;
        ellipsoid(skin, add(pos[hand], {0, h * 0.8f, 0}), {h * 0.6f, h * 1.2f, h}, det.slices / 2, det.stacks / 2 + 1,
                  kUvSkin);
        for (size_t i = from; i < skin.vertices.size(); i++)
            skin.vertices[i].bone[0] = skin.vertices[i].bone[1] = uint8_t(hand);
    }
    // Into the engine's skeleton space: a half turn about the vertical and
    // 8/5 the length (a rotation: the faces keep their turn).
    for (MdlwPart& p : parts) {
        for (MdlwVertex& v : p.vertices) {
            const RigVec e = rigToEngine({v.pos[0], v.pos[1], v.pos[2]});
            std::memcpy(v.pos, e.data(), 12);
            v.normal[0] = -v.normal[0];
            v.normal[2] = -v.normal[2];
            // The engine poses the body's nodes at 1/8 of the file's size,
            // and the bone palette shortens the normals with them; stored
            // 8 long they reach the lighting unit long, as it needs (at 1/8
            // the sun and sky would add an eighth of their light).
            for (float& c : v.normal) c /= OBJ_BODY_NODE_SCALE;
        }
        m.parts.push_back(p);
    }
    return mdlwBuild(m);
}

// ---- ball, goals, pitch, stands ---------------------------------------

PackBytes ballModel() {
    MdlwModel m;
    rigidNode(m);
    m.materials = {material(MDLW_SPECULAR, 255, 255, 255, 16.0f)};
    m.textures = {kTexBall};
    m.boundKind = MDLW_SPHERE;
    m.sphere[3] = C3D_BALL_R;
    m.culling = 1;
    MdlwPart p;
    const float whole[4] = {0, 0, 1, 1};
    ellipsoid(p, {0, 0, 0}, {C3D_BALL_R, C3D_BALL_R, C3D_BALL_R}, 16, 10, whole);
    m.parts.push_back(p);
    return mdlwBuild(m);
}

constexpr float kPostR = 15.0f;  // 12 cm posts
constexpr float kGoalDepth = 512.0f;
// A goal at the end `side` (+1 or -1): posts, bar, and the stanchions
// behind (bent back from the posts' tops to the ground, a ground bar).
MdlwModel goalMdlw(float side) {
    MdlwModel m;
    rigidNode(m);
    m.materials = {material(MDLW_LIT, 255, 255, 255)};
    m.textures = {kTexGoal};
    m.culling = 1;
    MdlwPart p;
    const float uv[4] = {0, 0, 1, 1};
    const float x = side * (C3D_GOAL_LINE_X + kPostR), top = C3D_BAR_UNDERSIDE_Y - kPostR;
    const float zPost = C3D_MOUTH_Z + kPostR, back = side * (C3D_GOAL_LINE_X + kGoalDepth);
    const TubeEnds post = {kPostR, kPostR, kPostR, kPostR}, thin = {6, 6, 6, 6};
    for (float z : {-zPost, zPost}) {
        tube(p, {x, 0, z}, {x, top - kPostR, z}, post, 8, 1, uv);
        tube(p, {x, top, z}, {x + side * 160, top, z}, thin, 6, 1, uv);           // stanchion back
        tube(p, {x + side * 160, top, z}, {back, -6, z}, thin, 6, 1, uv);          // and down
        tube(p, {x, -8, z}, {back, -8, z}, thin, 6, 1, uv);                         // ground frame
    }
    tube(p, {x, top, -zPost - kPostR}, {x, top, zPost + kPostR}, post, 8, 1, uv);
    tube(p, {back, -8, -zPost}, {back, -8, zPost}, thin, 6, 1, uv);
    m.parts.push_back(p);
    return m;
}

// Pitch: mown bands across its length, then the markings a little above.
constexpr int kStripes = 18;
constexpr float kLineLift = -2.0f;
const V3 kUp = {0, -1, 0};

// Long faces are cut into pieces: a renderer that lights and fogs by the
// vertex would otherwise give a whole line or stripe one far corner's look.
constexpr float kMaxPiece = 1100.0f;

void lineQuad(MdlwPart& p, float x0, float z0, float x1, float z1) {
    const V3 a = {x0, kLineLift, z0}, b = {x1, kLineLift, z1};
    const V3 across = mul(norm(cross(kUp, sub(b, a))), C3D_LINE_W * 0.5f);
    const int pieces = std::max(1, int(std::ceil(std::sqrt(dot(sub(b, a), sub(b, a))) / kMaxPiece)));
    const float uv[4] = {0, 0, 1, 1};
    for (int i = 0; i < pieces; i++) {
        const V3 s0 = add(a, mul(sub(b, a), float(i) / float(pieces)));
        const V3 s1 = add(a, mul(sub(b, a), float(i + 1) / float(pieces)));
        const V3 q[4] = {sub(s0, across), add(s0, across), add(s1, across), sub(s1, across)};
        quad(p, q, kUp, uv);
    }
}
// An arc of the markings about (cx, cz) from angle a0 to a1 (radians, from +x
// towards +z), in `steps` pieces.
void lineArc(MdlwPart& p, float cx, float cz, float r, float a0, float a1, int steps) {
    for (int i = 0; i < steps; i++) {
        const float t0 = a0 + (a1 - a0) * float(i) / float(steps), t1 = a0 + (a1 - a0) * float(i + 1) / float(steps);
        lineQuad(p, cx + r * std::cos(t0), cz + r * std::sin(t0), cx + r * std::cos(t1), cz + r * std::sin(t1));
    }
}
void spot(MdlwPart& p, float cx, float cz) {
    const uint16_t c = uint16_t(p.vertices.size());
    p.vertices.push_back(vert({cx, kLineLift, cz}, kUp, 0.5f, 0.5f));
    for (int i = 0; i < 8; i++) {
        const float a = 2 * kPi * float(i) / 8.0f;
        p.vertices.push_back(vert({cx + 40 * std::cos(a), kLineLift, cz + 40 * std::sin(a)}, kUp, 0.5f, 0.5f));
    }
    for (int i = 0; i < 8; i++) tri(p, c, uint16_t(c + 1 + i), uint16_t(c + 1 + (i + 1) % 8), kUp);
}

MdlwModel pitchMdlw() {
    MdlwModel m;
    rigidNode(m);
    m.materials = {material(MDLW_LIT, 150, 215, 120), material(MDLW_LIT, 120, 185, 95), material(MDLW_LIT, 255, 255, 255)};
    m.textures = {kTexGrass, kTexLines};
    m.culling = 1;
    MdlwPart light, dark, lines;
    light.material = 0;
    dark.material = 1;
    const int rows = int(std::ceil(2 * C3D_GROUND_Z / kMaxPiece));
    for (int s = 0; s < kStripes; s++) {
        const float x0 = -C3D_GROUND_X + 2 * C3D_GROUND_X * float(s) / kStripes;
        const float x1 = -C3D_GROUND_X + 2 * C3D_GROUND_X * float(s + 1) / kStripes;
        for (int r = 0; r < rows; r++) {
            const float z0 = -C3D_GROUND_Z + 2 * C3D_GROUND_Z * float(r) / float(rows);
            const float z1 = -C3D_GROUND_Z + 2 * C3D_GROUND_Z * float(r + 1) / float(rows);
            const V3 q[4] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
            const float uv[4] = {x0 / 512.0f, z0 / 512.0f, x1 / 512.0f, z1 / 512.0f};
            quad(s & 1 ? dark : light, q, kUp, uv);
        }
    }
    lines.material = 2;
    lines.texture = 1;
    const float gx = C3D_GOAL_LINE_X, tz = C3D_TOUCH_Z;
    lineQuad(lines, -gx, -tz, gx, -tz);  // touch lines
    lineQuad(lines, -gx, tz, gx, tz);
    lineQuad(lines, 0, -tz, 0, tz);  // halfway
    lineArc(lines, 0, 0, C3D_CIRCLE_R, 0, 2 * kPi, 40);
    spot(lines, 0, 0);
    for (float e : {-1.0f, 1.0f}) {
        lineQuad(lines, e * gx, -tz, e * gx, tz);  // goal line
        const float pa = e * C3D_PENALTY_AREA_X, ga = e * (gx - C3D_GOAL_AREA_DEPTH);
        lineQuad(lines, pa, -C3D_PENALTY_AREA_Z, pa, C3D_PENALTY_AREA_Z);
        lineQuad(lines, pa, -C3D_PENALTY_AREA_Z, e * gx, -C3D_PENALTY_AREA_Z);
        lineQuad(lines, pa, C3D_PENALTY_AREA_Z, e * gx, C3D_PENALTY_AREA_Z);
        lineQuad(lines, ga, -C3D_GOAL_AREA_Z, ga, C3D_GOAL_AREA_Z);
        lineQuad(lines, ga, -C3D_GOAL_AREA_Z, e * gx, -C3D_GOAL_AREA_Z);
        lineQuad(lines, ga, C3D_GOAL_AREA_Z, e * gx, C3D_GOAL_AREA_Z);
        spot(lines, e * C3D_PENALTY_SPOT_X, 0);
        // The arc outside the area: where the circle about the spot passes it.
        const float reach = std::acos((C3D_PENALTY_SPOT_X - C3D_PENALTY_AREA_X) / C3D_CIRCLE_R);
        const float mid = e > 0 ? kPi : 0.0f;
        lineArc(lines, e * C3D_PENALTY_SPOT_X, 0, C3D_CIRCLE_R, mid - reach, mid + reach, 12);
        for (float s : {-1.0f, 1.0f}) {  // corner arcs, inside the pitch
            const float base = std::atan2(-s, -e);
            lineArc(lines, e * gx, s * tz, C3D_CORNER_R, base - kPi / 4, base + kPi / 4, 4);
        }
    }
    m.parts = {light, dark, lines};
    return m;
}

// Stands: each side a run of sections, each a cluster: a low front wall,
// the raked seating, a back wall, a roof; all faces turned to the pitch.
struct Stand {
    int axis;          // 0: along x (sides), 1: along z (ends)
    float facing;      // the pitch lies towards -facing along the other axis
    float from, to;    // extent along the axis
    float front, back; // distance from the centre line at the foot and top of the rake
    float rise, roof;  // height of the rake's top and of the roof (y up negative)
    int sections;
    uint8_t crowd[4];  // each section's crowd texture (0..7 from 10536)
};
// The ends are the two teams' own (textures 0 and 1 take the first team's
// colours, 2 and 3 the second's, both at their teams' strongest); the sides
// mix the first team's with the neutral crowd (textures 4 to 7).
const Stand kStands[] = {  // in C3dStand order
    {0, 1, -14000, 14000, 10600, 15600, -3000, -4000, 4, {4, 5, 6, 7}},   // main stand (its camera under the roof)
    {0, -1, -14000, 14000, 10600, 15400, -2600, -3100, 4, {6, 7, 4, 5}},  // opposite
    {1, 1, -9000, 9000, 15300, 19200, -2200, -2700, 3, {0, 1, 0, 0}},     // ends
    {1, -1, -9000, 9000, 15300, 19200, -2200, -2700, 3, {2, 3, 2, 0}},
};
constexpr float kFrontWall = -150.0f;

// The stands of the mask (bit k: kStands[k]) as one model.
MdlwModel standsMdlw(unsigned mask = 0xF) {
    MdlwModel m;
    rigidNode(m);
    m.format = MDLW_UNLIT;
    m.materials = {material(MDLW_UNLIT_KIND, 255, 255, 255)};
    m.textures = {kTexStand};  // then the crowd's, ascending
    for (int i = 0; i < C3D_CROWD_TEXTURES; i++) m.textures.push_back(uint16_t(C3D_TEX_CROWD_FIRST + i));
    m.culling = 1;
    for (unsigned n = 0; n < std::size(kStands); n++) {
        if (!(mask >> n & 1)) continue;
        const Stand& s = kStands[n];
        // world point from (along, out, y): out is the distance from the centre line
        auto at = [&s](float along, float out, float y) -> V3 {
            return s.axis == 0 ? V3{along, y, s.facing * out} : V3{s.facing * out, y, along};
        };
        const V3 inward = s.axis == 0 ? V3{0, 0, -s.facing} : V3{-s.facing, 0, 0};
        for (int k = 0; k < s.sections; k++) {
            const float a0 = s.from + (s.to - s.from) * float(k) / float(s.sections);
            const float a1 = s.from + (s.to - s.from) * float(k + 1) / float(s.sections);
            MdlwPart seats, frame;
            seats.texture = 1 + s.crowd[k];
            frame.texture = 0;
            seats.cullBox = frame.cullBox = true;
            const float rows = (s.back - s.front) / 400.0f;
            const V3 rake[4] = {at(a0, s.front, kFrontWall), at(a1, s.front, kFrontWall), at(a1, s.back, s.rise),
                                at(a0, s.back, s.rise)};
            const V3 rakeN = norm(cross(sub(rake[1], rake[0]), sub(rake[3], rake[0])));
            const V3 seatN = dot(rakeN, inward) + dot(rakeN, kUp) > 0 ? rakeN : mul(rakeN, -1);
            const float seatUv[4] = {0, 0, (a1 - a0) / 1000.0f, rows};
            quad(seats, rake, seatN, seatUv);
            const uint32_t grey = 0xFFA0A0A8u, dim = 0xFF606068u;
            const float wallUv[4] = {0, 0, (a1 - a0) / 1000.0f, 1};
            const V3 wall[4] = {at(a0, s.front, 0), at(a1, s.front, 0), at(a1, s.front, kFrontWall), at(a0, s.front, kFrontWall)};
            quad(frame, wall, inward, wallUv, grey);
            const V3 backWall[4] = {at(a0, s.back, s.rise), at(a1, s.back, s.rise), at(a1, s.back, s.roof),
                                    at(a0, s.back, s.roof)};
            quad(frame, backWall, inward, wallUv, dim);
            const float eave = s.front + (s.back - s.front) * 0.35f;
            const V3 roof[4] = {at(a0, eave, s.roof), at(a1, eave, s.roof), at(a1, s.back, s.roof), at(a0, s.back, s.roof)};
            quad(frame, roof, {0, 1, 0}, wallUv, dim);  // underside, seen from the pitch
            quad(frame, roof, kUp, wallUv, grey);      // top, seen from above
            m.parts.push_back(seats);
            m.parts.push_back(frame);
        }
    }
    return m;
}

// The advertising boards: a run of panels along each touch line and behind
// each goal line, on the boards' collision quads, facing the pitch. Panel k
// of a run shows board k mod C3D_BOARDS (texture 10300 + that, which the
// scene set-up swaps for the board's own advert texture); the backs are the
// stand's grey.
constexpr float kBoardPanel = 1400.0f, kBoardHeight = 240.0f;
MdlwModel boardsMdlw() {
    MdlwModel m;
    rigidNode(m);
    m.format = MDLW_UNLIT;
    m.materials = {material(MDLW_UNLIT_KIND, 255, 255, 255)};
    m.textures = {kTexStand};
    for (int b = 0; b < C3D_BOARDS; b++) m.textures.push_back(uint16_t(C3D_TEX_BOARD_FIRST + b));
    m.culling = 1;
    std::vector<MdlwPart> faces(C3D_BOARDS);
    for (int b = 0; b < C3D_BOARDS; b++) faces[size_t(b)].texture = uint16_t(1 + b);
    MdlwPart backs;
    backs.texture = 0;
    // Each run: its fixed coordinate, its axis (0: along x) and its extent.
    const struct {
        int axis;
        float at, from, to;
    } kRuns[] = {{0, C3D_BOARDS_Z, -14000, 14000},
                 {0, -C3D_BOARDS_Z, -14000, 14000},
                 {1, C3D_BOARDS_X, -9100, 9100},
                 {1, -C3D_BOARDS_X, -9100, 9100}};
    for (const auto& r : kRuns) {
        const int panels = int((r.to - r.from) / kBoardPanel);
        const float sign = r.at > 0 ? 1.0f : -1.0f;
        const V3 inward = r.axis == 0 ? V3{0, 0, -sign} : V3{-sign, 0, 0};
        auto at = [&r](float along, float y) -> V3 { return r.axis == 0 ? V3{along, y, r.at} : V3{r.at, y, along}; };
        for (int k = 0; k < panels; k++) {
            const float a0 = r.from + kBoardPanel * float(k), a1 = a0 + kBoardPanel;
            // Read left to right from the pitch: the far end of the run first when it faces the other way.
            const bool flip = r.axis == 0 ? sign < 0 : sign > 0;
            const V3 q[4] = {at(flip ? a1 : a0, -kBoardHeight), at(flip ? a0 : a1, -kBoardHeight),
                             at(flip ? a0 : a1, 0), at(flip ? a1 : a0, 0)};
            // u runs from q[1] to q[0]: the layers' mirror turns the panel round once more.
            const float uv[4] = {1, 0, 0, 1};
            quad(faces[size_t(k % C3D_BOARDS)], q, inward, uv);
            const float backUv[4] = {0, 0, 1, 0.2f};
            quad(backs, q, mul(inward, -1), backUv, 0xFF808088u);
        }
    }
    for (MdlwPart& f : faces) f.cullBox = true;
    backs.cullBox = true;
    m.parts = faces;
    m.parts.push_back(backs);
    return m;
}

PackBytes goalModel(float side) { return mdlwBuild(goalMdlw(side)); }
PackBytes pitchModel() { return mdlwBuild(pitchMdlw()); }
PackBytes standsModel() { return mdlwBuild(standsMdlw()); }

// ---- textures ---------------------------------------------------------

TexwImage image(uint16_t number, int w, int h, uint8_t format) {
    TexwImage t;
    t.number = number;
    t.width = w;
    t.height = h;
    t.format = format;
    return t;
}

// Deterministic noise from a texel's place.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

PackBytes grassTexture() {
    TexwImage t = image(kTexGrass, 64, 64, TEXW_INDEX8);
    for (int i = 0; i < 256; i++)
        t.palette.push_back(texwColour(uint8_t(40 + i / 8), uint8_t(110 + i / 3), uint8_t(30 + i / 10)));
    for (int i = 0; i < 64 * 64; i++) t.texels.push_back(96 + hash(uint32_t(i)) % 96);
    return texwBuild(t);
}

PackBytes plainTexture(uint16_t number, uint32_t colour, int size) {
    TexwImage t = image(number, size, size, TEXW_RGBA32);
    t.texels.assign(size_t(size) * size_t(size), colour);
    return texwBuild(t);
}

// The ball: the classic panels, twelve black pentagons among white
// hexagons with grey seams, on the sphere as the ball's model wraps it.
PackBytes ballTexture() {
    constexpr int kW = 128, kH = 64;
    TexwImage t = image(kTexBall, kW, kH, TEXW_INDEX4);
    t.palette = {texwColour(245, 245, 245), texwColour(25, 25, 32), texwColour(150, 150, 155)};
    // The pentagons sit at the icosahedron's corners, the hexagons at its faces' middles.
    const float g = 1.6180340f, h = 1 / g;
    std::vector<V3> pent, hex;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            pent.insert(pent.end(), {norm({0, a, b * g}), norm({a, b * g, 0}), norm({a * g, 0, b})});
            hex.insert(hex.end(), {norm({0, a * h, b * g}), norm({a * h, b * g, 0}), norm({a * g, 0, b * h})});
            for (float c : {-1.0f, 1.0f}) hex.push_back(norm({a, b, c}));
        }
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            const float ph = kPi * (float(y) + 0.5f) / kH, th = 2 * kPi * ((float(x) + 0.5f) / kW - 0.5f);
            const V3 d = {std::sin(ph) * std::sin(th), -std::cos(ph), -std::sin(ph) * std::cos(th)};
            float best = -2, second = -2;
            bool black = false;
            for (const std::vector<V3>* set : {&pent, &hex})
                for (const V3& c : *set) {
                    // A pentagon is the smaller face: it wins a little less often.
                    const float k = dot(d, c) - (set == &pent ? 0.012f : 0.0f);
                    if (k > best) {
                        second = best;
                        best = k;
                        black = set == &pent;
                    } else if (k > second) {
                        second = k;
                    }
                }
            t.texels.push_back(best - second < 0.012f ? 2u : black ? 1u : 0u);
        }
    return texwBuild(t);
}

// Breath: white, alpha falling off from the centre.
PackBytes breathTexture() {
    TexwImage t = image(kTexBreath, 64, 64, TEXW_RGBA32);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const float dx = (float(x) - 31.5f) / 32.0f, dy = (float(y) - 31.5f) / 32.0f;
            const float f = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            t.texels.push_back(texwColour(255, 255, 255, uint8_t(std::lround(128.0f * f * f))));
        }
    return texwBuild(t);
}

PackBytes wearTexture(uint16_t number) {
    const uint8_t shade[6][3] = {{20, 20, 24}, {240, 240, 240}, {30, 60, 160}, {200, 40, 30}, {230, 200, 40}, {40, 140, 60}};
    const uint8_t* s = shade[(number - kTexWear) % 6];
    TexwImage t = image(number, 32, 32, TEXW_RGBA16);
    const uint16_t colour = uint16_t((s[0] >> 3) | (s[1] >> 3) << 5 | (s[2] >> 3) << 10 | 0x8000);
    const uint16_t stripe = uint16_t(0x7FFF | 0x8000);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) t.texels.push_back((x % 16) < 2 ? stripe : colour);
    return texwBuild(t);
}

PackBytes personTextures() {
    std::vector<PackBytes> tex;
    for (uint16_t n = kTexWear; n <= kTexWearLast; n++) tex.push_back(wearTexture(n));
    // Undressed: a red shirt with white trim, white shorts and red socks.
    const DressColours plain[2] = {{0x801F, 0xFFFF, 0x801F, 0xFFFF, 0x801F, 0x801F, 0xFFFF, 0xFFFF, 0xFFFF},
                                   {0xFFFF, 0x801F, 0xFFFF, 0x801F, 0xFFFF, 0xFFFF, 0x801F, 0x801F, 0x801F}};
    tex.push_back(dressAtlasTexture(kTexFace, plain, 0, 0));
    tex.push_back(dressKitTexture(kTexKit, plain[0]));
    return packReloc(tex);
}

PackBytes sceneTextures() {
    return packReloc({grassTexture(), plainTexture(kTexLines, texwColour(250, 250, 250), 8), ballTexture(),
                      plainTexture(kTexGoal, texwColour(250, 250, 250), 8), breathTexture()});
}

// ---- camera data ------------------------------------------------------

// A two-key clip from one shot to another.
PackBytes shotClip(const V3& eye0, const V3& at0, const V3& eye1, const V3& at1, float frames, float fov0 = 0.8f,
                   float fov1 = 0.8f) {
    ClipwClip c;
    c.endTimes = {frames};
    c.keys.resize(2);
    const V3 eyes[2] = {eye0, eye1}, ats[2] = {at0, at1};
    const float fovs[2] = {fov0, fov1};
    for (int k = 0; k < 2; k++) {
        clipwLookAt(eyes[k].data(), ats[k].data(), c.keys[k].orient);
        std::memcpy(c.keys[k].pos, eyes[k].data(), 12);
        c.keys[k].fov = fovs[k];
    }
    return clipwBuild(c);
}

// Path-group subjects and the moves filmed on each: the eye starts at
// `from` and ends at `to`, relative to the subject, over about 120 frames.
struct Subject {
    V3 at;
    const char* name;
};
const Subject kSubjects[] = {
    {{13465, -120, 0}, "goal mouth +x"},  {{-13465, -120, 0}, "goal mouth -x"},
    {{13465, -60, 8729}, "corner +x +z"}, {{13465, -60, -8729}, "corner +x -z"},
    {{-13465, -60, 8729}, "corner -x +z"}, {{-13465, -60, -8729}, "corner -x -z"},
    {{0, -100, 0}, "centre spot"},       {{-2400, -150, 9300}, "home bench"},
    {{2400, -150, 9300}, "away bench"},  {{10649, -60, 0}, "penalty spot +x"},
    {{-10649, -60, 0}, "penalty spot -x"},
};
struct Move {
    V3 from, to;
    float frames, fov0, fov1;
    int clips;  // 1 or 2 (a second clip holds the end a little closer)
};
const Move kMoves[] = {
    {{-1800, -700, -2600}, {-1400, -500, -1800}, 120, 0.8f, 0.6f, 1},   // push in
    {{-2200, -1600, 1500}, {-2200, -1600, -1500}, 120, 0.7f, 0.7f, 2},  // pan across
    {{-900, -300, 1200}, {-1200, -2000, 1600}, 120, 0.9f, 0.8f, 1},     // crane up
};

// Eyes keep inside the pitch's surrounds (clear of the stands).
V3 inside(V3 p) {
    p[0] = std::fmax(-14300.0f, std::fmin(14300.0f, p[0]));
    p[2] = std::fmax(-9500.0f, std::fmin(9500.0f, p[2]));
    return p;
}

}  // namespace

std::vector<PackBytes> c3dCameraPathEntries() {
    std::vector<PackBytes> clips;
    std::vector<uint8_t> groups;
    for (const Subject& s : kSubjects)
        for (const Move& mv : kMoves) {
            // Mirror the move towards the pitch's middle.
            const float mx = s.at[0] > 0 ? 1.0f : -1.0f, mz = s.at[2] > 0 ? 1.0f : -1.0f;
            auto place = [&](const V3& r) { return inside({s.at[0] + r[0] * mx, r[1], s.at[2] + r[2] * mz}); };
            groups.push_back(uint8_t(1 + clips.size()));
            groups.push_back(uint8_t(mv.clips));
            clips.push_back(shotClip(place(mv.from), s.at, place(mv.to), s.at, mv.frames, mv.fov0, mv.fov1));
            if (mv.clips > 1)
                clips.push_back(shotClip(place(mv.to), s.at, place(mul(mv.to, 0.8f)), s.at, mv.frames * 0.5f, mv.fov1,
                                         mv.fov1 * 0.9f));
        }
    PackBytes header(C3D_PATH_TABLE_AT, 0);
    const uint32_t count = uint32_t(groups.size() / 2);
    std::memcpy(header.data(), &count, 4);
    header.insert(header.end(), groups.begin(), groups.end());
    std::vector<PackBytes> entries = {header};
    entries.insert(entries.end(), clips.begin(), clips.end());
    return entries;
}

std::vector<PackBytes> c3dCameraAnimEntries() {
    // Presentation shots round the pitch, none looping.
    std::vector<PackBytes> clips;
    for (int i = 0; i < 8; i++) {
        const float a0 = 2 * kPi * float(i) / 8.0f, a1 = a0 + 0.6f;
        const V3 e0 = inside({12000 * std::cos(a0), -1800, 9000 * std::sin(a0)});
        const V3 e1 = inside({12000 * std::cos(a1), -1400, 9000 * std::sin(a1)});
        clips.push_back(shotClip(e0, {0, -100, 0}, e1, {0, -100, 0}, 180));
    }
    return clips;
}

namespace {

// The camera-path data as a relocatable pack: the header's second word is
// the group table's offset from the pack's start.
PackBytes camPaths() {
    std::vector<PackBytes> entries = c3dCameraPathEntries();
    const uint32_t table = packRelocOffsets(entries)[0] + C3D_PATH_TABLE_AT;
    std::memcpy(entries[0].data() + 4, &table, 4);
    return packReloc(entries);
}

PackBytes camAnims() { return packReloc(c3dCameraAnimEntries()); }

// The highlight camera's three clips (shots 17, 18, 19): a low sweep behind
// the goal line, a high crane over the area and a pan along the byline.
PackBytes highlightClips() {
    const V3 goal = {-13465, -250, 0};
    return packReloc({shotClip({-14300, -300, -3000}, goal, {-14300, -300, 3000}, goal, 120),
                      shotClip({-9000, -600, -2000}, goal, {-11000, -2600, -1000}, goal, 120),
                      shotClip({-12000, -900, -9000}, goal, {-12000, -900, -6000}, goal, 120)});
}

std::vector<C3dId> makeIds() {
    std::vector<C3dId> ids;
    for (int row = 0; row < MDL_MODEL_ROWS; row++) ids.push_back({mdlModelTable[row].fileId, C3D_PERSON, "person"});
    ids.insert(ids.end(), {{kIdBall, C3D_MODEL, "ball"},
                           {kIdGoalPlus, C3D_MODEL, "goal +x"},
                           {kIdGoalMinus, C3D_MODEL, "goal -x"},
                           {kIdPitch, C3D_MODEL, "pitch"},
                           {kIdStands, C3D_MODEL, "stands"},
                           {kIdPersonTex, C3D_TEXTURES, "person textures"},
                           {kIdSceneTex, C3D_TEXTURES, "scene textures"},
                           {kIdCamPaths, C3D_CAM_PATHS, "camera paths"},
                           {kIdCamAnims, C3D_CAM_ANIMS, "camera animations"},
                           {kIdHighlightClips, C3D_CAM_CLIPS3, "highlight camera clips"}});
    return ids;
}

}  // namespace

bool c3dTextureElsewhere(uint16_t number) { return number >= 10000 && number <= 11011; }

const std::vector<C3dId>& c3dIds() {
    static const std::vector<C3dId> ids = makeIds();
    return ids;
}

std::vector<C3dFile> c3dBuild() {
    std::vector<C3dFile> out;
    // Every row of a family shares its levels; the builds go round in turn.
    std::vector<PackBytes> packs[2][5];
    for (const Family& fam : kFamilies)
        for (int row = fam.firstRow; row < fam.firstRow + fam.rows; row++) {
            const int f = int(&fam - kFamilies), b = row % 5;
            if (packs[f][b].empty())
                for (const Detail& d : kDetails) packs[f][b].push_back(personModel(fam, kBuilds[b], d));
            out.push_back({mdlModelTable[row].fileId, packReloc(packs[f][b])});
        }
    out.push_back({kIdBall, packReloc({ballModel()})});
    out.push_back({kIdGoalPlus, packReloc({goalModel(1)})});
    out.push_back({kIdGoalMinus, packReloc({goalModel(-1)})});
    out.push_back({kIdPitch, packReloc({pitchModel()})});
    out.push_back({kIdStands, packReloc({standsModel()})});
    out.push_back({kIdPersonTex, personTextures()});
    out.push_back({kIdSceneTex, sceneTextures()});
    out.push_back({kIdCamPaths, camPaths()});
    out.push_back({kIdCamAnims, camAnims()});
    out.push_back({kIdHighlightClips, highlightClips()});
    return out;
}

bool c3dInTextArchive(uint32_t id) {
    for (const C3dId& c : c3dIds())
        if (c.id == id) return true;
    return false;
}

std::string c3dWriteInto(const std::function<void(uint32_t, const PackBytes&)>& put,
                         const std::function<bool(uint32_t)>& taken) {
    std::vector<C3dFile> files = c3dBuild();
    char line[160];
    for (const C3dFile& f : files) {
        if (!c3dInTextArchive(f.id)) continue;
        const DataIdRow* row = dataIdFind(f.id);
        if (!row || std::strcmp(row->writer, "content3d") != 0) {
            std::snprintf(line, sizeof line, "3D file 0x%x has no row of its own in the data id table", f.id);
            return line;
        }
        if ((f.id >> 16) != 1 || taken(f.id)) {
            std::snprintf(line, sizeof line, "3D file 0x%x clashes with another file", f.id);
            return line;
        }
    }
    for (const C3dFile& f : files)
        if (c3dInTextArchive(f.id)) put(f.id, packBlock(f.bytes, 1));
    return {};
}

MdlwModel c3dGoalModel(float side) { return goalMdlw(side); }
MdlwModel c3dPitchModel() { return pitchMdlw(); }
MdlwModel c3dStandModel(C3dStand stand) { return standsMdlw(1u << stand); }
MdlwModel c3dBoardsModel() { return boardsMdlw(); }
std::vector<PackBytes> c3dPitchGoalTextures() {
    return {grassTexture(), plainTexture(kTexLines, texwColour(250, 250, 250), 8),
            plainTexture(kTexGoal, texwColour(250, 250, 250), 8)};
}
