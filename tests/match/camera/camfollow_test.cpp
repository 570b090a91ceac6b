#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/camera/camframe.h"
#include "match/camera/campath.h"
#include "match/camera/scenecam.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct CameraFollowing : ::testing::Test {
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].pos[0] = mtPersons[p].pos[1] = mtPersons[p].pos[2] = 0.0f;
    }
    void TearDown() override { camReset(); }
    CamKeyRecord k[1];
    // A still eye framing person `subject` (option 1): the look-at point is
    // the framing's.
    void frame(int subject, float smoothing) {
        k[0] = CamKeyRecord{{0, -1500, -6000}, {0, 0, 0}, 1375.0f, 1.0f};
        camStartPath(1, 0, k, 0, 60000);
        camSetSubject(subject);
        camSetSmoothing(smoothing);
    }
    // Where the look-at point lands across the picture for person p: the
    // person's offset from the line of sight as a fraction of the half-picture.
    static float across(int p) {
        float t[3], e[3];
        sysViewGetTarget(t);
        sysViewGetEye(e);
        CamFrame f;
        camBuildFrame(&f, t, e);
        float v[3];
        camWorldToFrame(&f, v, mtPersons[p].pos);
        return v[0] / v[2];
    }
};

TEST_F(CameraFollowing, WithoutSmoothingTheLookAtPointKeepsItsSubjectExactly) {
    frame(3, 0.0f);
    camUpdate();
    const float start = across(3);
    for (int i = 0; i < 90; i++) {
        mtPersons[3].pos[0] += 40.0f;
        camUpdate();
        ASSERT_NEAR(across(3), start, 1e-4f) << "frame " << i;
        EXPECT_EQ(CameraState.followState, 0);
    }
}

TEST_F(CameraFollowing, SmoothingLagsBehindARunningSubjectAndSettlesWhenItStops) {
    frame(3, 0.6f);
    for (int i = 0; i < 10; i++) camUpdate();
    EXPECT_EQ(CameraState.followState, 5) << "four frames of warm-up after the start";
    const float start = across(3);
    float lag = 0.0f;
    for (int i = 0; i < 60; i++) {
        mtPersons[3].pos[0] += 60.0f;
        camUpdate();
        lag = std::max(lag, across(3) - start);
    }
    EXPECT_GT(lag, 0.01f) << "the subject runs ahead of a smoothed camera";
    EXPECT_LT(lag, 0.3f) << "and stays in the picture";
    for (int i = 0; i < 400; i++) camUpdate();
    EXPECT_NEAR(across(3), start, 0.01f) << "back on the subject once he stands";
}

TEST_F(CameraFollowing, ChangingTheFramedSetLatchesTheQuickSmoothing) {
    mtPersons[5].pos[0] = 2500.0f;
    frame(3, 0.6f);
    for (int i = 0; i < 30; i++) camUpdate();
    EXPECT_EQ(CameraState.smoothLocked[0], 0);
    const float change = CameraFollow.change[0];
    camSetSubject(5);
    camUpdate();
    EXPECT_EQ(CameraState.smoothLocked[0], 1) << "the framed set changed";
    EXPECT_FLOAT_EQ(CameraFollow.change[0], change) << "a cut to another subject is not a move";
    // The quick smoothing runs down by a frame's time each frame.
    const float S = CameraState.smoothCurrent[0] + kDt;
    EXPECT_GE(S, 1.6f - 1e-4f);
    EXPECT_LE(S, 30.0f + 1e-4f);
    for (int i = 0; i < 600; i++) camUpdate();
    EXPECT_NEAR(across(5), 0.0f, 0.02f) << "the camera crosses to the new subject";
}

TEST_F(CameraFollowing, SmoothingInForceByHowFarOutTheSubjectIs) {
    struct Case {
        float f, o, x, e;
        bool changed, latchedBefore;
        float before, S;
        bool latchedAfter;
    };
    const Case cases[] = {
        // The framed set changed: 2.4 f, held within 1.6 .. 30, latched.
        {0.5f, 2.5f, 0.1f, 0.1f, true, false, 3.0f, 1.6f, true},
        {5.0f, 9.0f, 0.1f, 0.1f, true, false, 3.0f, 12.0f, true},
        {20.0f, 40.0f, 0.1f, 0.1f, true, false, 3.0f, 30.0f, true},
        // Centred: the outer frames.
        {1.0f, 3.0f, 0.2f, 0.1f, false, false, 0.0f, 3.0f, false},
        // Between: from the outer frames toward half the frames.
        {1.0f, 3.0f, 0.5f, 0.3f, false, false, 0.0f, (0.25f * -2.0f * 1.5384616f) + 3.0f, false},
        {1.0f, 3.0f, 1.15f, 0.3f, false, false, 0.0f, 0.5f, false},
        // Far out but not beyond 0.6 of the picture: still unlatched.
        {1.0f, 3.0f, 2.0f, 0.6f, false, false, 0.0f, 0.5f, false},
        // Beyond the edge: the frames, latched.
        {1.0f, 3.0f, 1.2f, 0.61f, false, false, 0.0f, 1.0f, true},
        {0.1f, 3.0f, 1.5f, 0.9f, false, false, 0.0f, 0.2f, true},
        // Latched: the smoothing stays until the subject is near the middle
        // or it has run out.
        {1.0f, 3.0f, 0.5f, 0.3f, false, true, 0.7f, 0.7f, true},
        {1.0f, 3.0f, 0.2f, 0.1f, false, true, 0.7f, 3.0f, false},
        {1.0f, 3.0f, 0.5f, 0.3f, false, true, 0.0f, 3.0f, false},
        // A setting of sixty or more holds: a smoothing below it takes the setting.
        {70.0f, 80.0f, 0.5f, 0.3f, true, false, 3.0f, 70.0f, false},
        {70.0f, 80.0f, 0.5f, 0.3f, false, false, 65.0f, 65.0f, false},
    };
    for (const Case& c : cases) {
        CameraState.smoothFrames[1] = c.f;  // a setting of 60 or more holds
        CameraState.smoothCurrent[1] = c.before;
        CameraState.smoothLocked[1] = c.latchedBefore;
        camFollowSmoothing(1, c.f, c.o, c.x, c.e, c.changed);
        EXPECT_NEAR(CameraState.smoothCurrent[1], c.S, 1e-4f) << "f " << c.f << " x " << c.x << " e " << c.e;
        EXPECT_EQ(CameraState.smoothLocked[1] != 0, c.latchedAfter) << "f " << c.f << " x " << c.x << " e " << c.e;
    }
}

