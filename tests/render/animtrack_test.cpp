// Node clip player: shared and per-node streams, segment choice, type rules
// for translations, the clip check, the world build, blend, copy and mirror.
#include "render/animtrack.h"
#include "render/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <array>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}
void putF(Bytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}
void set32(Bytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A root with one child.
struct Skeleton {
    AnimNode nodes[2]{};
    AnimTrack track{};
    Skeleton() {
        nodes[0].flags = ANIM_NODE_ROOT;
        nodes[0].next = &nodes[1];
        nodes[1].parent = &nodes[0];
        for (AnimNode& n : nodes) n.localRot[3] = n.rotKeyA[3] = n.rotKeyB[3] = n.localPos[3] = 1.0f;
        track.first = &nodes[0];
    }
    void play(const Bytes& clip, float t) {
        ASSERT_TRUE(animClipCheck(clip.data(), uint32_t(clip.size()), track.first));
        track.clip = clip.data();
        std::memcpy(&track.duration, clip.data() + 8, 4);
        track.time = t;
        track.started = 0;
        animStep(&track, 0);
    }
};

struct Pose { float rot[4]; float pos[3]; };

// A shared-stream clip (full encoding) for the two-node skeleton: entry e's
// data holds each node's rotation and, where `moves[e]` says (bit 0 root,
// bit 1 child), its translation.
Bytes sharedClip(int type, const std::vector<float>& ends, const std::vector<std::array<Pose, 2>>& poses,
                 const std::vector<uint8_t>& moves) {
    Bytes b(28);
    set32(b, 4, uint32_t(type) << ANIMCLIP_TYPE_SHIFT);
    std::memcpy(b.data() + 8, &ends.back(), 4);
    set32(b, 16, 28);
    put32(b, uint32_t(ends.size()));
    const uint32_t entries = uint32_t(b.size());
    for (float e : ends) {
        putF(b, e);
        put32(b, 0);
    }
    for (size_t e = 0; e < ends.size(); e++) {
        set32(b, entries + uint32_t(e) * 8 + 4, uint32_t(b.size()));
        for (int n = 0; n < 2; n++) {
            for (float q : poses[e][n].rot) putF(b, q);
            if (moves[e] & (1 << n))
                for (float p : poses[e][n].pos) putF(b, p);
        }
    }
    return b;
}

const float kId[4] = {0, 0, 0, 1};
Pose pose(float x, float y, float z, const float* q = kId) { return {{q[0], q[1], q[2], q[3]}, {x, y, z}}; }

TEST(AnimTrackShared, SegmentsInterpolateEntryToNextEntry) {
    const Bytes clip = sharedClip(1, {10, 20, 30},
                                  {{pose(0, 0, 0), pose(1, 0, 0)}, {pose(10, 0, 0), pose(3, 0, 0)}, {pose(30, 0, 0), pose(5, 0, 0)}},
                                  {3, 3, 3});
    struct Case { float t; float root; float child; } const cases[] = {
        {5, 5, 2}, {15, 20, 4}, {25, 30, 5}, {-4, 0, 1}, {99, 30, 5},
    };
    for (const Case& c : cases) {
        Skeleton s;
        s.play(clip, c.t);
        EXPECT_FLOAT_EQ(s.nodes[0].localPos[0], c.root) << c.t;
        EXPECT_FLOAT_EQ(s.nodes[1].localPos[0], c.child) << c.t;
        EXPECT_TRUE(s.track.state & ANIM_LOCAL_VALID);
    }
    // A later segment starts at the end time before it: 25 is half-way from 20 to 30.
    const Bytes four = sharedClip(1, {10, 20, 30, 40},
                                  {{pose(0, 0, 0), pose(0, 0, 0)}, {pose(10, 0, 0), pose(0, 0, 0)},
                                   {pose(30, 0, 0), pose(0, 0, 0)}, {pose(50, 0, 0), pose(0, 0, 0)}},
                                  {3, 3, 3, 3});
    Skeleton s;
    s.play(four, 25);
    EXPECT_FLOAT_EQ(s.nodes[0].localPos[0], 40.0f);
    EXPECT_FLOAT_EQ(s.nodes[0].posElapsed, 5.0f);
    EXPECT_FLOAT_EQ(s.nodes[0].posSpan, 10.0f);
}

TEST(AnimTrackShared, TypeRulesForChildTranslations) {
    // Type 2 carries roots only and interpolates roots only: the child keeps its bind translation.
    Skeleton s2;
    s2.nodes[1].posKeyA[0] = 7.0f;
    s2.play(sharedClip(2, {10}, {{pose(0, 0, 0), pose(0, 0, 0)}}, {1}), 5);
    EXPECT_FLOAT_EQ(s2.nodes[1].localPos[0], 7.0f);
    // Type 3: children move in the first segment only; later segments carry no translations.
    const Bytes c3 = sharedClip(3, {10, 20, 30},
                                {{pose(0, 0, 0), pose(2, 0, 0)}, {pose(10, 0, 0), pose(4, 0, 0)}, {pose(0, 0, 0), pose(0, 0, 0)}},
                                {3, 3, 0});
    Skeleton s3;
    s3.play(c3, 5);
    EXPECT_FLOAT_EQ(s3.nodes[1].localPos[0], 3.0f);
    s3.track.time = 25;
    s3.track.started = 0;
    animStep(&s3.track, 0);
    EXPECT_EQ(s3.nodes[1].posSpan, 0.0f);
    EXPECT_FLOAT_EQ(s3.nodes[1].localPos[0], 2.0f);  // its key A as it stood
}

TEST(AnimTrackShared, LoopWrapsAndEndsHold) {
    const Bytes clip = sharedClip(1, {100}, {{pose(0, 0, 0), pose(0, 0, 0)}}, {3});
    struct Case { int loop; float t; float time; int result; } const cases[] = {
        {1, 130, 30, 0}, {1, -10, 90, 0}, {0, 130, 100, 1}, {0, -10, 0, 0},
    };
    for (const Case& c : cases) {
        Skeleton s;
        s.play(clip, 0);
        s.track.time = c.t;
        s.track.started = 0;
        EXPECT_EQ(animStep(&s.track, c.loop), c.result) << c.t;
        EXPECT_FLOAT_EQ(s.track.time, c.time) << c.t;
    }
    // A second step adds the speed.
    Skeleton s;
    s.play(clip, 10);
    s.track.speed = 5;
    animStep(&s.track, 1);
    EXPECT_FLOAT_EQ(s.track.time, 15.0f);
}

// One root node on per-node streams: rotation keys at 0, 10, 20 (a growing
// turn about y), translation keys at 0 and 20.
Bytes perNodeClip(uint8_t rotIndexLate) {
    Bytes b(28);
    set32(b, 4, 0);
    const float dur = 20.0f;
    std::memcpy(b.data() + 8, &dur, 4);
    set32(b, 16, 28);
    put32(b, 2);
    const uint32_t entries = uint32_t(b.size());
    putF(b, 10); put32(b, 0);
    putF(b, 20); put32(b, 0);
    set32(b, entries + 4, uint32_t(b.size()));
    b.push_back(0); b.push_back(0);
    set32(b, entries + 12, uint32_t(b.size()));
    b.push_back(rotIndexLate); b.push_back(0);
    set32(b, 20, uint32_t(b.size()));
    const uint32_t rotTable = uint32_t(b.size());
    put32(b, 0);
    set32(b, 24, uint32_t(b.size()));
    const uint32_t posTable = uint32_t(b.size());
    put32(b, 0);
    set32(b, rotTable, uint32_t(b.size()));
    put32(b, 3);
    for (int k = 0; k < 3; k++) {
        const float half = 0.25f * float(k) * 1.5707963f;  // quarter turn steps, halved
        putF(b, 10.0f * float(k)); putF(b, 0); putF(b, std::sin(half)); putF(b, 0); putF(b, std::cos(half));
    }
    set32(b, posTable, uint32_t(b.size()));
    put32(b, 2);
    putF(b, 0); putF(b, 0); putF(b, 0); putF(b, 0);
    putF(b, 20); putF(b, 0); putF(b, 0); putF(b, 40);
    return b;
}

TEST(AnimTrackPerNode, KeyPairFromEntryIndexes) {
    const Bytes clip = perNodeClip(1);
    AnimNode n{};
    n.flags = ANIM_NODE_ROOT;
    AnimTrack t{};
    t.first = &n;
    ASSERT_TRUE(animClipCheck(clip.data(), uint32_t(clip.size()), &n));
    t.clip = clip.data();
    t.duration = 20;
    t.time = 15;
    animStep(&t, 0);
    EXPECT_FLOAT_EQ(n.rotSpan, 10.0f);
    EXPECT_FLOAT_EQ(n.rotElapsed, 5.0f);
    // Half-way between an eighth and a quarter turn about y.
    const float half = 0.375f * 1.5707963f;
    EXPECT_NEAR(n.localRot[1], std::sin(half), 1e-5f);
    EXPECT_NEAR(n.localRot[3], std::cos(half), 1e-5f);
    EXPECT_FLOAT_EQ(n.localPos[2], 30.0f);
    // An index whose pair runs past the stream is refused.
    const Bytes bad = perNodeClip(2);
    EXPECT_FALSE(animClipCheck(bad.data(), uint32_t(bad.size()), &n));
}

// Each node reads its own streams: a root and a child on per-node streams
// of one segment (0 to 10), the root moving along x, the child turning a
// quarter about y and moving along z.
TEST(AnimTrackPerNode, EachNodeTakesItsOwnStreams) {
    Bytes b(28);
    set32(b, 4, 0);
    const float dur = 10.0f;
    std::memcpy(b.data() + 8, &dur, 4);
    set32(b, 16, 28);
    put32(b, 1);
    const uint32_t entries = uint32_t(b.size());
    putF(b, 10);
    put32(b, 0);
    set32(b, entries + 4, uint32_t(b.size()));
    for (int i = 0; i < 4; i++) b.push_back(0);  // both nodes: rotation key 0, translation key 0
    set32(b, 20, uint32_t(b.size()));
    const uint32_t rotTable = uint32_t(b.size());
    put32(b, 0);
    put32(b, 0);
    set32(b, 24, uint32_t(b.size()));
    const uint32_t posTable = uint32_t(b.size());
    put32(b, 0);
    put32(b, 0);
    const float q = std::sqrt(0.5f);
    const float rot[2][2][4] = {{{0, 0, 0, 1}, {0, 0, 0, 1}}, {{0, 0, 0, 1}, {0, q, 0, q}}};
    const float pos[2][2][3] = {{{0, 0, 0}, {10, 0, 0}}, {{1, 0, 0}, {1, 0, 20}}};
    for (int n = 0; n < 2; n++) {
        set32(b, posTable + 4 * n, uint32_t(b.size()));
        put32(b, 2);
        for (int k = 0; k < 2; k++) {
            putF(b, 10.0f * float(k));
            for (float v : pos[n][k]) putF(b, v);
        }
    }
    for (int n = 0; n < 2; n++) {  // the rotation streams last, so a cut reaches the child's
        set32(b, rotTable + 4 * n, uint32_t(b.size()));
        put32(b, 2);
        for (int k = 0; k < 2; k++) {
            putF(b, 10.0f * float(k));
            for (float v : rot[n][k]) putF(b, v);
        }
    }
    Skeleton s;
    s.play(b, 5);
    EXPECT_FLOAT_EQ(s.nodes[0].localPos[0], 5.0f);
    EXPECT_FLOAT_EQ(s.nodes[0].localRot[3], 1.0f);
    EXPECT_FLOAT_EQ(s.nodes[1].localPos[0], 1.0f);
    EXPECT_FLOAT_EQ(s.nodes[1].localPos[2], 10.0f);
    EXPECT_NEAR(s.nodes[1].localRot[1], std::sin(0.125f * 3.14159265f), 1e-6f);
    EXPECT_NEAR(s.nodes[1].localRot[3], std::cos(0.125f * 3.14159265f), 1e-6f);
    // Cut anywhere, the clip is refused whole; so is the child's stream offset past the end.
    for (uint32_t n = 0; n < b.size(); n++) EXPECT_FALSE(animClipCheck(b.data(), n, s.track.first)) << n;
    for (uint32_t table : {rotTable, posTable}) {
        Bytes bad = b;
        set32(bad, table + 4, uint32_t(bad.size()) + 64);
        EXPECT_FALSE(animClipCheck(bad.data(), uint32_t(bad.size()), s.track.first)) << (table == rotTable ? "rotation" : "translation");
    }
}

TEST(AnimClipCheck, RefusesCutAndBrokenClips) {
    Skeleton s;
    const Bytes shared = sharedClip(4, {10, 20}, {{pose(0, 0, 0), pose(1, 0, 0)}, {pose(1, 0, 0), pose(2, 0, 0)}}, {3, 3});
    const Bytes perNode = perNodeClip(1);
    AnimNode one{};
    one.flags = ANIM_NODE_ROOT;
    ASSERT_TRUE(animClipCheck(shared.data(), uint32_t(shared.size()), s.track.first));
    for (uint32_t n = 0; n < shared.size(); n++) EXPECT_FALSE(animClipCheck(shared.data(), n, s.track.first)) << n;
    for (uint32_t n = 0; n < perNode.size(); n++) EXPECT_FALSE(animClipCheck(perNode.data(), n, &one)) << n;
    // Two nodes need two stream offsets: the one-node clip does not fit them.
    EXPECT_FALSE(animClipCheck(perNode.data(), uint32_t(perNode.size()), s.track.first));
    struct Case { const char* what; uint32_t at; uint32_t word; } const cases[] = {
        {"uninterpolated pose", 4, (4u << ANIMCLIP_TYPE_SHIFT) | ANIMCLIP_NO_INTERP},
        {"duration nan", 8, 0x7FC00000u},
        {"key table past the end", 16, 0xFFFFFFFCu},
        {"no keys", 28, 0},
        {"end time falls", 40, 0x40A00000u},
        {"entry data past the end", 36, 0xFFFFFF00u},
    };
    for (const Case& c : cases) {
        Bytes b = shared;
        set32(b, c.at, c.word);
        EXPECT_FALSE(animClipCheck(b.data(), uint32_t(b.size()), s.track.first)) << c.what;
    }
    EXPECT_FALSE(animClipCheck(nullptr, 100, s.track.first));
}

TEST(AnimTrackWorld, ChildrenFollowTheirParentsAndComeBackToLocal) {
    Skeleton s;
    const float quarterY[4] = {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)};
    std::memcpy(s.nodes[0].localRot, quarterY, 16);
    s.nodes[0].localPos[0] = 100;
    s.nodes[1].localPos[0] = 10;
    s.nodes[1].localPos[1] = 3;
    s.track.state = ANIM_LOCAL_VALID;
    animBuildWorld(&s.track);
    // A quarter turn about y takes x to -z (row vectors): the child stands at (100, 0, -10).
    EXPECT_NEAR(s.nodes[1].worldPos[0], 100.0f, 1e-4f);
    EXPECT_NEAR(s.nodes[1].worldPos[2], -10.0f, 1e-4f);
    EXPECT_NEAR(s.nodes[1].worldRot[1], quarterY[1], 1e-6f);
    EXPECT_EQ(s.track.state & (ANIM_WORLD_VALID | ANIM_MATRICES_VALID), ANIM_WORLD_VALID | ANIM_MATRICES_VALID);
    // Local back from the world data alone.
    s.nodes[1].localPos[0] = 0;
    s.nodes[1].localRot[1] = 0.3f;
    s.track.state = ANIM_WORLD_VALID;
    animEnsureLocal(&s.track);
    EXPECT_NEAR(s.nodes[1].localPos[0], 10.0f, 1e-4f);
    EXPECT_NEAR(s.nodes[1].localPos[1], 3.0f, 1e-4f);
    EXPECT_NEAR(s.nodes[1].localPos[2], 0.0f, 1e-4f);
    EXPECT_NEAR(s.nodes[1].localRot[1], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(s.nodes[1].localRot[3]), 1.0f, 1e-6f);
    // And from the matrices alone.
    s.nodes[1].localPos[0] = 0;
    s.track.state = ANIM_MATRICES_VALID;
    animEnsureLocal(&s.track);
    EXPECT_NEAR(s.nodes[1].localPos[0], 10.0f, 1e-4f);
    EXPECT_EQ(s.track.state & 3, 3);
}

