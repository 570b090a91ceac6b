/*
 * Sets an eye, target, angles or layer values and reads back what the view derives from them:
 * distances, angles, a matrix and partition depths. Setters act on one shared global view at once,
 * while the shown getters follow only when sysViewFrame limits the pitch, fills one of two
 * alternating copies and hands the matrix to the renderer. The view tests therefore begin with
 * freshView, once per row where they run a table. The last two tests leave the view alone and
 * cover the video, timer and language words and the clip player's reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/renderer.h"
#include "runtime/view.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Also clears the frame hook, which a reset is not relied on to do; a hook left by another test
// would otherwise still be called by sysViewFrame.
void freshView() {
    sysViewInitCopies();
    sysViewReset();
    sysViewSetFrameHook(nullptr);
}

// A pitch-space point through the view matrix (row vector, model space).
void toView(const float* m, const float p[3], float out[3]) {
    // Pitch units become model units at a fifth of the size with x mirrored, so (300, -200, 100)
    // becomes (-60, -40, 20).
    const float q[3] = {-0.2f * p[0], 0.2f * p[1], 0.2f * p[2]};
    // With row vectors the translation sits in m[12] to m[14], added once because the point's
    // fourth component is taken as 1.
    for (int c = 0; c < 3; c++) out[c] = q[0] * m[c] + q[1] * m[4 + c] + q[2] * m[8 + c] + m[12 + c];
}
}  // namespace

TEST(ViewSetters, ClipAndScreenDistanceLimits) {
    struct Clip {
        float nearIn, farIn, nearOut, farOut;
    };
    // Near is raised to at least 1 first, then far to at least 100 past that result: 0.5 and 60
    // give 1 and 1 + 100 = 101, while 10 and 50 give 10 and 110.
    const Clip clips[] = {{0.5f, 60.0f, 1.0f, 101.0f}, {50.0f, 16000.0f, 50.0f, 16000.0f},
                          {10.0f, 50.0f, 10.0f, 110.0f}, {-3.0f, 500.0f, 1.0f, 500.0f}};
    for (const Clip& c : clips) {
        freshView();
        sysViewSetClip(c.nearIn, c.farIn);
        EXPECT_FLOAT_EQ(sysView.nearClip, c.nearOut) << c.nearIn << ", " << c.farIn;
        EXPECT_FLOAT_EQ(sysView.farClip, c.farOut) << c.nearIn << ", " << c.farIn;
    }
    // The screen distance has a floor of 200; 900 lies above it and passes unchanged.
    sysViewSetScreenDist(150.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 200.0f);
    sysViewSetScreenDist(900.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 900.0f);
    // Negative offsets and spacings are stored as 0, each of the pair on its own, so one bad value
    // does not disturb the other.
    sysViewSetLayerOffsets(-5.0f, 7.0f);
    sysViewSetLayerSpacing(3.0f, -1.0f);
    EXPECT_EQ(sysView.layerFront, 0.0f);
    EXPECT_EQ(sysView.layerBack, 7.0f);
    EXPECT_EQ(sysView.spacingFront, 3.0f);
    EXPECT_EQ(sysView.spacingBack, 0.0f);
}

TEST(ViewAngles, DirectionPitchAndYawOfTargets) {
    struct Case {
        const char* name;
        float tx, ty, tz;
        float dist, dx, dy, dz, pitch, yaw;
    };
    // Targets are offsets from the eye. With no offset there is no direction, so the view falls
    // back to +z at a distance of 10000. Yaw is measured from +z towards +x, which puts (-5, -5)
    // at -3/4 pi, and pitch is positive upwards although y points down, so the offset -4, 3 gives
    // asin(4/5).
    const Case cases[] = {
        {"eye on target", 0, 0, 0, 10000.0f, 0, 0, 1, 0, 0},
        {"along +z", 0, 0, 10, 10, 0, 0, 1, 0, 0},
        {"along +x", 10, 0, 0, 10, 1, 0, 0, 0, kPi / 2},
        {"straight up (y points down)", 0, -10, 0, 10, 0, -1, 0, kPi / 2, 0},
        {"straight down", 0, 4, 0, 4, 0, 1, 0, -kPi / 2, 0},
        {"behind and left", -5, 0, -5, std::sqrt(50.0f), -std::sqrt(0.5f), 0, -std::sqrt(0.5f), 0, -3 * kPi / 4},
        {"3-4-5 upward", 0, -4, 3, 5, 0, -0.8f, 0.6f, std::asin(0.8f), 0},
    };
    for (const Case& c : cases) {
        freshView();
        // An eye off the origin makes a direction taken from the target alone come out wrong.
        sysViewSetEye(1, 2, 3);
        sysViewSetTarget(1 + c.tx, 2 + c.ty, 3 + c.tz);
        EXPECT_FLOAT_EQ(sysViewGetDistance(), c.dist) << c.name;
        float d[3];
        sysViewGetDir(d);
        EXPECT_NEAR(d[0], c.dx, 1e-6) << c.name;
        EXPECT_NEAR(d[1], c.dy, 1e-6) << c.name;
        EXPECT_NEAR(d[2], c.dz, 1e-6) << c.name;
        EXPECT_NEAR(sysViewGetPitch(), c.pitch, 1e-6) << c.name;
        EXPECT_NEAR(sysViewGetYaw(), c.yaw, 1e-6) << c.name;
    }
}

TEST(ViewAngles, SetAnglesKeepsTheDistanceAndWrapsTheYaw) {
    struct Case {
        float pitch, yaw, pitchOut, yawOut;
    };
    // Pitch is held to a quarter turn either way, so 2.0 becomes pi/2, while yaw is wrapped by
    // whole turns: -7 + 2 pi is about -0.717.
    const Case cases[] = {
        {0.3f, 2.0f, 0.3f, 2.0f},
        {-0.4f, 2 * kPi + 1.0f, -0.4f, 1.0f},
        {0.0f, -kPi, 0.0f, kPi},  // -pi lies outside (-pi, pi]
        {2.0f, 0.5f, kPi / 2, 0.5f},
        {-2.0f, -7.0f, -kPi / 2, -7.0f + 2 * kPi},
    };
    for (const Case& c : cases) {
        freshView();
        sysViewSetEye(100, -50, 20);
        sysViewSetTarget(100, -50, 520);  // 500 away
        sysViewSetAngles(c.pitch, c.yaw);
        EXPECT_NEAR(sysViewGetPitch(), c.pitchOut, 1e-5) << c.pitch << ", " << c.yaw;
        EXPECT_NEAR(sysViewGetYaw(), c.yawOut, 1e-5) << c.pitch << ", " << c.yaw;
        // The target moved round the eye at the same distance; re-deriving gives the same angles.
        sysViewSetEye(100, -50, 20);
        EXPECT_NEAR(sysViewGetDistance(), 500.0f, 1e-3) << c.pitch;
        EXPECT_NEAR(sysViewGetPitch(), c.pitchOut, 1e-4) << c.pitch;
        // Looking straight up or down leaves no horizontal part to take a yaw from, so the heading
        // is compared only away from those two pitches.
        if (std::fabs(c.pitchOut) < kPi / 2 - 1e-3) {
            float turn = std::remainder(sysViewGetYaw() - c.yawOut, 2 * kPi);  // pi and -pi are one heading
            EXPECT_NEAR(turn, 0.0f, 1e-4) << c.yaw;
        }
    }
    freshView();
    sysViewSetRoll(3 * kPi);
    EXPECT_NEAR(sysViewGetRoll(), kPi, 1e-5);
    sysViewSetRoll(-0.25f);
    EXPECT_FLOAT_EQ(sysViewGetRoll(), -0.25f);
}

TEST(ViewMatrix, EyeAtTheOriginTargetAheadRollTurnsTheSide) {
    freshView();
    sysViewSetEye(300, -200, 100);
    sysViewSetTarget(-700, -200, 100);  // looking along -x, 1000 away
    const float* m = sysViewGetMatrix();
    // The third point is 500 pitch units above the eye, since y points down; at a fifth of the
    // size it must land at y = -100 in view space.
    const float eye[3] = {300, -200, 100}, target[3] = {-700, -200, 100}, above[3] = {300, -700, 100};
    float v[3];
    toView(m, eye, v);
    EXPECT_NEAR(v[0], 0, 1e-3);
    EXPECT_NEAR(v[1], 0, 1e-3);
    EXPECT_NEAR(v[2], 0, 1e-3);
    toView(m, target, v);
    EXPECT_NEAR(v[0], 0, 1e-3);
    EXPECT_NEAR(v[1], 0, 1e-3);
    EXPECT_NEAR(v[2], 200, 1e-3) << "1000 pitch units ahead are 200 model units";
    toView(m, above, v);  // y keeps pointing down in view space
    EXPECT_NEAR(v[0], 0, 1e-3);
    EXPECT_NEAR(v[1], -100, 1e-3);
    sysViewSetRoll(kPi / 2);
    toView(sysViewGetMatrix(), above, v);
    // The absolute value leaves open to which side a positive roll turns.
    EXPECT_NEAR(std::fabs(v[0]), 100, 1e-3) << "a quarter roll turns up into the side";
    EXPECT_NEAR(v[1], 0, 1e-3);
}

TEST(ViewFrame, PitchLimitCopiesAndHandOver) {
    freshView();
    // Static, so the lambda can count without a capture; it is zeroed by hand because a static
    // keeps its value if the test runs again in one process.
    static int hookCalls;
    hookCalls = 0;
    sysViewSetFrameHook([] { hookCalls++; });
    sysViewSetEye(0, 0, 0);
    sysViewSetTarget(0, 0, 100);
    // 1.5 lies between the frame's limit of 1.4835299 and the setter's pi/2, so the setter lets it
    // through and the frame is what cuts it down.
    sysViewSetAngles(1.5f, 0.7f);
    EXPECT_NE(sysViewShownPitch(), 1.4835299f) << "nothing shown before the frame";
    sysViewFrame();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FLOAT_EQ(sysViewGetPitch(), 1.4835299f);
    EXPECT_FLOAT_EQ(sysViewGetYaw(), 0.7f);
    EXPECT_FLOAT_EQ(sysViewShownPitch(), 1.4835299f);
    const float* shownFirst = sysViewShownMatrix();
    for (int i = 0; i < 16; i++) EXPECT_EQ(grViewGetViewMatrix()[i], shownFirst[i]) << i;

    // The next frame goes to the other copy; the first keeps what was shown.
    float firstEye = sysViewShownEyeX();
    sysViewSetEye(50, 0, 0);
    sysViewSetTarget(50, 0, 100);
    sysViewFrame();
    // Compares addresses, not contents: the second frame must fill the other copy, and the third
    // must come back to the first.
    EXPECT_NE(sysViewShownMatrix(), shownFirst);
    EXPECT_NE(shownFirst[12], sysViewShownMatrix()[12]) << "eye moved";
    EXPECT_EQ(sysViewShownEyeX(), 50.0f);
    EXPECT_EQ(firstEye, 0.0f);
    EXPECT_FLOAT_EQ(sysViewShownPitch(), 0.0f);
    sysViewFrame();
    EXPECT_EQ(sysViewShownMatrix(), shownFirst) << "copies alternate";
    EXPECT_EQ(hookCalls, 3);
    sysViewSetFrameHook(nullptr);
}

TEST(ViewFrame, DetailScaleFollowsThePitch) {
    struct Case {
        float pitch, scale;  // default view: near 50, projection distance 1430
    };
    // The part above 1430 is 90 when level and climbs to 140 at pi/4, where it stays, as 1.2
    // shows. Halfway, at pi/8, it is 90 + 25 = 115. Looking down by pi/4 takes off just 20.
    const Case cases[] = {
        {0.0f, 90.0f / 1430}, {kPi / 4, 140.0f / 1430}, {1.2f, 140.0f / 1430},
        {kPi / 8, 115.0f / 1430}, {-kPi / 4, 70.0f / 1430},
    };
    for (const Case& c : cases) {
        freshView();
        sysViewSetAngles(c.pitch, 0.0f);
        sysViewFrame();
        EXPECT_NEAR(sysViewGetLodScale(), c.scale, 1e-5) << c.pitch;
    }
}

TEST(ViewPartitions, DistancesByMode) {
    struct Case {
        uint32_t mode;
        float base;
        // In model units the base 5000 is 1000, the offsets 200 and the spacings 100. The back
        // partitions lie at 1000 + 200 and 100 further, the front ones at 1000 - 200 and then 100
        // nearer each. A partition the mode leaves out repeats its neighbour, and results are held
        // between near and far.
        float d[5];  // partitions -2, -1, 0, 1, 2
    };
    // near 50, far 16000 (10 and 3200 in model units); offsets 1000, spacings 500.
    const Case cases[] = {
        {0, 5000, {1300, 1200, 800, 700, 600}},  // two of each
        {1, 5000, {1200, 1200, 800, 700, 600}},  // front 2, back 1
        {4, 5000, {1200, 1200, 800, 700, 700}},  // front 1, back 1
        {6, 5000, {1300, 1200, 800, 800, 800}},  // front 0, back 2
        {8, 5000, {800, 800, 800, 800, 800}},    // none: every partition repeats f
        {42, 5000, {1300, 1200, 800, 700, 600}}, // unknown: two of each
        {0, 99999, {3200, 3200, 3000, 2900, 2800}},  // base beyond far
        {0, 0, {310, 210, 10, 10, 10}},          // base before near
    };
    for (const Case& c : cases) {
        freshView();
        sysViewSetLayerBase(c.base);
        sysViewSetLayerOffsets(1000, 1000);
        sysViewSetLayerSpacing(500, 500);
        sysViewSetWord200(c.mode);
        float d[5];
        sysViewPartitionDistances(&sysView, d);
        for (int i = 0; i < 5; i++) EXPECT_NEAR(d[i], c.d[i], 1e-3) << "mode " << c.mode << " base " << c.base << " partition " << i - 2;
    }
}

TEST(RuntimeWords, VideoRateLanguagesAndTimer) {
    struct Rate {
        uint32_t rate, scan;
        float reciprocal;
    };
    // Pairs outside the four known ones are still stored and read back, but their reciprocal is 0,
    // so a caller must not divide by it.
    const Rate rates[] = {{0, 0, 1 / 9609.6104f}, {0, 1, 1 / 9628.8896f}, {1, 0, 1 / 11520.0f},
                          {1, 1, 1 / 11575.5596f}, {2, 0, 0.0f}, {0, 7, 0.0f}};
    for (const Rate& r : rates) {
        sysSetVideoMode(r.rate, r.scan);
        EXPECT_EQ(sysGetVideoRate(), r.rate);
        EXPECT_EQ(sysGetScanMode(), r.scan);
        EXPECT_FLOAT_EQ(sysFrameTickReciprocal(), r.reciprocal) << r.rate << ", " << r.scan;
    }
    // The loop ended on a pair without a reciprocal; this selects a known one again.
    sysSetVideoMode(0, 0);
    sysFrameTimerInit();
    for (int frame = 0; frame < 3; frame++) {
        sysFrameTimerClear();
        EXPECT_EQ(sysFrameTimerSample(), 0u);
        EXPECT_EQ(sysFrameTimerGet(), 0u) << "nothing advances the timer";
    }

    sysSetLanguage(0, 3);
    sysSetLanguage(1, 4);
    sysSetLanguage(2, 9);  // no third word: nothing written
    EXPECT_EQ(sysGetLanguage(0), 3u);
    EXPECT_EQ(sysGetLanguage(1), 4u);
    EXPECT_EQ(sysGetLanguage(2), 0u);
    // The argument is a language number, not a word's index: word 0 holds 3 here, yet 0 gives 1,
    // one more than the argument.
    EXPECT_EQ(sysLangArchiveNo(0), 1u);
    EXPECT_EQ(sysLangArchiveNo(4), 5u);
}

TEST(ViewClipPlayer, ResetZeroesEveryFieldButTheSpeed) {
    MdlClipPlayer p;
    // Filling with a nonzero byte first makes a field that the reset skips show up in the checks
    // below.
    std::memset(&p, 0xa5, sizeof p);
    mdlClipReset(&p);
    EXPECT_EQ(p.clip, nullptr);
    EXPECT_EQ(p.mode, 0u);
    EXPECT_EQ(p.speed, 1.0f);
    EXPECT_EQ(p.time, 0.0f);
    for (uint8_t b : p.state) ASSERT_EQ(b, 0);
    mdlClipReset(nullptr);  // no player: nothing happens
}
