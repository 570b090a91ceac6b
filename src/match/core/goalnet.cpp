// The goal net's cloth: its points and springs over the net model, the
// ball's and bodies' pushes, the relaxation step and the exact rest reset.
#include "match/core/goalnet.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/goal.h"
#include "render/goalnet.h"

NetState mtNet;

// soft depth, hard depth, elasticity, response, roof pull, roof factor,
// damping, rim damping, stiffness; kind 4 is the net a body has run into.
const NetKindParams mtNetKinds[5] = {
    {106.4f, 154.0f, 0.8f, 0.7f, 0.8f, 1.05f, 0.943f, 0.83f, 0.21f},
    {84.0f, 114.8f, 1.6f, 0.7f, 0.9f, 0.9f, 0.943f, 0.83f, 0.23f},
    {42.0f, 70.0f, 3.2f, 0.7f, 1.0f, 0.75f, 0.943f, 0.83f, 0.25f},
    {70.0f, 196.0f, 0.5f, 0.7f, 0.9f, 0.9f, 0.943f, 0.83f, 0.14f},
    {106.4f, 154.0f, 0.8f, 0.7f, 0.9f, 0.9f, 0.912f, 0.85f, 0.1f},
};

namespace {

constexpr int kRimFirst = NET_MESH_POINTS;            // points 235..238: the rim corners
const uint16_t kColumnTop[4] = {0, 35, 77, 112};      // back-net top of each support column
const float kInnerCentre[3] = {13687.5f, -320.0f, 0.0f};

bool movable(int i) {
    if (i < 119) return i % 7 != 6;                   // bottom row lies on the ground
    if (i < 187) return (i - 119) % 4 != 0;           // front row hangs on the crossbar
    if (i < NET_MESH_POINTS) {
        const int j = i - (i < 211 ? 187 : 211);
        return j % 4 != 0 && j >= 4;                  // the post column and the ground row
    }
    const int c = i - kRimFirst;
    return c == 1 || c == 2;                          // the outer supports stand still
}

float dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

void addSpring(NetState* net, int& n, int a, int b) {
    NetSpring& s = net->springs[n++];
    s.a = uint16_t(a);
    s.b = uint16_t(b);
    s.rest2 = dist2(net->points[a].rest, net->points[b].rest);
    s.rest = std::sqrt(s.rest2);
}

void setPair(float* top, float* low, const float* p) {
    if (top != p) std::memcpy(top, p, 3 * sizeof(float));
    low[0] = p[0];
    low[1] = p[1] + 12.0f;  // the ribbon's lower edge
    low[2] = p[2];
}

// One face part as the push sees it: its outward axis and the rest surface.
enum Part { PART_BACK, PART_ROOF, PART_SIDE_NEG, PART_SIDE_POS };

// Signed distance-like value of p from the part's rest surface: positive on
// the far side (outside the goal). Linear along any line, so one division cuts it.
float beyond(Part part, const float* p, bool behind, float roofH) {
    switch (part) {
    case PART_BACK: return p[0] - 13935.0f - p[1] / 19.586206f;
    case PART_ROOF:
        if (behind) return -640.0f + (p[0] - 13440.0f) * roofH * 0.0021459227f - p[1];
        return -640.0f + 0.15450644f * (p[0] - 13440.0f) - p[1];
    case PART_SIDE_NEG: return -951.0f - p[2];
    case PART_SIDE_POS: return p[2] - 951.0f;
    }
    return 0.0f;
}

bool withinBounds(Part part, const float* p) {
    switch (part) {
    case PART_BACK: return std::fabs(p[2]) <= 951.0f && p[1] >= -640.0f && p[1] <= 0.0f;
    case PART_ROOF: return p[0] >= 13440.0f && p[0] <= 13906.0f && std::fabs(p[2]) <= 951.0f;
    default: return p[0] >= 13440.0f && p[0] <= 13935.0f && p[1] >= -640.0f && p[1] <= 0.0f;
    }
}

void outwardAxis(Part part, float* n) {
    n[0] = n[1] = n[2] = 0.0f;
    switch (part) {
    case PART_BACK: n[0] = 1.0f; break;
    case PART_ROOF: n[1] = -1.0f; break;
    case PART_SIDE_NEG: n[2] = -1.0f; break;
    case PART_SIDE_POS: n[2] = 1.0f; break;
    }
}

// Which side of triangle (p0, p1, p2) the point lies, against the outward axis.
float sideOfTriangle(const float* p0, const float* p1, const float* p2, const float* pt, const float* out) {
    const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float e2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0.0f)
        for (float& c : n) c = -c;
    return (pt[0] - p0[0]) * n[0] + (pt[1] - p0[1]) * n[1] + (pt[2] - p0[2]) * n[2];
}