TEST(AnimTrackPose, BlendCopyAndPlaceRoots) {
    Skeleton a, b, d;
    a.nodes[0].localPos[0] = 0;
    b.nodes[0].localPos[0] = 8;
    a.nodes[1].localPos[0] = 1;
    b.nodes[1].localPos[0] = 5;
    const float negHalfY[4] = {0, -std::sqrt(0.5f), 0, -std::sqrt(0.5f)};  // a quarter turn, opposite sign
    std::memcpy(b.nodes[0].localRot, negHalfY, 16);
    a.track.state = b.track.state = ANIM_LOCAL_VALID;
    animBlendPoses(&d.track, &a.track, &b.track, 0.25f);
    EXPECT_FLOAT_EQ(d.nodes[0].localPos[0], 2.0f);
    EXPECT_FLOAT_EQ(d.nodes[1].localPos[0], 1.0f);  // no clip moves every node: the child takes A's
    EXPECT_GT(d.nodes[0].localRot[3], 0.9f);        // the shorter arc
    EXPECT_GT(d.nodes[0].localRot[1], 0.0f);
    const float len = std::sqrt(d.nodes[0].localRot[1] * d.nodes[0].localRot[1] + d.nodes[0].localRot[3] * d.nodes[0].localRot[3]);
    EXPECT_NEAR(len, 1.0f, 1e-6f);
    EXPECT_TRUE(d.track.state & ANIM_LOCAL_VALID);
    // A mask byte of 0 keeps the destination node.
    const uint8_t mask[2] = {1, 0};
    d.nodes[1].localPos[0] = 42;
    animCopyPose(&d.track, &b.track, mask);
    EXPECT_FLOAT_EQ(d.nodes[0].localPos[0], 8.0f);
    EXPECT_FLOAT_EQ(d.nodes[1].localPos[0], 42.0f);
    // Roots placed by a matrix: a translation (5, 6, 7).
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    animPlaceRoots(&d.track, m);
    EXPECT_FLOAT_EQ(d.nodes[0].localPos[0], 13.0f);
    EXPECT_FLOAT_EQ(d.nodes[0].localPos[2], 7.0f);
    EXPECT_FLOAT_EQ(d.nodes[1].localPos[0], 42.0f);
    // Turned by the matrix's rotation first: the root at (1, 2, 3) under two
    // axis turns that carry each coordinate to another axis, and no turn.
    struct Turn {
        float rows[9], want[3];
    } const turns[] = {
        {{0, 1, 0, 0, 0, 1, 1, 0, 0}, {8, 7, 9}},
        {{0, 0, 1, 1, 0, 0, 0, 1, 0}, {7, 9, 8}},
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {6, 8, 10}},
    };
    for (const Turn& t : turns) {
        float r[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1};
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) r[4 * i + j] = t.rows[3 * i + j];
        const float at[4] = {1, 2, 3, 1};
        std::memcpy(d.nodes[0].localPos, at, 16);
        animPlaceRoots(&d.track, r);
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(d.nodes[0].localPos[i], t.want[i]) << i;
    }
}

