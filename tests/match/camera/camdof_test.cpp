// The camera's depth of field: band distances to the view, strengths to the
// renderer, capped by the lens, and the far cap chosen by what lies far
// behind the focus.
#include "match/camera/camdof.h"

#include <gtest/gtest.h>

#include "match/camera/campath.h"
#include "match/camera/scenecam.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "render/dof.h"
#include "runtime/view.h"

namespace {

struct CameraDof : ::testing::Test {
    CamKeyRecord k[1];
    void SetUp() override {
        sysViewReset();
        camSetTable(0, nullptr, 0);
        camSetTable(1, nullptr, 0);
        camReset();
        camDofReset();
        grDof = DofState{};
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].pos[0] = mtPersons[p].pos[1] = mtPersons[p].pos[2] = 0.0f;
    }
    void TearDown() override { camReset(); }
    // A held shot from the eye to the look-at point, one update run.
    void film(int16_t ex, int16_t ey, int16_t ez, int16_t tx, int16_t ty, int16_t tz, float dist) {
        k[0] = CamKeyRecord{{ex, ey, ez}, {tx, ty, tz}, dist, 1.0f};
        camStartPath(0, 0, k, 0, 1000);
        camUpdate();
    }
    static float strength(int level) { return grDof.strength[level + 4]; }
};

// Focus 3000 at projection distance 3000 with a tight spread: every band is
// pulled out to its in-focus range and its strength capped by the lens.
TEST_F(CameraDof, BandsAtTheirRangesWithStrengthsCappedByTheLens) {
    film(0, 0, -6000, 0, 0, 0, 3000.0f);
    ASSERT_EQ(camDofSelector(), 0);
    camUpdateDof(3000.0f, 3000.0f, 0.01f);
    EXPECT_FLOAT_EQ(sysView.layerBase, 3000.0f) << "the focus";
    EXPECT_FLOAT_EQ(sysView.layerFront, 1250.0f) << "the first front band at the near in-focus range";
    EXPECT_FLOAT_EQ(sysView.layerBack, 1000.0f) << "the first back band at its least distance";
    EXPECT_FLOAT_EQ(sysView.spacingFront, 500.0f) << "the second front band 500 beyond the first";
    EXPECT_FLOAT_EQ(sysView.spacingBack, 250.0f) << "the second back band at 1500";
    // Caps: near 0.009 x 6.25 + 0.13, far 0.005 x 6.25 + 0.245.
    EXPECT_NEAR(strength(-1), 80.0f * 0.18625f, 1e-3f);
    EXPECT_NEAR(strength(-2), 160.0f * 0.18625f, 1e-3f);
    EXPECT_NEAR(strength(1), 80.0f * 0.27625f, 1e-3f);
    EXPECT_NEAR(strength(2), 160.0f * 0.27625f, 1e-3f);
}

// A short lens spreads the blur so wide that no band needs pulling in: each
// keeps its own blur value and lies where the spread puts it.
TEST_F(CameraDof, AShortLensLeavesEachBandItsOwnBlur) {
    film(0, 0, -6000, 0, 0, 0, 1375.0f);
    camUpdateDof(3000.0f, 1375.0f, 2.0f);
    EXPECT_FLOAT_EQ(strength(-1), 16.0f);
    EXPECT_FLOAT_EQ(strength(-2), 32.0f);
    EXPECT_FLOAT_EQ(strength(1), 20.0f);
    EXPECT_FLOAT_EQ(strength(2), 40.0f);
    // Spread 2 x 62.5: the front band at f q / (q + sd^2), q = 20 x 10 x 125 x 3000.
    const float q = 20.0f * 10.0f * 125.0f * 3000.0f;
    EXPECT_NEAR(sysView.layerFront, 3000.0f * q / (q + 1375.0f * 1375.0f), 0.01f);
}