// Is the contact within the quad, between its edges a-c and b-d, in the
// part's two plane coordinates (u along the edges, w across them)?
bool quadContains(const uint16_t* q, const float* c, int u, int w) {
    const float* a = mtNet.points[q[0]].v;
    const float* b = mtNet.points[q[1]].v;
    const float* cc = mtNet.points[q[2]].v;
    const float* d = mtNet.points[q[3]].v;
    auto edgeAt = [&](const float* p0, const float* p1, float& out) {
        const float du = p1[u] - p0[u];
        if (std::fabs(du) < 1e-4f) return false;
        const float s = (c[u] - p0[u]) / du;
        if (s < 0.0f || s > 1.0f) return false;
        out = p0[w] + s * (p1[w] - p0[w]);
        return true;
    };
    float w0, w1;
    if (!edgeAt(a, cc, w0) || !edgeAt(b, d, w1)) return false;
    return c[w] >= std::fmin(w0, w1) && c[w] <= std::fmax(w0, w1);
}

// The face of a part under the contact point, or -1.
int findFace(Part part, const float* c) {
    int first, count, u, w;
    switch (part) {
    case PART_BACK: {
        int col = int(std::floor((c[2] + 951.0f) * 0.008412197f));
        col = col < 0 ? 0 : col > 15 ? 15 : col;
        // Rows searched upward from the ground.
        for (int r = 5; r >= 0; r--) {
            uint16_t q[4];
            fxNetQuadVertices(uint32_t(col * 6 + r), q);
            if (quadContains(q, c, 2, 1)) return col * 6 + r;
        }
        return -1;
    }
    case PART_ROOF: {
        int col = int(std::floor((c[2] + 951.0f) * 0.008412197f));
        col = col < 0 ? 0 : col > 15 ? 15 : col;
        first = 96 + col * 4, count = 4, u = 2, w = 0;
        break;
    }
    case PART_SIDE_NEG: first = 160, count = 24, u = 0, w = 1; break;
    default: first = 184, count = 24, u = 0, w = 1; break;
    }
    for (int f = first; f < first + count; f++) {
        uint16_t q[4];
        fxNetQuadVertices(uint32_t(f), q);
        if (quadContains(q, c, u, w)) return f;
    }
    return -1;
}

