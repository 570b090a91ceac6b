// The scene camera's shots: which camera points can film a person, the point
// choice with its turn rule, the distance clamp, the glide, the zoom, the
// tracking distance, the close-shot effect and when each shot is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/props.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

constexpr int kPerson = 7;

class SceneShots : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = &mtPersons[kPerson];
    uint8_t savedFps = 0;

    void SetUp() override {
        savedFps = mtFramesPerSecond;
        mtFramesPerSecond = 60;
        *p = PersonRecord{};
        p->index = kPerson;
        p->motion = &motion;
        motion = MotionCtrl{};
        motion.active = 1;
        sysViewReset();
        camSceneReset();
        scrShotClear();
        mtSetRandomSeed(0x1234567u);
    }
    void TearDown() override {
        *p = PersonRecord{};
        p->index = kPerson;
        mtFramesPerSecond = savedFps;
        scrShotClear();
        camSceneReset();
    }
    void place(float x, float z, uint16_t facing = 0) {
        p->pos[0] = x;
        p->pos[1] = 0.0f;
        p->pos[2] = z;
        p->facing = facing;
    }
};

TEST_F(SceneShots, ThePointsFilmAPersonOnlyFromWhereTheirRowAllows) {
    struct Case {
        float x, z;
        int point;
        int usable;
    };
    const Case kCases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 22, 0}, {0, 0, 25, 0}, {0, 0, 29, 0},
        // The main-stand cameras: too close on their own side past 6681, and by the goal lines.
        {0, 6681, 2, 1}, {0, 6682, 2, 0}, {0, -6682, 2, 1}, {13977, 0, 2, 1}, {13978, 0, 2, 0},
        {0, -6682, 18, 0}, {11417, 0, 3, 1}, {11418, 0, 4, 0}, {0, 6682, 4, 0},
        // The low side cameras: within 8217 of the centre line, or the far side.
        {0, 8217, 5, 1}, {0, 8218, 5, 0}, {0, -8729, 5, 1}, {0, -8218, 20, 0}, {0, 8500, 28, 0},
        // The high end cameras: near their goal line only from the other half.
        {12057, 0, 14, 1}, {12058, 0, 14, 0}, {-12058, 0, 14, 1}, {-12058, 0, 10, 0},
        // The behind-goal low cameras film their own half of the width.
        {0, 100, 12, 1}, {0, -100, 12, 0}, {0, -100, 11, 1}, {13978, -100, 11, 0}, {0, 0, 16, 1},
        // The goal-line wide cameras: near the goal line only out wide.
        {11545, 0, 26, 1}, {11546, 0, 27, 0}, {11546, 5160, 27, 1}, {11546, 5159, 26, 0},
    };
    for (const Case& c : kCases) {
        place(c.x, c.z);
        EXPECT_EQ(scrCamPointUsable(kPerson, c.point), c.usable) << c.x << "," << c.z << " point " << c.point;
    }
    for (int n = 0; n < CAM_POINTS; n++) {
        const bool wide = n <= 4 || n == 10 || n == 14 || n == 18 || n == 26 || n == 27;
        EXPECT_EQ(scrCamPointIsWide(n), wide ? 1 : 0) << n;
    }
}

TEST_F(SceneShots, OrderingsAreStableByTheirKey) {
    place(0, 0, 0);
    uint8_t byDist[CAM_POINTS];
    ovlCamPointsByDistance(kPerson, byDist);
    // 28 (-1792, 9984) is the nearest point to the centre spot; 0 and 2 share
    // a place and keep their table order.
    EXPECT_EQ(byDist[0], 28);
    int at0 = -1, at2 = -1;
    for (int i = 0; i < CAM_POINTS; i++) {
        if (byDist[i] == 0) at0 = i;
        if (byDist[i] == 2) at2 = i;
        if (i) {
            EXPECT_LE(ovlCamPointDistance(kPerson, byDist[i - 1]), ovlCamPointDistance(kPerson, byDist[i]));
        }
    }
    EXPECT_EQ(at2, at0 + 2);  // 1 lies between them at the same x/z spot
    uint8_t byBearing[CAM_POINTS];
    ovlCamPointsByBearing(kPerson, 0, byBearing);
    EXPECT_EQ(byBearing[0], 14);  // straight ahead along +x
    ovlCamPointsByBearing(kPerson, 32768, byBearing);
    EXPECT_EQ(byBearing[0], 10);  // straight behind
}