// The library's product in argument order: a then b, the Hamilton product b a.
TEST(AnimQuatMul, SecondTimesFirst) {
    const float a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8};
    float out[4];
    animQuatMul(a, b, out);
    const float want[4] = {32, 32, 56, -6};
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
}

TEST(AnimTrackMirror, UnpairedKeptAndPairedNodes) {
    // Root, two partnered children and one kept child.
    AnimNode n[4]{};
    for (int i = 0; i < 4; i++) {
        n[i].localRot[3] = 1.0f;
        n[i].mirrorBasis[3] = 1.0f;
        n[i].next = i < 3 ? &n[i + 1] : nullptr;
        if (i) n[i].parent = &n[0];
    }
    n[0].flags = ANIM_NODE_ROOT;
    n[0].localPos[0] = 1; n[0].localPos[1] = 2; n[0].localPos[2] = 3;
    n[1].localPos[0] = 4;
    n[2].localPos[0] = -6;
    n[1].partner = &n[2];
    n[2].partner = &n[1];
    n[3].keepOnMirror = 1;
    n[3].localPos[1] = 9;
    AnimTrack t{};
    t.first = &n[0];
    t.state = ANIM_LOCAL_VALID | ANIM_MIRROR_REQUESTED;
    animApplyMirrorRequest(&t);
    EXPECT_TRUE(t.state & ANIM_MIRROR_APPLIED);
    EXPECT_EQ(t.state & 7, ANIM_WORLD_VALID);
    // The root is reflected in x: (1, 2, 3) shows at (-1, 2, 3), still unturned.
    EXPECT_FLOAT_EQ(n[0].worldPos[0], -1.0f);
    EXPECT_FLOAT_EQ(n[0].worldPos[2], 3.0f);
    EXPECT_NEAR(std::fabs(n[0].worldRot[3]), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(n[0].worldRot[1]), 1.0f, 1e-6f);
    // The partners exchange places: each stands where the other's reflection is.
    EXPECT_FLOAT_EQ(n[1].worldPos[0], 5.0f);
    EXPECT_FLOAT_EQ(n[2].worldPos[0], -5.0f);
    // The kept node is only carried by the turned root.
    EXPECT_FLOAT_EQ(n[3].worldPos[1], 11.0f);
    EXPECT_FLOAT_EQ(n[3].worldPos[2], -3.0f);
    // Asking again changes nothing; dropping the request mirrors once more.
    const float x = n[1].worldPos[0];
    animApplyMirrorRequest(&t);
    EXPECT_FLOAT_EQ(n[1].worldPos[0], x);
    EXPECT_TRUE(t.state & ANIM_MIRROR_APPLIED);
    t.state &= uint8_t(~ANIM_MIRROR_REQUESTED);
    animApplyMirrorRequest(&t);
    EXPECT_FALSE(t.state & ANIM_MIRROR_APPLIED);
    // Not during a transition.
    t.transition = 1;
    t.state |= ANIM_MIRROR_REQUESTED;
    animApplyMirrorRequest(&t);
    EXPECT_FALSE(t.state & ANIM_MIRROR_APPLIED);
}