// One part's push; 1 when the point went through a face of it.
int pushPart(Part part, const float* ball, bool behind) {
    float out[3];
    outwardAxis(part, out);
    float ref[3], pt[3];
    if (!behind) {
        // A reference inside the goal, and the ball's surface point a little
        // beyond its centre along the part's outward axis.
        ref[0] = std::fmin(std::fmax(ball[0], 13662.75f), 13776.6f);
        ref[1] = std::fmin(std::fmax(ball[1], -512.0f), -160.0f);
        ref[2] = std::fmin(std::fmax(ball[2], -874.92004f), 874.92004f);
        for (int i = 0; i < 3; i++) pt[i] = ball[i] + 44.8f * out[i];
    } else if (part == PART_ROOF) {
        // On top of the roof the ball presses straight down on it.
        for (int i = 0; i < 3; i++) ref[i] = ball[i], pt[i] = ball[i];
        pt[1] += 28.0f;
    } else {
        ref[0] = (ball[0] - 13440.0f) * 1.2f + 13539.0f;
        ref[1] = ball[1] * 0.5f - 320.0f;
        ref[2] = ball[2] * 1.3f;
        const float d[3] = {ball[0] - ref[0], ball[1] - ref[1], ball[2] - ref[2]};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (len < 1e-3f) return 0;
        for (int i = 0; i < 3; i++) pt[i] = ball[i] + d[i] / len * 44.8f;
    }
    const float roofH = behind && part == PART_ROOF ? mtNetRoofHeight(13906.0f, pt[2]) + 640.0f : 0.0f;
    const float gr = beyond(part, ref, behind, roofH), gp = beyond(part, pt, behind, roofH);
    if (behind ? gp >= 0.0f : gp <= 0.0f) return 0;  // the ball point is not past the surface
    if (gr == gp) return 0;
    const float t = gr / (gr - gp);
    if (t < 0.0f || t > 100.0f) return 0;
    float cut[3];
    for (int i = 0; i < 3; i++) cut[i] = ref[i] + t * (pt[i] - ref[i]);
    if (!withinBounds(part, cut)) return 0;

    const int face = findFace(part, cut);
    if (face < 0) return 0;
    uint16_t q[4];
    fxNetQuadVertices(uint32_t(face), q);
    const float* a = mtNet.points[q[0]].v;
    const float* b = mtNet.points[q[1]].v;
    const float* c = mtNet.points[q[2]].v;
    const float* d = mtNet.points[q[3]].v;
    const float s0 = sideOfTriangle(a, c, b, pt, out), s1 = sideOfTriangle(c, b, d, pt, out);
    const bool through = behind ? (s0 < 0.0f || s1 < 0.0f) : (s0 > 0.0f || s1 > 0.0f);
    if (!through) return 0;

    const float push[3] = {pt[0] - cut[0], pt[1] - cut[1], pt[2] - cut[2]};
    const float pushLen = std::sqrt(push[0] * push[0] + push[1] * push[1] + push[2] * push[2]);
    float centre[3] = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 4; k++)
        for (int i = 0; i < 3; i++) centre[i] += mtNet.points[q[k]].rest[i] * 0.25f;
    for (int k = 0; k < 4; k++) {
        NetPoint& p = mtNet.points[q[k]];
        if (!p.movable) continue;
        const float off[3] = {p.rest[0] - centre[0], p.rest[1] - centre[1], p.rest[2] - centre[2]};
        const float offLen = std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]);
        float cosA = 0.0f;
        if (offLen > 1e-4f && pushLen > 1e-4f)
            cosA = (off[0] * push[0] + off[1] * push[1] + off[2] * push[2]) / (offLen * pushLen);
        const float w = 0.85f + 0.265f * cosA;
        float next[3];
        for (int i = 0; i < 3; i++) next[i] = p.rest[i] + push[i] * w;
        // Only away from the goal's middle (toward it from behind): a push
        // never pulls the net back from where it already is.
        const float dNext = dist2(next, kInnerCentre), dNow = dist2(p.v, kInnerCentre);
        if (behind ? dNext >= dNow : dNext <= dNow) continue;
        std::memcpy(p.v, next, sizeof next);
        p.free = 0;
    }
    return 1;
}

}  // namespace

int mtNetBuildSprings(NetState* net) {
    int n = 0;
    for (uint32_t f = 0; f < 208; f++) {
        uint16_t q[4];
        fxNetQuadVertices(f, q);
        if (f >= 160 && f < 184) {
            // The first side shares its post and ground edges: one spring
            // where the face is off the ground row, one where it is off the post column.
            const int k = int(f) - 160, s = k / 6, t = 5 - k % 6;
            if (t != 0) addSpring(net, n, q[0], q[1]);
            if (s != 0) addSpring(net, n, q[0], q[2]);
            continue;
        }
        addSpring(net, n, q[0], q[1]);
        addSpring(net, n, q[0], q[2]);
    }
    // The rim corners in a chain, each tied to its support column's top.
    static const uint16_t kRim[7][2] = {{235, 0},   {235, 236}, {236, 35}, {236, 237},
                                        {237, 77},  {237, 238}, {238, 112}};
    for (const auto& r : kRim) addSpring(net, n, r[0], r[1]);
    return n;
}

int mtNetBuild(NetState* net) {
    net->built = 0;
    for (int i = 0; i < NET_POINTS; i++) {
        float* v = i < NET_MESH_POINTS ? fxGoalNetVertex(uint32_t(i)) : fxGoalNetFrameElement(uint32_t(4 * (i - kRimFirst)));
        if (!v) return 0;
        NetPoint& p = net->points[i];
        p.v = v;
        std::memcpy(p.rest, v, sizeof p.rest);
        p.vel[0] = p.vel[1] = p.vel[2] = 0.0f;
        p.movable = movable(i) ? 1 : 0;
        p.free = 1;
    }
    for (int i = 0; i < NET_RIM_VERTICES; i++) {
        net->rim[i] = fxGoalNetFrameElement(uint32_t(i));
        if (!net->rim[i]) return 0;
    }
    if (mtNetBuildSprings(net) != NET_SPRINGS) return 0;
    net->built = 1;
    return 1;
}