TEST_F(SceneShots, ThePickSkipsTheCurrentAndUnusablePointsAndAnswers29WhenNoneIsLeft) {
    place(0, 0, 0);
    uint8_t order[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++) order[i] = uint8_t(i);
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 0), 2);  // 0 and 1 are never chosen
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 2), 5);
    SceneShot.point = 2;
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 0), 3);
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 1), 3);
    // A list naming only the current point and points that never film.
    const uint8_t none[CAM_POINTS] = {2, 0, 1, 22, 23, 24, 25, 2, 2, 2, 2, 2, 2, 2, 2,
                                      2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(scrCamPickPoint(kPerson, none, 0), CAM_POINT_NONE);
}

TEST_F(SceneShots, FilmingTheSamePersonThePointMustTurnTheViewAwayFromTheEye) {
    place(0, 0, 0);
    SceneShot.focus = kPerson;
    // The eye stands on point 6's bearing; points 6 (the eye's own), 28 (10
    // degrees off it) and 9 (24 degrees) are refused on the first walk.
    float eye[3] = {float(CameraPointTable[6].x), -358.0f, float(CameraPointTable[6].z)};
    sysViewSetEyeV(eye);
    camUpdate();
    uint8_t order[CAM_POINTS];
    const uint8_t first[] = {6, 28, 9, 16};
    int n = 0;
    for (uint8_t v : first) order[n++] = v;
    for (int i = 0; i < CAM_POINTS; i++)
        if (i != 6 && i != 28 && i != 9 && i != 16) order[n++] = uint8_t(i);
    // 9 lies 24 degrees off, still within 45; 16 turns the view by 82.
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 0), 16);
    // Without the turn rule (another person filmed) the first usable point wins.
    SceneShot.focus = SHOT_FOCUS_NONE;
    EXPECT_EQ(scrCamPickPoint(kPerson, order, 0), 6);
    // Only points near the eye's bearing: the later walks lower the turn
    // until the nearest of them, 28, passes; the eye's own point never does.
    SceneShot.focus = kPerson;
    const uint8_t near[CAM_POINTS] = {6, 28, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                      6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(scrCamPickPoint(kPerson, near, 0), 28);
    // Point 7 lies 43 degrees off the eye (7846): refused while the turn
    // asked is 8192, taken once it is 6144.
    uint8_t seven[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++) seven[i] = 6;
    seven[1] = 7;
    seven[2] = 16;
    EXPECT_EQ(scrCamPickPoint(kPerson, seven, 0), 16);
    seven[2] = 28;
    EXPECT_EQ(scrCamPickPoint(kPerson, seven, 0), 7);
    // With the eye 8 degrees toward point 9 (9 then 3000 off, 6 1444 off) the
    // fourth walk (2048) takes 9 before the last would take 6.
    const float shifted[3] = {1427.0f, -358.0f, 10240.0f};
    sysViewSetEyeV(shifted);
    camClearFlags(0x400);
    camUpdate();
    uint8_t nine[CAM_POINTS];
    for (int i = 0; i < CAM_POINTS; i++) nine[i] = 6;
    nine[1] = 9;
    EXPECT_EQ(scrCamPickPoint(kPerson, nine, 0), 9);
    sysViewSetEyeV(eye);
    camUpdate();
    const uint8_t own[CAM_POINTS] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                     6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(scrCamPickPoint(kPerson, own, 0), CAM_POINT_NONE);
}

TEST_F(SceneShots, APointShotClampsItsDistanceAndStartsThePreset) {
    struct Case {
        float asked, filmed;
    };
    const Case kCases[] = {{0, 700}, {699, 700}, {700, 700}, {2500, 2500}, {15000, 15000}, {15001, 15000}};
    place(0, 0);
    for (const Case& c : kCases) {
        scrShotStartPoint(kPerson, 6, c.asked, 30);
        EXPECT_EQ(camGetShotSizeSetting(), c.filmed) << c.asked;
        EXPECT_EQ(SceneShot.distGoal, c.filmed) << c.asked;
    }
    EXPECT_EQ(scrShotGetKind(), SHOT_POINT);
    EXPECT_EQ(scrShotGetFocus(), kPerson);
    EXPECT_EQ(scrShotGetPoint(), 6);
    EXPECT_EQ(CameraState.subjects[0][0], kPerson);
    EXPECT_EQ(CameraState.flags & 0xff, 1u);
    EXPECT_EQ(SceneShot.eyeGoal[2], 10240.0f);
    // Past 2000 the view is lifted by the offset; at 2000 it is not.
    camSceneReset();
    scrShotStartPoint(kPerson, 6, 2000, 30);
    EXPECT_EQ(CameraState.offsetMode, 0);
    scrShotStartPoint(kPerson, 6, 3000, 30);
    EXPECT_EQ(CameraState.offsetMode, 1);
    EXPECT_NEAR(CameraState.viewOffset[1], 3000 * 0.0000666667f * -0.48f, 1e-4f);
}

