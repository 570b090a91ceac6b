// Skeleton tracks on the clip player: the track record, the checks of a
// track's bytes, keys into node matrices, rest poses, blends and steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/motionfile.h"
#include "support/skeleton.h"

namespace {

constexpr float kQuarter = 1.5707963f;  // a quarter turn, radians
constexpr float kEps = 1e-3f;

// A bare motion whose node 0 turns a quarter about the vertical and moves 10
// along x over one second, and whose node 1 bends a quarter about x with its
// rest translation kept.
PackBytes turnAndBend() {
    MotionGenMotion m;
    m.seconds = 1.0f;
    m.nodes.resize(2);
    m.nodes[0].keys = {yawKey(0.0f, 0.0f, 0, 0, 0), yawKey(1.0f, kQuarter, 10, 0, 0)};
    float s = std::sin(kQuarter / 2), c = std::cos(kQuarter / 2);
    m.nodes[1].keys = {MotionGenKey{0.0f, {0, 0, 0, 1}, {99, 99, 99}}, MotionGenKey{1.0f, {s, 0, 0, c}, {99, 99, 99}}};
    m.nodes[1].rotationOnly = true;
    return motionBareWrite(m);
}

const void* trackIn(const PackBytes& bare) { return bare.data() + sizeof(MotionHeader); }

void expectNear3(std::array<float, 3> got, std::array<float, 3> want, const char* what) {
    for (int i = 0; i < 3; i++) EXPECT_NEAR(got[i], want[i], kEps) << what << " axis " << i;
}

TEST(TrackPose, KeysInterpolateIntoParentRelativeMatrices) {
    PackBytes bare = turnAndBend();
    ASSERT_EQ(trackClipCheck(trackIn(bare), uint32_t(bare.size() - sizeof(MotionHeader))), 1);
    EXPECT_FLOAT_EQ(trackClipLength(trackIn(bare)), 1.0f);
    // Node 2 is not driven: it keeps its rest offset under node 1.
    TestSkeleton sk({-1, 0, 1}, {{{0, 0, 0}}, {{0, 5, 0}}, {{0, 0, 3}}});
    struct Case {
        float t;
        std::array<float, 3> root, child, grandchild;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        // Start: no turn, no bend.
        {0.0f, {0, 0, 0}, {0, 5, 0}, {0, 5, 3}},
        // Half way: an eighth turn about y, 5 along x; the bend an eighth about x.
        {0.5f, {5, 0, 0}, {5, 5, 0}, {5 + 3 * h * h, 5 - 3 * h, 3 * h * h}},
        // End: a quarter turn (+z goes to +x), a quarter bend (+z goes to -y).
        {1.0f, {10, 0, 0}, {10, 5, 0}, {10, 2, 0}},
        // Past the last key the end key holds; before the first the start.
        {3.0f, {10, 0, 0}, {10, 5, 0}, {10, 2, 0}},
        {-1.0f, {0, 0, 0}, {0, 5, 0}, {0, 5, 3}},
    };
    for (const Case& c : cases) {
        sk.pose(trackIn(bare), c.t);
        SCOPED_TRACE(c.t);
        expectNear3(sk.origin(0), c.root, "root");
        expectNear3(sk.origin(1), c.child, "child");
        expectNear3(sk.origin(2), c.grandchild, "grandchild");
    }
}

TEST(TrackPose, RotationOnlyNodeKeepsRestTranslation) {
    PackBytes bare = turnAndBend();
    TestSkeleton sk({-1, 0, 1}, {{{0, 0, 0}}, {{1, 2, 3}}, {{0, 0, 1}}});
    sk.pose(trackIn(bare), 0.0f);
    expectNear3(sk.origin(1), {1, 2, 3}, "rest translation, not 99");
    expectNear3(sk.origin(2), {1, 2, 4}, "past the track's nodes the rest pose holds");
}

TEST(TrackPose, BlendMixesTwoTracksAndNullGivesRest) {
    PackBytes bare = turnAndBend();
    TestSkeleton sk({-1, 0}, {{{0, 0, 0}}, {{0, 5, 0}}});
    // From the rest pose (no track) to the end pose of the track, a quarter of the way.
    sk.blend(nullptr, 0.0f, trackIn(bare), 1.0f, 0.25f);
    expectNear3(sk.origin(0), {2.5f, 0, 0}, "positions blend linearly");
    // Weight 1 is the second track alone, weight 0 the first.
    sk.blend(nullptr, 0.0f, trackIn(bare), 1.0f, 1.0f);
    expectNear3(sk.origin(0), {10, 0, 0}, "weight 1");
    sk.blend(trackIn(bare), 1.0f, nullptr, 0.0f, 0.0f);
    expectNear3(sk.origin(0), {10, 0, 0}, "weight 0");
    // The rotation of a half blend between no turn and a quarter is an eighth.
    sk.blend(nullptr, 0.0f, trackIn(bare), 1.0f, 0.5f);
    std::array<float, 3> x = transformPoint(sk.nodes[0].matrix, {0, 0, 1});
    const float h = std::sqrt(0.5f);
    expectNear3(x, {5 + h, 0, h}, "an eighth turn about y");
}

// A key stored as the negated quaternion is the same turn: the blend takes
// the shorter arc, so half way from no turn to a quarter (stored in the other
// hemisphere) is still an eighth, not three eighths the other way.
TEST(TrackPose, BlendTakesTheShortArcAcrossHemispheres) {
    const float s = std::sin(kQuarter / 2), c = std::cos(kQuarter / 2);
    struct Case {
        float sign;  // the end key as stored: +q or -q
    } cases[] = {{1.0f}, {-1.0f}};
    for (const Case& k : cases) {
        MotionGenMotion m;
        m.seconds = 1.0f;
        m.nodes.resize(1);
        m.nodes[0].keys = {yawKey(0.0f, 0.0f, 0, 0, 0),
                           MotionGenKey{1.0f, {0.0f, k.sign * s, 0.0f, k.sign * c}, {10, 0, 0}}};
        PackBytes bare = motionBareWrite(m);
        TestSkeleton sk({-1}, {{{0, 0, 0}}});
        sk.blend(nullptr, 0.0f, trackIn(bare), 1.0f, 0.5f);
        std::array<float, 3> x = transformPoint(sk.nodes[0].matrix, {0, 0, 1});
        const float h = std::sqrt(0.5f);
        expectNear3(x, {5 + h, 0, h}, k.sign > 0 ? "stored +q" : "stored -q");
        // Blending the track with itself at two times crosses no hemisphere either.
        sk.blend(trackIn(bare), 1.0f, trackIn(bare), 1.0f, 0.5f);
        x = transformPoint(sk.nodes[0].matrix, {0, 0, 1});
        expectNear3(x, {11, 0, 0}, "a quarter turn: +z goes to +x");
    }
}

TEST(TrackRecord, InitAndStart) {
    AnimTrack t;
    std::memset(&t, 0xAB, sizeof t);
    sysInitTrackRecord(&t);
    EXPECT_EQ(t.first, nullptr);
    EXPECT_EQ(t.clip, nullptr);
    EXPECT_EQ(t.time, 0.0f);
    EXPECT_EQ(t.state, 0);
    EXPECT_EQ(t.mirrorRequest, 0);

    PackBytes bare = turnAndBend();
    TestSkeleton sk({-1, 0}, {{{0, 0, 0}}, {{0, 5, 0}}});
    const uint8_t* clip = sk.clipOf(trackIn(bare));
    ASSERT_NE(clip, nullptr);
    t.started = 1;
    t.transition = 1;
    t.time = 0.5f;
    sysTrackInit(&t, clip, 0.25f);
    EXPECT_EQ(t.clip, clip);
    EXPECT_EQ(t.speed, 0.25f);
    EXPECT_EQ(t.duration, 1.0f);
    EXPECT_EQ(t.started, 0);
    EXPECT_EQ(t.transition, 0);
    EXPECT_EQ(t.time, 0.5f) << "the time is the caller's";
    sysTrackInit(&t, nullptr, 0.0f);
    EXPECT_EQ(t.clip, nullptr);
    EXPECT_EQ(t.duration, 0.0f);
}

// A started track steps its clip as the model update does: the first step
// shows the start time, each later one moves on by the speed.
TEST(TrackStep, StartedTrackLoopsOrEndsOnItsClip) {
    PackBytes bare = turnAndBend();
    struct Case {
        int loop;
        int calls;
        float time;  // after the calls
        int ended;   // the last step's answer
    };
    // 0.375 a step: the first shows the start, then 0.375, 0.75, 1.125 ...
    const Case cases[] = {
        {1, 1, 0.0f, 0}, {1, 3, 0.75f, 0}, {1, 4, 0.125f, 0}, {0, 3, 0.75f, 0}, {0, 4, 1.0f, 1}, {0, 9, 1.0f, 1},
    };
    for (const Case& c : cases) {
        TestSkeleton sk({-1}, {{{0, 0, 0}}});
        sysInitTrackRecord(&sk.track);
        sk.track.first = sk.nodes.data();
        sysTrackInit(&sk.track, sk.clipOf(trackIn(bare)), 0.375f);
        int ended = 0;
        for (int i = 0; i < c.calls; i++) ended = animStep(&sk.track, c.loop);
        animUpdate(&sk.track);
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " calls " << c.calls);
        EXPECT_NEAR(sk.track.time, c.time, 1e-5f);
        EXPECT_EQ(ended, c.ended);
        EXPECT_NEAR(sk.origin(0)[0], 10.0f * c.time, kEps) << "the pose is the one at the time";
    }
}

}  // namespace