TEST_F(CameraFollowing, ReachIsMeasuredAgainstTheMarginOnTheErrorsSide) {
    struct Case {
        float e, low, high, weight, x;
    };
    const Case cases[] = {
        {0.3f, -0.4f, 0.6f, 1.0f, 0.5f},    // right: margin 0.6
        {-0.3f, -0.4f, 0.6f, 1.0f, 0.75f},  // left: margin 0.4
        {0.0f, -0.4f, 0.6f, 1.0f, 0.0f},    // on the line counts as the right side
        {0.9f, -0.4f, 0.6f, 1.0f, 1.3f},    // beyond: 1 plus the overshoot
        {-0.5f, -0.4f, 0.6f, 1.0f, 1.1f},
        {0.1f, -0.4f, 0.6f, 0.5f, 0.5f},    // the weight gives up half: margin held at 0.2
        {0.1f, -0.1f, 0.1f, 1.0f, 0.5f},    // a margin of at least 0.2
        {0.3f, -0.4f, 0.9f, 0.8f, 0.3f / 0.7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(camFollowReach(c.e, c.low, c.high, c.weight), c.x, 1e-5f) << c.e << " " << c.low << " " << c.high;
}

TEST_F(CameraFollowing, SpringArrivesInItsTimeWithoutOvershoot) {
    struct Case {
        float v, d, T;
    };
    // From rest, carried on toward the target, running away from it.
    for (const Case& c : {Case{0.0f, 100.0f, 0.5f}, Case{2.0f, 100.0f, 1.0f}, Case{-3.0f, 100.0f, 1.0f},
                          Case{0.0f, -40.0f, 0.25f}}) {
        float p = 0.0f, v = c.v, T = c.T, furthest = 0.0f;
        int frames = 0;
        while (T > 0.0f && frames < 200) {
            float np, nv;
            camSpringStep(&np, &nv, v, p, c.d, kDt, &T);
            p = np, v = nv;
            furthest = std::max(furthest, p / c.d);
            frames++;
        }
        EXPECT_LE(frames, int(std::ceil(c.T / kDt)) + 1) << "v " << c.v << " d " << c.d;
        EXPECT_FLOAT_EQ(p, c.d) << "v " << c.v;
        EXPECT_FLOAT_EQ(v, 0.0f) << "at rest on arrival";
        EXPECT_LE(furthest, 1.0001f) << "no overshoot, v " << c.v;
    }
    // From rest the ramp is half the time; it turns at once when moving away.
    EXPECT_FLOAT_EQ(camSpringSolve(0.0f, 100.0f, 1.0f), 0.5f);
    const float tau = camSpringSolve(50.0f, 100.0f, 1.0f);
    EXPECT_NEAR(50.0f * tau * tau - 200.0f * tau + (100.0f - 25.0f), 0.0f, 1e-3f);
    EXPECT_GT(tau, 0.0f);
    EXPECT_LT(tau, 1.0f);
}

TEST_F(CameraFollowing, AveragesAndTheHeightTrackerSettle) {
    // A steady value averages to itself.
    CamAverageFilter a{};
    for (int i = 0; i < 100; i++) EXPECT_FLOAT_EQ(camFilterAverage(&a, 7.0f, 0.6f), 7.0f);
    // A swing between 0 and 10 averages to the middle.
    CamAverageFilter b{};
    float out = 0.0f;
    for (int i = 0; i < 600; i++) out = camFilterAverage(&b, (i & 1) ? 10.0f : 0.0f, 0.6f);
    EXPECT_NEAR(out, 5.0f, 0.2f);
    // A jump is taken within the window.
    for (int i = 0; i < 600; i++) out = camFilterAverage(&b, 20.0f, 0.6f);
    EXPECT_NEAR(out, 20.0f, 0.01f);

    // The height tracker holds a bobbing height at its middle and follows a
    // real move.
    CamAdaptiveFilter h{};
    for (int i = 0; i < 600; i++) out = camFilterAdaptive(&h, -200.0f + 20.0f * std::sin(float(i) * 0.3f), 0.6f, 35.0f);
    EXPECT_NEAR(out, -200.0f, 6.0f);
    for (int i = 0; i < 600; i++) out = camFilterAdaptive(&h, -900.0f, 0.6f, 35.0f);
    EXPECT_NEAR(out, -900.0f, 1.0f);
}

}  // namespace