TEST_F(SceneShots, APointShotEndsOnItsFramesAnUnusablePointOrAFocusNearTheEye) {
    place(0, 0);
    scrShotStartPoint(kPerson, 6, 1000, 3);
    scrShotStep();
    EXPECT_EQ(scrShotIsDone(), 0);
    EXPECT_EQ(scrShotIsDone(), 0);
    EXPECT_EQ(scrShotIsDone(), 1);  // the third frame
    // No frame limit: it runs until the focus leaves the point's reach.
    scrShotStartPoint(kPerson, 6, 1000, 0);
    scrShotStep();
    for (int i = 0; i < 100; i++) ASSERT_EQ(scrShotIsDone(), 0) << i;
    place(0, 8218);  // too close to the low camera's own touchline
    EXPECT_EQ(scrShotIsDone(), 1);
    // Point 6 stands at (0, 10240): 896 from it is the nearest the focus may come.
    scrShotStartPoint(kPerson, 6, 1000, 0);
    scrShotStep();
    place(0, 10240 - 896);
    EXPECT_EQ(scrShotFocusIsFar(), 1);
    place(0, 10240 - 895);
    EXPECT_EQ(scrShotFocusIsFar(), 0);
}

TEST_F(SceneShots, AGlideReachesItsGoalsOnItsLastFrame) {
    float eye[3] = {100, -1000, 3000}, target[3] = {0, 0, 0};
    sysViewSetEyeV(eye);
    sysViewSetTargetV(target);
    sysViewSetScreenDist(1000);
    scrShotStartGlide(400, -400, 0, 300, 0, 600, 1600, 3);
    scrShotStep();
    EXPECT_EQ(scrShotIsDone(), 0);
    float now[3];
    sysViewGetEye(now);
    EXPECT_FLOAT_EQ(now[0], 200.0f);  // a third of the way
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1200.0f);
    scrShotStep();
    scrShotStep();
    EXPECT_EQ(scrShotIsDone(), 1);
    sysViewGetEye(now);
    EXPECT_FLOAT_EQ(now[0], 400.0f);
    EXPECT_FLOAT_EQ(now[2], 0.0f);
    sysViewGetTarget(now);
    EXPECT_FLOAT_EQ(now[2], 600.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1600.0f);
    // No frames: the first step puts the goals in place.
    scrShotStartGlide(-50, -60, -70, 1, 2, 3, 900, 0);
    EXPECT_EQ(scrShotIsDone(), 1);
    scrShotStep();
    sysViewGetEye(now);
    EXPECT_FLOAT_EQ(now[0], -50.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 900.0f);
}

TEST_F(SceneShots, AZoomStepsToItsGoalCappedAt15000) {
    struct Case {
        float from;
        int32_t goal;
        int frames;
        int steps;  // frames until the zoom is over
        float at;   // the distance then
    };
    const Case kCases[] = {
        {1000, 2000, 10, 10, 2000}, {2000, 1000, 4, 4, 1000}, {14000, 30000, 2, 2, 15000},
        {1000, 4000, 0, 1, 4000},   {1500, 1500, 5, 1, 1500},  {1000, 1002, 3, 1, 1000},  // under a unit a frame: no move
    };
    place(0, 0);
    for (const Case& c : kCases) {
        scrShotStartPoint(kPerson, 6, c.from, 0);
        scrShotStartZoom(c.goal, c.frames);
        int n = 0;
        while (scrShotGetZoomState() == SHOT_ZOOMING && n < 100) {
            scrShotStep();
            n++;
        }
        EXPECT_EQ(n, c.steps) << c.from << "->" << c.goal;
        EXPECT_EQ(camGetShotSizeSetting(), c.at) << c.from << "->" << c.goal;
    }
}

