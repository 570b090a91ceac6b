// Motion tracks built into node clips: the clip player poses each node as the
// track does (keys, held ends, rest poses), and malformed tracks are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "render/animtrack.h"
#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/skeleton.h"
#include "support/trackref.h"

namespace {

constexpr float kQuarter = 1.5707963f;

const void* trackIn(const PackBytes& bare) { return bare.data() + sizeof(MotionHeader); }
uint32_t roomOf(const PackBytes& bare) { return uint32_t(bare.size() - sizeof(MotionHeader)); }

// A skeleton of n nodes (node 0 the root) with a rest pose per node.
struct Rig {
    std::vector<AnimNode> nodes;
    std::vector<std::array<float, 4>> rot;
    std::vector<std::array<float, 3>> pos;
    explicit Rig(uint32_t n) : nodes(n), rot(n), pos(n) {
        for (uint32_t k = 0; k < n; k++) {
            const float a = 0.1f * float(k + 1);
            rot[k] = {std::sin(a / 2), 0.0f, 0.0f, std::cos(a / 2)};
            pos[k] = {float(k), 2.0f * float(k) + 1.0f, -3.0f};
            nodes[k].next = k + 1 < n ? &nodes[k + 1] : nullptr;
            nodes[k].parent = k ? &nodes[0] : nullptr;
            nodes[k].flags = k ? 0 : ANIM_NODE_ROOT;
        }
    }
    TrackClipRest rest() const {
        return TrackClipRest{uint32_t(nodes.size()), reinterpret_cast<const float(*)[4]>(rot.data()),
                             reinterpret_cast<const float(*)[3]>(pos.data())};
    }
};

// The clip of a bare motion for the rig; empty when refused.
std::vector<uint8_t> clipOf(const PackBytes& bare, const Rig& rig) {
    const uint32_t size = trackClipSize(trackIn(bare), roomOf(bare), uint32_t(rig.nodes.size()));
    if (!size) return {};
    std::vector<uint8_t> clip(size);
    const TrackClipRest rest = rig.rest();
    if (!trackClipBuild(trackIn(bare), roomOf(bare), &rest, clip.data(), size)) return {};
    return clip;
}

// The track's own local pose of node k at t: its keys, else the rest pose;
// a rotation-only node with the rest translation.
void trackPose(const void* track, const Rig& rig, uint32_t k, float t, float q[4], float p[3]) {
    if (!trackref::refTrackNodePose(track, k, t, q, p)) {
        std::memcpy(q, rig.rot[k].data(), 16);
        std::memcpy(p, rig.pos[k].data(), 12);
        return;
    }
    MotionNodeKeys nk;
    std::memcpy(&nk, static_cast<const uint8_t*>(track) + sizeof(MotionTrack) + k * sizeof(MotionNodeKeys), sizeof nk);
    if (nk.flags & MOTION_KEYS_ROTATION) std::memcpy(p, rig.pos[k].data(), 12);
}

// The angle between two unit rotations (q and -q are one rotation).
float rotationGap(const float a[4], const float b[4]) {
    float d = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]);
    return 2.0f * std::acos(std::fmin(d, 1.0f));
}

// Poses every node of the rig from the clip at t and compares with the track.
// tolerance: the rotation gap allowed (the clip player turns along the arc,
// the track by a normalised lerp; both agree at the keys).
void expectPoseAsTrack(const PackBytes& bare, Rig& rig, const std::vector<uint8_t>& clip, float t, float tolerance,
                       const char* what, int onlyNode = -1) {
    AnimTrack track{};
    track.first = rig.nodes.data();
    track.clip = clip.data();
    animLoadKeys(&track, clip.data(), t);
    animEvaluatePose(&track);
    for (uint32_t k = 0; k < rig.nodes.size(); k++) {
        if (onlyNode >= 0 && k != uint32_t(onlyNode)) continue;
        float q[4], p[3];
        trackPose(trackIn(bare), rig, k, t, q, p);
        const AnimNode& n = rig.nodes[k];
        EXPECT_LE(rotationGap(n.localRot, q), tolerance) << what << " t " << t << " node " << k;
        for (int i = 0; i < 3; i++) EXPECT_NEAR(n.localPos[i], p[i], 1e-4f) << what << " t " << t << " node " << k;
    }
}