TEST(AnimTrackUpdate, StepWithoutClipThenFullPose) {
    Skeleton s;
    s.nodes[0].localPos[0] = 3;
    s.nodes[1].localPos[1] = 4;
    s.track.mirrorRequest = 0;
    EXPECT_EQ(animStep(&s.track, 0), 0);
    EXPECT_EQ(s.track.state & 7, ANIM_LOCAL_VALID);
    animUpdate(&s.track);
    EXPECT_EQ(s.track.state & 7, 7);
    EXPECT_FLOAT_EQ(s.nodes[1].matrix[12], 3.0f);
    EXPECT_FLOAT_EQ(s.nodes[1].matrix[13], 4.0f);
    EXPECT_FLOAT_EQ(s.nodes[1].savedRot[3], 1.0f);
}

TEST(AnimQuatFromMatrix, EveryBranchRoundTrips) {
    const float r = std::sqrt(0.5f);
    const float cases[][4] = {
        {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {r, 0, 0, r}, {0, 0.6f, 0.8f, 0}, {0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& q : cases) {
        float m[16];
        const float p[3] = {0, 0, 0};
        grMatrixFromPose(m, q, p);
        float back[4];
        animQuatFromMatrix(m, back);
        const float d = back[0] * q[0] + back[1] * q[1] + back[2] * q[2] + back[3] * q[3];
        EXPECT_NEAR(std::fabs(d), 1.0f, 1e-5f) << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
    }
}

TEST(AnimKeyFind, EightByteEntries) {
    const uint32_t e[8] = {0x41200000u, 0, 0x41A00000u, 0, 0x41F00000u, 0, 0x42200000u, 0};  // 10, 20, 30, 40
    const uint8_t* p = reinterpret_cast<const uint8_t*>(e);
    EXPECT_EQ(animFindKey(4, p, 15.0f), 1u);
    EXPECT_EQ(animFindKey(4, p, 30.0f), 2u);
    EXPECT_EQ(animFindKey(4, p, 50.0f), 3u);
}

}  // namespace