TEST_F(SceneShots, TrackingFilmsAtTheFocusDistanceOverItsFactorPlus900UpTo3000) {
    // Point 6 at (0, 10240); the factor comes from the distance at the start.
    struct Case {
        float startZ, nowZ;
        float factor, filmed;
    };
    const Case kCases[] = {
        {10240 - 1000, 10240 - 1000, 1.0f, 1900},  // near: factor 1
        {10240 - 1000, 10240 - 2500, 1.0f, 3000},  // 3400 capped
        {10240 - 4200, 10240 - 4200, 2.0f, 3000},  // 2100 + 900
        {10240 - 4200, 10240 - 2000, 2.0f, 1900},
        {10240 - 6300, 10240 - 1050, 3.0f, 1250},
    };
    for (const Case& c : kCases) {
        place(0, c.startZ);
        scrShotStartPoint(kPerson, 6, 5000, 40);
        scrShotStartTracking();
        EXPECT_EQ(scrShotGetZoomState(), SHOT_TRACKING);
        EXPECT_EQ(scrShotGetKind(), SHOT_POINT);
        EXPECT_FLOAT_EQ(SceneShot.distFactor, c.factor) << c.startZ;
        EXPECT_EQ(SceneShot.duration, 40);
        EXPECT_EQ(CameraState.animClip, 2);
        place(0, c.nowZ);
        scrShotStep();
        EXPECT_EQ(camGetShotSizeSetting(), c.filmed) << c.startZ << " " << c.nowZ;
    }
}

TEST_F(SceneShots, TheCloseShotEffectByDistanceAndPointClass) {
    struct Case {
        float distance;
        int point;
        uint32_t word;  // 0: left as it was
        uint8_t flags;
    };
    const Case kCases[] = {
        {700, 6, 6, 3},   {1499, 6, 6, 3},  {1500, 6, 7, 3}, {2999, 6, 7, 3},
        {3000, 6, 0, 1},  {1000, 2, 0, 1},  {2999, 18, 0, 1}, {5000, 18, 0, 1},
    };
    place(0, 0);
    for (const Case& c : kCases) {
        scrShotStartPoint(kPerson, c.point, c.distance, 0);
        sysViewSetWord200(0);
        scrShotStep();
        EXPECT_EQ(sysView.layerMode, c.word) << c.distance << " point " << c.point;
        EXPECT_EQ(CameraState.flags & 0xff, c.flags) << c.distance << " point " << c.point;
    }
}

TEST_F(SceneShots, APathShotIsRefusedWhenTheTrialEyeIsWithin2000AndTheShotRunsOn) {
    place(0, 0);
    scrShotStartPoint(kPerson, 6, 1000, 0);
    // The eye the trial finds: without a loaded path it stays where it was.
    float eye[3] = {0, -358, 1999};
    sysViewSetEyeV(eye);
    camClearFlags(0x400);
    EXPECT_EQ(scrShotStartPath(kPerson, 1), 0);
    EXPECT_EQ(scrShotGetKind(), SHOT_POINT);
    EXPECT_EQ(scrShotGetPoint(), 6);
    eye[2] = 2000;
    sysViewSetEyeV(eye);
    const uint32_t seed = camGetRandomSeed(), match = mtGetRandomSeed();
    EXPECT_EQ(scrShotStartPath(kPerson, 1), 1);
    EXPECT_EQ(scrShotGetKind(), SHOT_PATH);
    EXPECT_EQ(scrShotGetPoint(), CAM_POINT_NONE);
    EXPECT_EQ(CameraState.subjects[0][1], 24);
    // The subject point's height is drawn, from the camera's generator.
    EXPECT_NE(camGetRandomSeed(), seed);
    EXPECT_EQ(mtGetRandomSeed(), match);
}

TEST_F(SceneShots, TheFiguresShotUsesTheStandCameraOppositeThePerson) {
    struct Case {
        float x, z;
        int point;
    };
    const Case kCases[] = {{0, 0, 18}, {-100, 500, 18}, {-100, -1, 3}, {0, -1, 4}, {4000, -4000, 4}};
    for (const Case& c : kCases) {
        place(c.x, c.z);
        const uint32_t seed = camGetRandomSeed(), match = mtGetRandomSeed();
        scrShotStartFigures(kPerson);
        EXPECT_EQ(mtGetRandomSeed(), match);
        EXPECT_EQ(scrShotGetPoint(), c.point) << c.x << "," << c.z;
        EXPECT_EQ(camGetShotSizeSetting(), 18000.0f);
        EXPECT_EQ(SceneShot.duration, 48);  // 0.8 s at 60
        // Each figure draws its motion and its start.
        const uint32_t after = camGetRandomSeed();
        camSetRandomSeed(seed);
        for (int k = 0; k < 10; k++) camRandom(2);
        EXPECT_EQ(after, camGetRandomSeed());
        for (int k = 0; k < SHOT_FIGURE_COUNT; k++) {
            const int m = ScenePropList[SCENE_FIGURE_PROP_FIRST + k].motion;
            EXPECT_TRUE(m == 1213 || m == 1284 || m == 1322 || m == 1214 || m == 1216) << m;
        }
    }
    for (int f = 0; f < 47; f++) {
        scrShotStep();
        ASSERT_EQ(scrShotIsDone(), 0) << f;
    }
    scrShotStep();
    EXPECT_EQ(scrShotIsDone(), 1);
}