MotionGenKey key(float time, float yaw, float x, float y, float z) { return yawKey(time, yaw, x, y, z); }

struct MotionCase {
    const char* what;
    MotionGenMotion motion;
    uint32_t rigNodes;
};

std::vector<MotionCase> motionCases() {
    std::vector<MotionCase> cases;
    {
        // Keys not at the ends: the first key holds before, the last after.
        MotionGenMotion m;
        m.seconds = 2.0f;
        m.nodes.resize(3);
        m.nodes[0].keys = {key(0.5f, 0, 0, 0, 0), key(1.0f, kQuarter, 10, 0, 0), key(1.5f, 2 * kQuarter, 10, 5, 0)};
        m.nodes[1].keys = {key(0.25f, -0.5f * kQuarter, 1, 2, 3), key(1.75f, 0.5f * kQuarter, 4, 5, 6)};
        m.nodes[1].rotationOnly = true;
        m.nodes[2].keys = {key(0.75f, kQuarter, 7, 8, 9)};  // one key: held throughout
        cases.push_back({"held ends, rotation-only, lone key", m, 5});  // nodes 3, 4 past the track
    }
    {
        // A node without keys keeps its rest pose; keys across the hemisphere take the short arc.
        MotionGenMotion m;
        m.seconds = 1.0f;
        m.nodes.resize(2);
        m.nodes[1].keys = {MotionGenKey{0.0f, {0, 0, 0, 1}, {0, 0, 0}}, MotionGenKey{1.0f, {0, -0.3826834f, 0, -0.9238795f}, {2, 0, 0}}};
        cases.push_back({"keyless node and short arc", m, 2});
    }
    {
        // A still track: every key at 0, length 0.
        MotionGenMotion m;
        m.seconds = 0.0f;
        m.nodes.resize(1);
        m.nodes[0].keys = {key(0.0f, kQuarter, 3, 2, 1)};
        cases.push_back({"still track", m, 1});
    }
    {
        // Keys past the length: the pose at the length lies between two keys.
        MotionGenMotion m;
        m.seconds = 1.0f;
        m.nodes.resize(1);
        m.nodes[0].keys = {key(0.0f, 0, 0, 0, 0), key(2.0f, kQuarter, 8, 0, 0)};
        cases.push_back({"keys past the length", m, 1});
    }
    for (int id : {int(MOTION_STAND), 0, 100, 351, 1000}) {
        MotionGenMotion m = motionGenFor(id);
        if (m.present && !m.nodes.empty()) cases.push_back({"generated motion", m, uint32_t(MOTIONGEN_NODES)});
    }
    return cases;
}

// Node k's key times inside the track, with 0 and the length.
std::vector<float> keyTimes(const MotionGenMotion& m, uint32_t k) {
    std::vector<float> times{0.0f, m.seconds};
    if (k < m.nodes.size())
        for (const MotionGenKey& key : m.nodes[k].keys)
            if (key.time >= 0.0f && key.time <= m.seconds) times.push_back(key.time);
    return times;
}

TEST(TrackClipPose, AtTheKeysTheClipPosesEveryNodeAsTheTrack) {
    for (const MotionCase& c : motionCases()) {
        const PackBytes bare = motionBareWrite(c.motion);
        Rig rig(c.rigNodes);
        const std::vector<uint8_t> clip = clipOf(bare, rig);
        ASSERT_FALSE(clip.empty()) << c.what;
        ASSERT_EQ(animClipCheck(clip.data(), uint32_t(clip.size()), rig.nodes.data()), 1) << c.what;
        float duration;
        std::memcpy(&duration, clip.data() + 8, 4);
        EXPECT_EQ(duration, c.motion.seconds) << c.what;
        for (uint32_t k = 0; k < c.rigNodes; k++)
            for (float t : keyTimes(c.motion, k)) expectPoseAsTrack(bare, rig, clip, t, 1e-3f, c.what, int(k));
    }
}