TEST_F(CameraDof, AGoalFarBehindTheFocusChoosesTheWiderCap) {
    // Looking down the pitch at the goal mouth 3764 away, focus 3000.
    film(10000, -312, 0, 13764, -312, 0, 3000.0f);
    float nearD = 0.0f, farD = 0.0f;
    EXPECT_EQ(camNearFarPersons(&nearD, &farD), 2) << "no person shown; the goal is in the picture";
    EXPECT_NEAR(farD, 3764.5f, 0.5f);
    camUpdateDof(3000.0f, 3000.0f, 0.01f);
    EXPECT_EQ(camDofSelector(), 2);
    EXPECT_NEAR(strength(-1), 80.0f * 0.26375f, 1e-3f) << "near cap 0.003 x 6.25 + 0.245";
    // A focus within 400 of the goal keeps the plain cap.
    camUpdateDof(3400.0f, 3000.0f, 0.01f);
    EXPECT_EQ(camDofSelector(), 0);
    // Once the shot has run six frames the choice is kept.
    for (int i = 0; i < 6; i++) camUpdate();
    camUpdateDof(3000.0f, 3000.0f, 0.01f);
    EXPECT_EQ(camDofSelector(), 0);
}

// Shown persons by their display distance: the nearest (when nearer than
// 100) and the farthest, their depths along the line of sight; a hidden one
// is passed over and the first of two equally far wins.
TEST_F(CameraDof, NearestAndFarthestShownPersons) {
    MotionCtrl ctrl[MT_PERSONS] = {};
    EngineObject obj[MT_PERSONS] = {};
    MotionCtrl* kept[MT_PERSONS];
    for (int i = 0; i < MT_PERSONS; i++) {
        kept[i] = mtPersons[i].motion;
        mtPersons[i].motion = nullptr;
    }
    struct Person {
        int index;
        float display, z;
        uint8_t visible;
    };
    auto place = [&](std::initializer_list<Person> ps) {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
        for (const Person& p : ps) {
            obj[p.index] = EngineObject{};
            obj[p.index].visible = p.visible;
            obj[p.index].depth = p.display;
            mtMotionCtrlSetObject(&ctrl[p.index], &obj[p.index]);
            mtPersons[p.index].motion = &ctrl[p.index];
            mtPersons[p.index].pos[2] = p.z;
        }
    };
    film(0, 0, -6000, 0, 0, 0, 3000.0f);  // looking along +z from z = -6000
    float nearD = -1.0f, farD = -1.0f;
    place({{3, 50.0f, -5000.0f, 1}, {7, 900.0f, 2000.0f, 1}, {9, 900.0f, 3000.0f, 1}, {5, 2000.0f, 9000.0f, 0}});
    EXPECT_EQ(camNearFarPersons(&nearD, &farD), 3);
    EXPECT_FLOAT_EQ(nearD, 1000.0f) << "person 3";
    EXPECT_FLOAT_EQ(farD, 8000.0f) << "person 7, the first of the two farthest; 5 is hidden";
    place({{3, 150.0f, -5000.0f, 1}, {4, 120.0f, -4000.0f, 1}});
    nearD = -1.0f;
    EXPECT_EQ(camNearFarPersons(&nearD, &farD), 2) << "the nearest is not within 100";
    EXPECT_FLOAT_EQ(nearD, -1.0f);
    EXPECT_FLOAT_EQ(farD, 1000.0f) << "person 3";
    place({{6, 40.0f, -5500.0f, 1}, {8, 40.0f, -5000.0f, 1}});
    EXPECT_EQ(camNearFarPersons(&nearD, &farD), 3);
    EXPECT_FLOAT_EQ(nearD, 500.0f) << "the first of the two nearest";
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = kept[i];
}

TEST_F(CameraDof, TheShotStepSetsItOnlyWithTheFlag) {
    const float base = sysView.layerBase;
    film(0, 0, -6000, 0, 0, 0, 3000.0f);
    EXPECT_FLOAT_EQ(sysView.layerBase, base) << "no depth of field asked for";
    EXPECT_FLOAT_EQ(strength(-1), 0.0f);
    camAddFlags(CAM_FLAG_DOF);
    camUpdate();
    EXPECT_EQ(sysView.layersOn, 1u);
    EXPECT_NEAR(sysView.layerBase, 6000.0f, 0.5f) << "the focus is the subject's depth";
    EXPECT_GT(strength(-1), 0.0f);
}

}  // namespace