// The figures are the prop list's figure records, the ones the prop service
// steps: each a type-8 prop standing for persons 17 to 21, numbered 0 to 4,
// placed before the camera (the first two side by side at the nearest
// depth, the last two a depth step farther); a scene's own props in the
// records before them stay as they were.
TEST_F(SceneShots, TheFiguresAreTheFigurePropsOfTheList) {
    scrPropsListReset();
    sysMotionBankReset();
    MotionHeader header{};
    header.sectionStart = 10;
    header.sectionEnd = 70;
    for (int id : {1213, 1284, 1322, 1214, 1216}) {
        sysMotionBankPtr->headers[id] = &header;
        sysMotionBankPtr->frameCount[id] = 300;
    }
    ScenePropRecord& own = ScenePropList[0];
    own.kind = 3;
    own.param = 0x0500;
    place(4000, -4000);
    scrShotStartFigures(kPerson);
    EXPECT_EQ(own.kind, 3);
    EXPECT_EQ(own.param, 0x0500u);
    float eye[3], d[3];
    sysViewGetEye(eye);
    sysViewGetDir(d);
    auto depth = [&](int k) {
        const float* m = ScenePropList[SCENE_FIGURE_PROP_FIRST + k].matrix;
        // Back to pitch units (x mirrored) and along the view.
        return (-m[12] * 5.0f - eye[0]) * d[0] + (m[14] * 5.0f - eye[2]) * d[2];
    };
    for (int k = 0; k < SHOT_FIGURE_COUNT; k++) {
        const ScenePropRecord& f = ScenePropList[SCENE_FIGURE_PROP_FIRST + k];
        EXPECT_EQ(f.kind, 8) << k;
        EXPECT_EQ(f.number, k) << k;
        EXPECT_EQ((f.param >> 8) & 0xFFu, uint32_t(17 + k)) << k;
        EXPECT_EQ(f.stepCount, 1u) << k << ": placed";
        EXPECT_GT(depth(k), 0.0f) << k << ": before the camera";
    }
    EXPECT_GT(depth(3), depth(0) + 100.0f);
    // Side by side: the same height, apart along one pitch axis only, by
    // their shares of the lateral 200 (0.75 and -0.2; 0.5 and 0.9).
    auto apart = [](int i, int j, float want) {
        const float* a = ScenePropList[SCENE_FIGURE_PROP_FIRST + i].matrix;
        const float* b = ScenePropList[SCENE_FIGURE_PROP_FIRST + j].matrix;
        EXPECT_FLOAT_EQ(a[13], b[13]) << i << "," << j;
        const float dx = std::fabs(a[12] - b[12]), dz = std::fabs(a[14] - b[14]);
        EXPECT_NEAR(std::min(dx, dz), 0.0f, 0.01f) << i << "," << j;
        EXPECT_NEAR(std::max(dx, dz), want * 200.0f * 0.2f, 0.01f) << i << "," << j;
    };
    apart(0, 1, 0.95f);
    apart(3, 4, 0.4f);
    for (int k = SCENE_FIGURE_PROP_FIRST + SCENE_FIGURE_PROPS; k < SCENE_PROPS; k++)
        EXPECT_EQ(ScenePropList[k].kind, 0) << k;
    // The shot's step is the prop service's: every figure plays on.
    float before[SHOT_FIGURE_COUNT];
    for (int k = 0; k < SHOT_FIGURE_COUNT; k++) {
        const ScenePropAnim& an = ScenePropList[SCENE_FIGURE_PROP_FIRST + k].anim;
        ASSERT_TRUE(an.active) << k;
        before[k] = an.frame;
    }
    scrShotStep();
    for (int k = 0; k < SHOT_FIGURE_COUNT; k++)
        EXPECT_NE(ScenePropList[SCENE_FIGURE_PROP_FIRST + k].anim.frame, before[k]) << k;
    scrPropsListReset();
    sysMotionBankReset();
}

}  // namespace