TEST(TrackClipPose, BetweenKeysTheArcStaysNearTheTracksLerp) {
    for (const MotionCase& c : motionCases()) {
        const PackBytes bare = motionBareWrite(c.motion);
        Rig rig(c.rigNodes);
        const std::vector<uint8_t> clip = clipOf(bare, rig);
        ASSERT_FALSE(clip.empty()) << c.what;
        // Translations are linear in both; a quarter turn's lerp strays under 0.02 rad from the arc.
        for (int step = 0; step <= 40; step++) expectPoseAsTrack(bare, rig, clip, c.motion.seconds * float(step) / 40.0f, 0.03f, c.what);
    }
}

TEST(TrackClipPose, TrackPlayerStepsAClipBuiltFromTheBankToItsEnd) {
    const PackBytes bare = motionBareWrite(motionGenFor(MOTION_STAND));
    Rig rig(MOTIONGEN_NODES);
    const std::vector<uint8_t> clip = clipOf(bare, rig);
    ASSERT_FALSE(clip.empty());
    AnimTrack t{};
    t.first = rig.nodes.data();
    t.clip = clip.data();
    std::memcpy(&t.duration, clip.data() + 8, 4);
    t.speed = 1.0f / 60.0f;
    int ended = 0, steps = 0;
    while (!ended && steps < 10000) ended = animStep(&t, 0), steps++;
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(t.time, t.duration);
    expectPoseAsTrack(bare, rig, clip, t.duration, 1e-3f, "end of the stand");
}

// A track with n keys on node 0 at times first, first + 1, ... over length seconds.
PackBytes manyKeys(int n, float first, float length) {
    MotionGenMotion m;
    m.seconds = length;
    m.nodes.resize(1);
    for (int i = 0; i < n; i++) m.nodes[0].keys.push_back(key(first + float(i), 0.01f * float(i), 0, 0, 0));
    return motionBareWrite(m);
}