void mtNetReset(GoalState* goal, NetState* net) {
    if (!goal->restRequest) return;
    goal->restRequest = 0;
    if (net->built) {
        for (NetPoint& p : net->points) {
            std::memcpy(p.v, p.rest, sizeof p.rest);
            p.vel[0] = p.vel[1] = p.vel[2] = 0.0f;
            p.free = 1;
        }
        mtNetUpdateMesh();
    }
    goal->inNet = 0;
    goal->netFlags = 0;
    goal->netFreeze = 0;
}

void mtNetUpdateMesh() {
    if (!mtNet.built) return;
    for (int q = 0; q < 7; q++) {
        const NetPoint& first = mtNet.points[kRimFirst + (q < 4 ? q : q - 4)];
        const NetPoint& second = q < 4 ? mtNet.points[kColumnTop[q]] : mtNet.points[kRimFirst + q - 3];
        setPair(mtNet.rim[4 * q], mtNet.rim[4 * q + 1], first.v);
        setPair(mtNet.rim[4 * q + 2], mtNet.rim[4 * q + 3], second.v);
    }
}

int mtNetPointPush(const float* local, uint32_t partMask, int inside) {
    if (!mtNet.built) return 0;
    int faces = 0;
    static const Part kParts[4] = {PART_BACK, PART_ROOF, PART_SIDE_NEG, PART_SIDE_POS};
    for (int i = 0; i < 4; i++)
        if (partMask & (1u << i)) faces += pushPart(kParts[i], local, !inside);
    mtNetRoundToImage();
    return faces;
}

int mtNetBallPush(uint32_t partMask) {
    const BallRecord& b = *mtBall;
    const float s = b.pos[0] < 0.0f ? -1.0f : 1.0f;  // the goal at -x seen as the one at +x
    const float local[3] = {b.pos[0] * s, b.pos[1], b.pos[2] * s};
    return mtNetPointPush(local, partMask, mtGoal.region != -1);
}

namespace {
constexpr float kRestStretch = 1.0f;  // a spring stretched less than this counts as at rest
}  // namespace

int mtNetRelax(int mode, float factor) {
    if (!mtNet.built) return 0;
    const NetKindParams& k = mtNetKinds[mtGoalActiveKind()];
    for (int i = 0; i < NET_POINTS; i++) {
        NetPoint& p = mtNet.points[i];
        for (int a = 0; a < 3; a++) {
            if (mode == 0) {
                if (i < NET_MESH_POINTS) {
                    p.vel[a] *= k.damping;
                    // A steady pull back toward the rest shape.
                    if (p.v[a] > p.rest[a]) p.vel[a] -= 0.1f;
                    else if (p.v[a] < p.rest[a]) p.vel[a] += 0.1f;
                } else {
                    p.vel[a] *= k.rimDamping;
                }
            } else {
                p.vel[a] = -(p.v[a] - p.rest[a]) * 0.07f;  // the ball has left: ease home
            }
        }
    }
    int stretched = 0;
    for (const NetSpring& s : mtNet.springs) {
        NetPoint& a = mtNet.points[s.a];
        NetPoint& b = mtNet.points[s.b];
        const float d2 = dist2(a.v, b.v);
        if (d2 - s.rest2 < 8.0f) continue;  // springs never push
        const float d = std::sqrt(d2);
        // Counted by length, not by the squared test: a long spring passes that
        // test with a stretch of a few hundredths, and the pull back towards
        // rest leaves such stretches for ever, so a net that has stopped would
        // never be reset. Below a unit (4 mm) the net counts as at rest.
        if (d - s.rest >= kRestStretch) stretched++;
        const float g = (d - s.rest) * k.stiffness / d;
        for (int i = 0; i < 3; i++) {
            const float pull = (a.v[i] - b.v[i]) * g;
            b.vel[i] += pull;
            a.vel[i] -= pull;
        }
    }
    for (NetPoint& p : mtNet.points) {
        if (p.movable && p.free)
            for (int i = 0; i < 3; i++) {
                p.vel[i] = std::fmin(std::fmax(p.vel[i], -20.0f), 20.0f);
                p.v[i] += factor * p.vel[i];
            }
        p.free = 1;
    }
    mtNetRoundToImage();
    return stretched;
}

int mtNetPinNear(const float* point) {
    if (!mtNet.built || !point) return 0;
    const float s = point[0] < 0.0f ? -1.0f : 1.0f;
    const float local[3] = {point[0] * s, point[1], point[2] * s};
    int n = 0;
    for (NetPoint& p : mtNet.points) {
        if (n == 16) break;
        if (dist2(p.v, local) >= 50.0f * 50.0f) continue;
        p.vel[0] = p.vel[1] = p.vel[2] = 0.0f;
        p.free = 0;
        n++;
    }
    return n;
}