TEST(TrackClipBuild, RefusesWhatDoesNotFitWhole) {
    MotionGenMotion m;
    m.seconds = 1.0f;
    m.nodes.resize(2);
    m.nodes[0].keys = {key(0.0f, 0, 0, 0, 0), key(1.0f, kQuarter, 10, 0, 0)};
    m.nodes[1].keys = {key(0.0f, 0, 0, 0, 0), key(1.0f, kQuarter, 0, 0, 0)};
    const PackBytes good = motionBareWrite(m);
    const uint32_t room = roomOf(good);
    ASSERT_EQ(trackClipCheck(trackIn(good), room), 1);
    ASSERT_GT(trackClipSize(trackIn(good), room, 2), 0u);
    constexpr size_t kKeys = sizeof(MotionTrack) + 2 * sizeof(MotionNodeKeys);
    struct Case {
        const char* what;
        void (*spoil)(uint8_t* track);
        uint32_t room;
    };
    const Case cases[] = {
        {"room shorter than the keys", [](uint8_t*) {}, room - 1},
        {"room shorter than the head", [](uint8_t*) {}, 4},
        {"node count past the room", [](uint8_t* t) { uint16_t n = 4000; std::memcpy(t + 4, &n, 2); }, room},
        {"node keys past the key array", [](uint8_t* t) { uint8_t c = 3; std::memcpy(t + sizeof(MotionTrack) + 2, &c, 1); },
         room},
        {"first key past the key array",
         [](uint8_t* t) { uint16_t f = 3; std::memcpy(t + sizeof(MotionTrack) + sizeof(MotionNodeKeys), &f, 2); }, room},
        {"negative length", [](uint8_t* t) { float l = -1.0f; std::memcpy(t, &l, 4); }, room},
        {"length not a number",
         [](uint8_t* t) { float l = std::numeric_limits<float>::quiet_NaN(); std::memcpy(t, &l, 4); }, room},
        {"key times not rising",
         [](uint8_t* t) { float v = 0.0f; std::memcpy(t + kKeys + sizeof(MotionKey), &v, 4); }, room},
        {"key time not a number",
         [](uint8_t* t) { float v = std::numeric_limits<float>::quiet_NaN(); std::memcpy(t + kKeys, &v, 4); }, room},
        {"infinite key position",
         [](uint8_t* t) { float v = std::numeric_limits<float>::infinity(); std::memcpy(t + kKeys + 16, &v, 4); }, room},
    };
    Rig rig(2);
    const TrackClipRest rest = rig.rest();
    std::vector<uint8_t> out(1 << 16);
    for (const Case& c : cases) {
        PackBytes bad = good;
        c.spoil(bad.data() + sizeof(MotionHeader));
        EXPECT_EQ(trackClipCheck(bad.data() + sizeof(MotionHeader), c.room), 0) << c.what;
        EXPECT_EQ(trackClipSize(bad.data() + sizeof(MotionHeader), c.room, 2), 0u) << c.what;
        EXPECT_EQ(trackClipBuild(bad.data() + sizeof(MotionHeader), c.room, &rest, out.data(), uint32_t(out.size())), 0)
            << c.what;
    }
    EXPECT_EQ(trackClipSize(nullptr, 100, 2), 0u);
    EXPECT_EQ(trackClipCheck(nullptr, 100), 0);
    EXPECT_EQ(trackClipLength(nullptr), 0.0f);
    EXPECT_EQ(trackClipLength(trackIn(good)), 1.0f);
    EXPECT_EQ(trackClipSize(trackIn(good), room, 0), 0u) << "no skeleton nodes";
    EXPECT_EQ(trackClipSize(trackIn(good), room, TRACKCLIP_MAX_NODES + 1), 0u) << "more nodes than a clip poses";
    EXPECT_GT(trackClipSize(trackIn(good), room, TRACKCLIP_MAX_NODES), 0u);
    // The pair bytes index a stream of at most 256 keys; the held copies count.
    struct Keys {
        int n;
        float first, length;
        bool fits;
    };
    const Keys keys[] = {
        {255, 0.0f, 254.0f, true},   // no copies
        {254, 1.0f, 255.0f, true},   // held before and after: 256
        {255, 1.0f, 255.0f, true},   // held before: 256
        {255, 1.0f, 256.0f, false},  // held before and after: 257
        {255, 0.0f, 255.0f, true},   // held after: 256
    };
    for (const Keys& k : keys) {
        const PackBytes bare = manyKeys(k.n, k.first, k.length);
        EXPECT_EQ(trackClipSize(trackIn(bare), roomOf(bare), 1) > 0, k.fits) << k.n << " keys from " << k.first;
        EXPECT_EQ(trackClipCheck(trackIn(bare), roomOf(bare)), k.fits ? 1 : 0) << k.n << " keys from " << k.first;
    }
    // The output room and the rest pose.
    const uint32_t size = trackClipSize(trackIn(good), room, 2);
    EXPECT_EQ(trackClipBuild(trackIn(good), room, &rest, out.data(), size - 1), 0);
    EXPECT_EQ(trackClipBuild(trackIn(good), room, nullptr, out.data(), size), 0);
    TrackClipRest noRot = rest;
    noRot.rot = nullptr;
    EXPECT_EQ(trackClipBuild(trackIn(good), room, &noRot, out.data(), size), 0);
    EXPECT_EQ(trackClipBuild(trackIn(good), room, &rest, nullptr, size), 0);
    EXPECT_EQ(trackClipBuild(trackIn(good), room, &rest, out.data(), size), 1);
}

}  // namespace

namespace {

// The clip's bytes: the head, one key entry per segment, the stream tables,
// the pair bytes (4-aligned), then each node's rotation and translation
// streams (count, then 20- and 16-byte keys).
TEST(TrackClipBuild, LayoutHoldsOneSegmentPerKeyTimeAndAStreamPerNode) {
    // Node 0 keys at 0, 0.5 and 1 (none held); node 1 turns only, keys at
    // 0.25 and 1 (the first held back to 0); node 2 is past the track (rest).
    MotionGenMotion m;
    m.seconds = 1.0f;
    m.nodes.resize(2);
    m.nodes[0].keys = {key(0.0f, 0, 1, 2, 3), key(0.5f, 0.2f, 4, 5, 6), key(1.0f, 0.4f, 7, 8, 9)};
    m.nodes[1].keys = {key(0.25f, 0.1f, 0, 0, 0), key(1.0f, 0.3f, 0, 0, 0)};
    m.nodes[1].rotationOnly = true;
    const PackBytes bare = motionBareWrite(m);
    Rig rig(3);
    // 28 head + (4 + 3 x 8) keys + 2 x 12 tables + 18 pair bytes, aligned: 100;
    // streams 4 + 3 x 20 + 4 + 3 x 16, 4 + 3 x 20 + 4 + 2 x 16, 4 + 2 x 20 + 4 + 2 x 16.
    EXPECT_EQ(trackClipSize(trackIn(bare), roomOf(bare), 3), 100u + 116u + 100u + 80u);
    const std::vector<uint8_t> clip = clipOf(bare, rig);
    ASSERT_EQ(clip.size(), 396u);
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, clip.data() + at, 4);
        return v;
    };
    auto f32 = [&](size_t at) {
        float v;
        std::memcpy(&v, clip.data() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(4), 0u) << "type 0, full keys";
    EXPECT_EQ(u32(16), 28u);
    EXPECT_EQ(u32(28), 3u) << "segments";
    const float ends[3] = {0.25f, 0.5f, 1.0f};
    // Per segment and node: {rotation key, translation key}.
    const uint8_t pairs[3][6] = {{0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(f32(32 + 8 * size_t(k)), ends[k]) << k;
        const uint32_t at = u32(36 + 8 * size_t(k));
        EXPECT_EQ(at, 80u + 6u * uint32_t(k)) << k;
        for (int b = 0; b < 6; b++) EXPECT_EQ(clip[at + size_t(b)], pairs[k][b]) << "segment " << k << " byte " << b;
    }
    EXPECT_EQ(u32(20), 56u);
    EXPECT_EQ(u32(24), 68u);
    const uint32_t rotStreams[3] = {100, 216, 316}, posStreams[3] = {164, 280, 360}, keys[3] = {3, 3, 2}, posKeys[3] = {3, 2, 2};
    for (uint32_t k = 0; k < 3; k++) {
        EXPECT_EQ(u32(56 + 4 * k), rotStreams[k]) << k;
        EXPECT_EQ(u32(68 + 4 * k), posStreams[k]) << k;
        EXPECT_EQ(u32(rotStreams[k]), keys[k]) << k;
        EXPECT_EQ(u32(posStreams[k]), posKeys[k]) << k;
    }
    // Node 1's held first key at 0, then its own key at 0.25.
    EXPECT_EQ(f32(216 + 4), 0.0f);
    EXPECT_EQ(f32(216 + 4 + 20), 0.25f);
    EXPECT_EQ(f32(216 + 4 + 40), 1.0f);
    // Its translation keys are the rest translation.
    EXPECT_EQ(f32(280 + 4 + 4), rig.pos[1][0]);
    EXPECT_EQ(f32(280 + 4 + 8), rig.pos[1][1]);
}

TEST(TrackClipBuild, LoneKeyHeldToTheLengthAndZeroRotationIsNoTurn) {
    MotionGenMotion m;
    m.seconds = 1.0f;
    m.nodes.resize(1);
    m.nodes[0].keys = {MotionGenKey{0.0f, {0, 0, 0, 0}, {1, 2, 3}}};
    const PackBytes bare = motionBareWrite(m);
    Rig rig(1);
    // One segment; the key and its held copy at the length in each stream.
    EXPECT_EQ(trackClipSize(trackIn(bare), roomOf(bare), 1), 52u + 44u + 36u);
    const std::vector<uint8_t> clip = clipOf(bare, rig);
    ASSERT_FALSE(clip.empty());
    AnimTrack t{};
    t.first = rig.nodes.data();
    t.clip = clip.data();
    animLoadKeys(&t, clip.data(), 0.5f);
    animEvaluatePose(&t);
    const float identity[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; i++) EXPECT_EQ(rig.nodes[0].localRot[i], identity[i]) << i;
    EXPECT_EQ(rig.nodes[0].localPos[2], 3.0f);
}

}  // namespace