float mtNetSagAt(int i) {
    // The back rim hangs between supports at 0, 5, 11 and 16.
    int a;
    if (i < 5) a = i * (5 - i);
    else if (i < 11) a = (i - 5) * (11 - i);
    else a = (i - 11) * (16 - i);
    return 72.0f / 9.0f * float(a);
}

float mtNetRoofHeight(float x, float z) {
    if (!(std::fabs(z) <= 951.0f)) return -640.0f;
    const float col = (z + 951.0f) * 0.008412197f;
    int k = int(col);
    if (k > 15) k = 15;
    const float f = col - float(k);
    const float h = mtNetSagAt(k) + f * (mtNetSagAt(k + 1) - mtNetSagAt(k));
    return -640.0f + (x - 13440.0f) * h * 0.0021459227f;
}

float mtNetRoofSlopeZ(float x, float z) {
    if (!(std::fabs(z) < 951.0f)) return 0.0f;
    return mtNetRoofHeight(x, z + 0.5f) - mtNetRoofHeight(x, z - 0.5f);
}

namespace {
constexpr float kPackPosSteps = 32.0f;    // offsets to 1/32 unit, up to 1024 units from rest
constexpr float kPackVelSteps = 1024.0f;  // velocities to 1/1024, beyond the +-20 the relaxation allows

int16_t packStep(float value, float steps) {
    const long q = std::lround(value * steps);
    return int16_t(q < -32768 ? -32768 : q > 32767 ? 32767 : q);
}

void putStep(uint8_t*& out, int16_t q) {
    const uint16_t u = uint16_t(q);
    *out++ = uint8_t(u & 0xff);
    *out++ = uint8_t(u >> 8);
}

int16_t getStep(const uint8_t*& in) {
    const uint16_t u = uint16_t(in[0] | in[1] << 8);
    in += 2;
    return int16_t(u);
}

// Both sides of a snapshot put the points back the same way.
void setPoint(NetPoint& p, const int16_t* q) {
    for (int a = 0; a < 3; a++) {
        p.v[a] = p.rest[a] + float(q[a]) / kPackPosSteps;
        p.vel[a] = float(q[3 + a]) / kPackVelSteps;
    }
}

// A point's steps in the image; false for one the image keeps nothing of
// (held by the frame, or past the image's room).
bool imageOf(const NetPoint& p, int& packed, int16_t* q) {
    if (!p.movable || packed >= NET_MOVABLE_POINTS) return false;
    for (int a = 0; a < 3; a++) {
        q[a] = packStep(p.v[a] - p.rest[a], kPackPosSteps);
        q[3 + a] = packStep(p.vel[a], kPackVelSteps);
    }
    packed++;
    return true;
}
}  // namespace

void mtNetRoundToImage() {
    if (!mtNet.built) return;
    int packed = 0;
    for (NetPoint& p : mtNet.points) {
        int16_t q[6] = {};
        imageOf(p, packed, q);
        setPoint(p, q);
    }
}

void mtNetPack(uint8_t* out) {
    std::memset(out, 0, NET_PACK_BYTES);
    if (!mtNet.built) return;
    uint8_t* flags = out + NET_MOVABLE_POINTS * 12;
    int packed = 0;
    for (int i = 0; i < NET_POINTS; i++) {
        NetPoint& p = mtNet.points[i];
        if (p.free) flags[i >> 3] |= uint8_t(1u << (i & 7));
        int16_t q[6] = {};
        if (imageOf(p, packed, q))
            for (int16_t step : q) putStep(out, step);
        setPoint(p, q);
    }
    mtNetUpdateMesh();
}

void mtNetUnpack(const uint8_t* in) {
    if (!mtNet.built) return;
    const uint8_t* flags = in + NET_MOVABLE_POINTS * 12;
    int unpacked = 0;
    for (int i = 0; i < NET_POINTS; i++) {
        NetPoint& p = mtNet.points[i];
        int16_t q[6] = {};
        if (p.movable && unpacked < NET_MOVABLE_POINTS) {
            for (int16_t& step : q) step = getStep(in);
            unpacked++;
        }
        setPoint(p, q);
        p.free = (flags[i >> 3] >> (i & 7)) & 1;
    }
    mtNetUpdateMesh();
}
