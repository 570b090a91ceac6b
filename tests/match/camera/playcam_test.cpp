/*
 * Steps the play camera and the camera director against a hand-set match state and checks the
 * view, lead, follow rate and mode values they leave behind. That state is global: a test writes
 * the ball, holder, situation and camera variables, steps the camera, then reads the view back, so
 * the order of writes and steps decides the numbers. The fixture puts the state on a known base,
 * and table-driven tests often run its reset again between cases. A one-shot snap is used where
 * the wanted picture itself is under test, and a plain step where the smoothing toward it is.
 */
#include "match/camera/playcam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "render/view/view.h"
#include "runtime/fade.h"
#include "runtime/view.h"

namespace {

// Several tests call SetUp() themselves inside a loop, so it has to work when run repeatedly
// without TearDown() in between. A camera variable that a new test changes should be put back here
// too, or its value reaches the next case.
struct PlayCamera : ::testing::Test {
    void SetUp() override {
        mtMatchStateReset();
        ballOwnerReset();
        ballReset();
        mtHudClearAll();
        sysViewReset();
        mtSetDefaultView();
        mtSetCameraModeHandler(camModeHandler);
        CameraModeByte = 0;
        // Type 2 is the base for many expected numbers below: the full lead of 656, the divisor
        // 132, the look-at height -100 and the eye height -5800. Tests that don't set a type
        // depend on it.
        CameraTypeOption = 2;
        CameraZoomOption = 0;
        CameraZoomWord = 0;
        CameraLead = 0;
        CameraFollowRate = 0.0f;
        CameraFollowState = 0;
        CameraHoldFlag = 0;
        CameraLockPad = CAM_LOCK_OFF;
        CameraPullBack = 0;
        CameraSnapOnce = 0;
        KickMomentTimer = 0;
        // 32767 in the x slot means there is no landing point. The in-flight state drops back to
        // open play when it finds this value.
        KickLandingPoint[0] = BallLandingPoint[0] = 32767;
        // 0 means nobody has the ball. The side is still read from record 0 in that case, which is
        // why a test can turn the lead round by changing mtPersons[0].side.
        BallOwner = BallHolder = LastTaker = 0;
        SetPieceKicker = 255;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
        // Side 0 leads toward +x and side 1 toward -x, so clearing the sides gives each test a
        // positive lead until it says otherwise.
        for (PersonRecord& p : mtPersons) p.side = 0;
        setBall(1000.0f, 0.0f, 500.0f);
    }
    void TearDown() override {
        // The handler and the restart point are globals that outlive the fixture. SetUp() doesn't
        // assign RestartPoint itself, so a spot set by a throw-in case is cleared here.
        mtSetCameraModeHandler(nullptr);
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;
    }
    static void setBall(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        // A touch kind of 5 makes the camera ignore the holder, so a test that wants it must set
        // it after calling setBall().
        mtBall->touchKind = 0;
    }
    // Reads the picture back from the view, so the tests see it after limits, lead and smoothing
    // have been applied.
    static CameraPair viewPair() {
        CameraPair p;
        sysViewGetEye(p.eye);
        sysViewGetTarget(p.target);
        return p;
    }
    // The view's look-at point after one snapped step.
    static CameraPair snapStep() {
        // The flag makes the next step take the wanted picture whole, and that step uses it up.
        // The lead still advances by its normal 24, so a snap from a fresh SetUp() looks at ball x
        // + 24, and a second one at ball x + 48.
        CameraSnapOnce = 1;
        camPlayCameraView();
        return viewPair();
    }
};

TEST_F(PlayCamera, SideCameraFollowsTheBallWithItsLead) {
    // No holder, no kick: the lead grows 24 a frame to 656 (type 2) in 28 frames.
    for (int f = 0; f < 27; f++) camPlayCameraView();
    EXPECT_EQ(CameraLead, 648);
    // 27 steps of 24 give 648. The 28th would give 672 and is cut to 656, and the next one stays
    // there.
    camPlayCameraView();
    EXPECT_EQ(CameraLead, 656);
    camPlayCameraView();
    EXPECT_EQ(CameraLead, 656);
    // The lead is already full, so the snap doesn't change it. The look-at x is 1656 and the eye x
    // is 1656 * 128 / 132, about 1605.8: the side camera's eye moves a little less than its focus.
    const CameraPair p = snapStep();
    const float fx = 1000.0f + 656.0f;
    EXPECT_FLOAT_EQ(p.target[0], fx);
    EXPECT_FLOAT_EQ(p.target[1], -100.0f);
    EXPECT_FLOAT_EQ(p.target[2], 500.0f);
    EXPECT_FLOAT_EQ(p.eye[0], fx * 128.0f / 132.0f);
    EXPECT_FLOAT_EQ(p.eye[1], -5800.0f);
    EXPECT_FLOAT_EQ(p.eye[2], 500.0f + 12426.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
    EXPECT_EQ(CameraYaw, 0x4000);
    // The other side in possession: the lead shrinks toward -656.
    mtPersons[0].side = 1;
    // Changing sides doesn't flip the lead at once. It goes back by the same step, 656 - 24 = 632,
    // so the picture pans across instead of jumping.
    camPlayCameraView();
    EXPECT_EQ(CameraLead, 632);
}

TEST_F(PlayCamera, FollowFilterMovesAFifteenthOfTheWay) {
    // Eye and look-at point start at x 0, so the old value drops out of the filter and the result
    // is just a fifteenth of the wanted one: (14 * 0 + 1524) / 15 = 101.6.
    sysViewSetEye(0, -5800.0f, 12426.0f);
    sysViewSetTarget(0, -100.0f, 0);
    setBall(1500.0f, 0.0f, 0.0f);
    camPlayCameraView();
    // The rate starts at its base, 14 at 60 frames a second: new = (14 old + wanted) / 15.
    EXPECT_FLOAT_EQ(CameraFollowRate, 14.0f);
    EXPECT_EQ(CameraLead, 24);
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), (1500.0f + 24.0f) / 15.0f);
    EXPECT_FLOAT_EQ(sysViewGetEyeX(), (1524.0f * 128.0f / 132.0f) / 15.0f);
    // A raised rate drifts down one a frame.
    CameraFollowRate = 40.0f;
    camPlayCameraView();
    EXPECT_FLOAT_EQ(CameraFollowRate, 39.0f);
    // The focus stays inside the type's limits.
    setBall(30000.0f, 0.0f, -30000.0f);
    // The snap skips the filter, so the limits show exactly: x 30000 is cut to 12544 and z -30000
    // to -4608. The lead is added before the cut, or x would end above 12544.
    const CameraPair p = snapStep();
    EXPECT_FLOAT_EQ(p.target[0], 12544.0f);
    EXPECT_FLOAT_EQ(p.target[2], -4608.0f);
}

TEST_F(PlayCamera, SomeRestartStepsHoldTheDepth) {
    struct DepthCase {
        uint8_t situation, step;
        bool holds;
    };
    const DepthCase cases[] = {{4, 0, true}, {4, 2, true}, {4, 3, false}, {9, 0, true}, {9, 1, false},
                               {9, 3, true}, {9, 4, true}, {9, 5, false}, {1, 0, false}};
    for (const DepthCase& c : cases) {
        // A fresh state for each case, since the previous snap has moved the view, the lead and
        // the follow rate.
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        sysViewSetTarget(0.0f, -100.0f, -3000.0f);
        CameraFollowRate = 90.0f;
        const CameraPair p = snapStep();
        // A held depth keeps the look-at z the view already had, even on a snapped step. Without
        // the hold the snap takes the ball's 500.
        EXPECT_FLOAT_EQ(p.target[2], c.holds ? -3000.0f : 500.0f) << int(c.situation) << "/" << int(c.step);
        // The rate tells the two paths apart as well. A holding step lets 90 drift down by one to
        // 89, while the other steps cut it to 60 at once.
        EXPECT_FLOAT_EQ(CameraFollowRate, c.holds ? 89.0f : 60.0f) << int(c.situation) << "/" << int(c.step);
    }
}

// The focus blends ball and holder by distance d: f = (1280 - d) / 76.8, which is 10 at 512 and 0
// at 1280, and focus = (ball * (10 - f) + holder * f) / 10. At 896, f is 5 and the focus lies
// halfway, at 448.
struct HolderCase {
    float holderX;   // the ball at x 0; the holder on the same line, standing
    float focusX;    // without lead
};
TEST_F(PlayCamera, HolderFarFromTheBallIsIgnoredNearerSlidesLinearly) {
    const HolderCase cases[] = {
        {300.0f, 300.0f},   // close: the holder
        {512.0f, 512.0f * 10.0f / 10.0f},
        {896.0f, 896.0f * 5.0f / 10.0f},  // f = (1280 - 896) / 76.8 = 5
        {1280.0f, 0.0f},    // f = 0
        {2000.0f, 0.0f},    // beyond: the ball
    };
    for (const HolderCase& c : cases) {
        SetUp();
        setBall(0.0f, 0.0f, 0.0f);
        BallOwner = 4;
        mtPersons[4].pos[0] = c.holderX;
        mtPersons[4].pos[2] = 0.0f;
        // The distance is measured to where the holder will be, so a leftover velocity would shift
        // the result. He has to stand still here.
        mtPersons[4].vel[0] = mtPersons[4].vel[1] = 0.0f;
        const CameraPair p = snapStep();
        // SetUp() clears the lead for each case, so the single snapped step adds exactly 24 to the
        // focus.
        EXPECT_NEAR(p.target[0], c.focusX + 24.0f, 0.01f) << c.holderX;
    }
}

TEST_F(PlayCamera, InAReplayTheHolderIsFilmedAtAnyDistance) {
    setBall(0.0f, 0.0f, 0.0f);
    BallOwner = 4;
    mtPersons[4].pos[0] = 2000.0f;
    mtPersons[4].pos[2] = 0.0f;
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    // 2000 lies beyond the 1280 at which open play drops the holder, yet in situation 11 the focus
    // is the holder's 2000 plus a lead of 24. Situation 12 goes back to the ball at 0, and by then
    // the lead has grown to 48.
    EXPECT_FLOAT_EQ(snapStep().target[0], 2024.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
    EXPECT_FLOAT_EQ(snapStep().target[0], 48.0f);
}

TEST_F(PlayCamera, EndCameraRestartLooksAtTheBallsHeight) {
    CameraTypeOption = 9;
    // State 3 is the restart state. For the end camera it replaces the type's fixed look-at
    // height, 0 for type 9, with the ball's own y, and it adds no lead.
    CameraFollowState = 3;
    setBall(1000.0f, -300.0f, 0.0f);
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    camPlayCameraView();  // following: (5 old + wanted) / 6
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f / 6.0f);
    EXPECT_FLOAT_EQ(sysViewGetTargetY(), -300.0f / 6.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);  // as it is
    camPlayCameraView();
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f);
    EXPECT_FLOAT_EQ(sysViewGetTargetY(), -300.0f);
}

TEST_F(PlayCamera, AFreeBallIgnoresItsHolderWithoutTouchingTheMatch) {
    setBall(0.0f, 0.0f, 0.0f);
    BallOwner = 4;
    // 900 is inside the sliding range, so an accepted holder would pull the focus to about 445. A
    // result of 24 shows that only the ball counted.
    mtPersons[4].pos[0] = 900.0f;
    mtBall->touchKind = 5;
    const CameraPair p = snapStep();
    EXPECT_FLOAT_EQ(p.target[0], 24.0f);  // rule B: the ball
    // The holder is passed over for the picture only. The match's own variable must keep its
    // value, because the camera only watches the match.
    EXPECT_EQ(BallOwner, 4);
}

TEST_F(PlayCamera, TypesFourAndFiveIgnoreTheZoom) {
    struct ZoomCase {
        uint8_t type;
        uint16_t word;
    };
    // Cases run without a reset, so the lead grows from one to the next. The eye is therefore
    // checked against the look-at x of the same step and not against a fixed number.
    for (const ZoomCase& c : {ZoomCase{2, 48}, ZoomCase{4, 0}, ZoomCase{5, 0}, ZoomCase{8, 48}}) {
        CameraTypeOption = c.type;
        CameraZoomOption = 3;
        camSceneModeStep();  // mode 0: the zoom word only
        EXPECT_EQ(CameraZoomWord, c.word) << int(c.type);
        const CameraPair p = snapStep();
        const CameraTypeRecord& r = CameraTypeTable[c.type];
        // The zoom word is added to the type's divisor, which draws the eye's x toward the middle.
        // For type 2 the divisor becomes 132 + 48 = 180, so a focus at 1024 puts the eye near 728.
        EXPECT_FLOAT_EQ(p.eye[0], p.target[0] * 128.0f / float(r.divisor + c.word)) << int(c.type);
    }
}

TEST_F(PlayCamera, BallInFlightLeansTowardItsLanding) {
    CameraFollowState = 1;
    // While this timer runs the eye's depth stays where it was. The first step takes it from 2 to
    // 1, the second to 0, and the landing point is looked at only then.
    KickMomentTimer = 2;
    const CameraPair before = viewPair();
    camPlayCameraView();
    EXPECT_EQ(KickMomentTimer, 1u);
    EXPECT_FLOAT_EQ(CameraFollowRate, 20.0f);
    EXPECT_FLOAT_EQ(viewPair().eye[2], before.eye[2]);  // unchanged while the kick moment runs
    camPlayCameraView();  // the timer reaches 0 here: no landing point, back to open play
    EXPECT_EQ(CameraFollowState, 0);

    // The step above fell back to state 0, so the in-flight state has to be set again before the
    // second half.
    CameraFollowState = 1;
    KickLandingPoint[0] = 0;
    BallLandingPoint[0] = 3000;
    // Slot 1 of the landing point is the depth z, not the height. The expected look-at z of 500 is
    // halfway between the ball's 0 and this 1000.
    BallLandingPoint[1] = 1000;
    CameraLead = 100;
    setBall(1000.0f, -2000.0f, 0.0f);
    mtBall->speed = 300;  // no pull-back
    CameraTypeOption = 0;
    const CameraPair p = snapStep();
    // Ball and lead weigh 8 parts and the landing point 2: (1100 * 8 + 3000 * 2) / 10 = 1480, kept
    // as a whole number.
    const int32_t fx = int32_t(((100.0f + 1000.0f) * 8.0f + 2.0f * 3000.0f) * 0.1f);  // 1480
    EXPECT_FLOAT_EQ(p.target[0], float(fx));
    // Negative y is up. A fifth of -2000 is -400, which is higher than type 0's -142, so the
    // look-at point rises with the ball.
    EXPECT_FLOAT_EQ(p.target[1], -400.0f);  // 0.2 x ball y, above the type's height
    EXPECT_FLOAT_EQ(p.target[2], 500.0f);
    // This is an integer division: 1480 * 128 / 144 is 1315.6 and becomes 1315. Writing it in
    // floats would miss the expected value.
    EXPECT_FLOAT_EQ(p.eye[0], float(fx * 128 / 144));
    EXPECT_FLOAT_EQ(p.eye[2], 500.0f + 7417.0f);
    EXPECT_EQ(CameraPullBack, 0);
    // A slow ball pulls types 0 and 1 back 64 a frame up to 2048.
    mtBall->speed = 50;
    // 64 a frame reaches 2048 after 32 frames. The other eight steps show that it stops there.
    for (int f = 0; f < 40; f++) camPlayCameraView();
    EXPECT_EQ(CameraPullBack, 2048);
}

// Side types (0 to 5 and 8) set the eye back in z and scale its x by the divisor. End types (9 to
// 11) set it back in x and keep the focus's z. For type 9 that gives an eye at 1000 - 7320 =
// -6320.
TEST_F(PlayCamera, EveryTypeFramesTheFocusByItsRecord) {
    struct TypeCase {
        uint8_t type;
        float targetY, eyeY, eyeX, eyeZ;  // the ball at (1000, 0, 500), no lead
    };
    const TypeCase cases[] = {
        {0, -142, -2432, 1000.0f * 128 / 144, 500 + 7417},   {1, -128, -3835, 1000.0f * 128 / 144, 500 + 9439},
        {2, -100, -5800, 1000.0f * 128 / 132, 500 + 12426},  {3, -100, -6735, 1000.0f * 128 / 132, 500 + 15894},
        {4, -224, -23552, 1000.0f * 128 / 128, 500 + 16512}, {5, -128, -3835, 1000.0f * 128 / 144, 500 + 12907},
        {8, -228, -2151, 1000.0f * 128 / 144, 500 + 7417},   {9, 0, -1894, 1000 - 7320, 500},
        {10, 100, -2642, 1000 - 10017, 500},                {11, 100, -4069, 1000 - 13485, 500},
    };
    for (const TypeCase& c : cases) {
        SetUp();
        CameraTypeOption = c.type;
        // The flag also turns smoothing off, so a plain step gives the finished picture and no
        // snap is needed.
        CameraHoldFlag = 1;  // no lead
        camPlayCameraView();
        EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f) << int(c.type);
        EXPECT_FLOAT_EQ(sysViewGetTargetY(), c.targetY) << int(c.type);
        EXPECT_FLOAT_EQ(sysViewGetEyeY(), c.eyeY) << int(c.type);
        EXPECT_FLOAT_EQ(sysViewGetEyeX(), c.eyeX) << int(c.type);
        EXPECT_FLOAT_EQ(sysViewGetEyeZ(), c.eyeZ) << int(c.type);
    }
    // The focus limits of every side and end type, both ways.
    for (const uint8_t type : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11}) {
        // The x limit is the same both ways, but the depth has its own minimum and maximum. Type 2
        // runs from -4608 to 6656, so one sign alone would leave a limit untested.
        for (const float sign : {-1.0f, 1.0f}) {
            SetUp();
            CameraTypeOption = type;
            CameraHoldFlag = 1;
            setBall(20000.0f * sign, 0.0f, 20000.0f * sign);
            camPlayCameraView();
            const CameraTypeRecord& r = CameraTypeTable[type];
            EXPECT_FLOAT_EQ(sysViewGetTargetX(), sign * float(r.xLimit)) << int(type);
            EXPECT_FLOAT_EQ(sysViewGetTargetZ(), float(sign < 0.0f ? r.depthMin : r.depthMax)) << int(type);
        }
    }
}

TEST_F(PlayCamera, EndCameraInFlightLooksBetweenBallAndLanding) {
    CameraTypeOption = 9;
    CameraFollowState = 1;
    BallLandingPoint[0] = 3000;
    BallLandingPoint[1] = -1000;
    const CameraPair p = snapStep();
    // The end camera looks at the midpoint: x (1000 + 3000) / 2 and z (500 - 1000) / 2. Unlike the
    // side camera it uses no 8 to 2 weighting and no lead.
    EXPECT_FLOAT_EQ(p.target[0], 2000.0f);
    EXPECT_FLOAT_EQ(p.target[2], -250.0f);
    BallLandingPoint[0] = 32767;
    snapStep();
    EXPECT_EQ(CameraFollowState, 0);
}

TEST_F(PlayCamera, EndCameraSitsBehindTheFocus) {
    CameraTypeOption = 10;
    setBall(2000.0f, 0.0f, 9000.0f);
    const CameraPair p = snapStep();
    EXPECT_FLOAT_EQ(p.target[0], 2000.0f);
    EXPECT_FLOAT_EQ(p.target[1], 100.0f);
    // The ball's z of 9000 is cut to type 10's depth limit, and the eye takes the cut value too,
    // so the camera keeps looking straight along x.
    EXPECT_FLOAT_EQ(p.target[2], 7936.0f);
    EXPECT_FLOAT_EQ(p.eye[0], 2000.0f - 10017.0f);
    EXPECT_FLOAT_EQ(p.eye[1], -2642.0f);
    EXPECT_FLOAT_EQ(p.eye[2], 7936.0f);
    EXPECT_EQ(CameraYaw, 0);
    // Following: (8 old + wanted) / 9.
    setBall(2900.0f, 0.0f, 9000.0f);
    camPlayCameraView();
    // The end camera uses a weight of 8 where the side camera starts at 14, so it closes a ninth
    // of the gap: (16000 + 2900) / 9 = 2100.
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), (8.0f * 2000.0f + 2900.0f) / 9.0f);
}

TEST_F(PlayCamera, RestartStateLeadsFromTheKicker) {
    CameraFollowState = 3;
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    SetPieceKicker = 7;
    mtPersons[7].side = 1;
    setBall(0.0f, 0.0f, 0.0f);
    const CameraPair p = snapStep();
    // In the restart state the kicker's side gives the full lead in one step. Open play would have
    // reached only 24 in some direction after this single step.
    EXPECT_EQ(CameraLead, -656);
    EXPECT_FLOAT_EQ(p.target[0], -656.0f);
    EXPECT_FLOAT_EQ(CameraFollowRate, 20.0f);
}

TEST_F(PlayCamera, AHolderIsFilmedWhereHeWillBeEightFramesOn) {
    // The ball at (0, 1000); the holder at (0, 400) with his velocity in z:
    // the distance is taken to where he will be, the focus slides from him.
    struct PredictCase {
        float velZ;
        float focusZ;
    };
    // The same blend as in the holder test above, without its ends: it holds for distances from
    // 512 to 1280 only. The 1480 and 280 cases therefore give their focus directly. slide(600) is
    // 468.75.
    const auto slide = [](float d) {
        const float f = (1280.0f - d) / 76.8f;
        return (1000.0f * (10.0f - f) + 400.0f * f) / 10.0f;
    };
    // Slot 1 of the velocity is z. With -50 he will be at 400 - 8 * 50 = 0, which is 1000 from the
    // ball, yet the blend still starts from his present 400.
    const PredictCase cases[] = {
        {0.0f, slide(600.0f)},    // standing: 600 away
        {-50.0f, slide(1000.0f)}, // running away from the ball: 1000
        {10.0f, slide(520.0f)},   // running to it: 520
        {-110.0f, 1000.0f},       // 1480 away: the ball alone
        {40.0f, 400.0f},          // 280: the holder himself
    };
    for (const PredictCase& c : cases) {
        SetUp();
        setBall(0.0f, 0.0f, 1000.0f);
        BallOwner = 4;
        mtPersons[4].pos[0] = 0.0f;
        mtPersons[4].pos[2] = 400.0f;
        mtPersons[4].vel[0] = 0.0f;
        mtPersons[4].vel[1] = c.velZ;
        const CameraPair p = snapStep();
        EXPECT_NEAR(p.target[2], c.focusZ, 0.01f) << c.velZ;
        EXPECT_NEAR(p.target[0], 24.0f, 0.01f) << c.velZ;
        EXPECT_NEAR(p.eye[2], c.focusZ + 12426.0f, 0.01f) << c.velZ;
    }
}

TEST_F(PlayCamera, ARestartAboutToBeTakenFramesTheKickersSpotWithTheFullLead) {
    // A throw-in's spot for the point (2000, -500) is (2000, -9049); the
    // kicker plays toward -x. Only the three about-to-be-taken steps film it.
    struct SpotCase {
        uint8_t situation, step;
        bool spot;
    };
    // Situation and step count as a pair: 13 counts with situation 3 but not with 4, and step 2
    // with 9 but not with 10.
    const SpotCase cases[] = {{3, 13, true},  {9, 2, true},   {28, 9, true},  {3, 12, false}, {4, 13, false},
                              {9, 3, false},  {10, 2, false}, {28, 8, false}, {27, 9, false}};
    for (const SpotCase& c : cases) {
        SetUp();
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = -500.0f;
        SetPieceKicker = 7;
        mtPersons[7].side = 1;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        const CameraPair p = snapStep();
        if (c.spot) {
            // The lead goes straight to the full -656 for the kicker's side, so the first frame of
            // the restart is already framed for the way he plays.
            EXPECT_EQ(CameraLead, -656) << int(c.situation) << "/" << int(c.step);
            float x = 1000.0f, z = 500.0f;
            taiGetRestartSpot(&x, &z, 7);
            EXPECT_FLOAT_EQ(p.target[0], x - 656.0f) << int(c.situation) << "/" << int(c.step);
            // The throw-in spot lies at z -9049, past type 2's limit, so the picture stops at
            // -4608 while x keeps the spot's 2000 less the lead.
            EXPECT_FLOAT_EQ(p.target[2], std::max(z, -4608.0f)) << int(c.situation) << "/" << int(c.step);
        } else {
            // The other pairs ignore both the restart point and the kicker: the focus is the
            // ball's 1000, and the lead takes its first step toward +x.
            EXPECT_EQ(CameraLead, 24) << int(c.situation) << "/" << int(c.step);
            EXPECT_FLOAT_EQ(p.target[0], 1024.0f) << int(c.situation) << "/" << int(c.step);
        }
    }
}

TEST_F(PlayCamera, OnlyTheFadePairsSnapWhileTheFadeInRuns) {
    struct FadeCase {
        uint8_t situation, step;
        int smoothWhileFading;
    };
    // 0 means the step snaps. The listed pairs cut to a new picture under the fade, where
    // smoothing would show the camera still travelling as the screen comes up. Their neighbours in
    // situation or step keep smoothing.
    const FadeCase cases[] = {{9, 2, 0},  {4, 14, 0},  {2, 1, 0},  {3, 13, 0}, {28, 9, 0}, {9, 1, 1}, {10, 2, 1},
                              {4, 13, 1}, {5, 14, 1},  {2, 0, 1},  {1, 1, 1},  {3, 12, 1}, {28, 8, 1}, {29, 9, 1}};
    for (const FadeCase& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        sysFadeState.mode = 0;
        sysFadeState.state = 1;  // fading in
        EXPECT_EQ(camPlayShouldSmooth(), c.smoothWhileFading) << int(c.situation) << "/" << int(c.step);
        sysFadeState.state = 2;  // the fade-in is done
        // Once the fade-in is done the same pairs smooth again, so the snap lasts just as long as
        // the fade.
        EXPECT_EQ(camPlayShouldSmooth(), 1) << int(c.situation) << "/" << int(c.step);
    }
    // The fade must be out of the way first, or the 0 below could come from the fade and not from
    // the one-shot flag.
    sysFadeReset();
    // The one-shot snap is taken once.
    CameraSnapOnce = 1;
    // Asking clears the flag. A second call in the same frame would get 1, so the answer has to be
    // taken once and kept.
    EXPECT_EQ(camPlayShouldSmooth(), 0);
    EXPECT_EQ(CameraSnapOnce, 0u);
    EXPECT_EQ(camPlayShouldSmooth(), 1);
}

TEST_F(PlayCamera, EndCameraFollowsTheHolderInSituationsSevenAndEleven) {
    // Type 9 limits x to 10831 and z to 8292; in situations 7 and 11 a
    // holder's x is not limited.
    struct HolderCase {
        uint8_t situation;
        uint8_t holder;
        float targetX;
    };
    // Holder 0 is no holder, so situation 7 then limits x as usual. Ball and holder share one
    // place here, which leaves the limit as the only thing that can change the x.
    const HolderCase cases[] = {{7, 4, 12000.0f}, {11, 4, 12000.0f}, {7, 0, 10831.0f}, {1, 4, 10831.0f}, {12, 4, 10831.0f}};
    for (const HolderCase& c : cases) {
        SetUp();
        CameraTypeOption = 9;
        setBall(12000.0f, 0.0f, 9000.0f);
        BallOwner = c.holder;
        mtPersons[4].pos[0] = 12000.0f;
        mtPersons[4].pos[2] = 9000.0f;
        mtPersons[4].vel[0] = mtPersons[4].vel[1] = 0.0f;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        const CameraPair p = snapStep();
        EXPECT_FLOAT_EQ(p.target[0], c.targetX) << int(c.situation) << " " << int(c.holder);
        // Only x is freed. The depth stays at type 9's 8292 in the two freed situations as well.
        EXPECT_FLOAT_EQ(p.target[2], 8292.0f) << int(c.situation) << " " << int(c.holder);
        EXPECT_FLOAT_EQ(p.eye[0], c.targetX - 7320.0f) << int(c.situation) << " " << int(c.holder);
    }
}

TEST_F(PlayCamera, EndCameraLooksAtTheKickersSpotOnlyInItsTwoSteps) {
    struct SpotCase {
        uint8_t situation, step, state;
        bool spot;
    };
    // The pairs are 3/13 and 9/2, and they work in follow states 0 and 3 alike. 9/13 mixes the two
    // and doesn't count.
    const SpotCase cases[] = {{3, 13, 0, true}, {9, 2, 0, true},   {3, 2, 0, false}, {4, 2, 0, false},
                              {9, 13, 0, false}, {3, 13, 3, true}, {9, 2, 3, true},  {4, 2, 3, false}};
    for (const SpotCase& c : cases) {
        SetUp();
        CameraTypeOption = 10;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = -500.0f;
        SetPieceKicker = 7;
        CameraFollowState = c.state;
        setBall(1000.0f, 0.0f, 500.0f);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        float x = 1000.0f, z = 500.0f;
        if (c.spot) taiGetRestartSpot(&x, &z, 7);
        const CameraPair p = snapStep();
        // The end camera takes the spot without a lead and cuts it to type 10's x limit of 9954,
        // and below to its depth limit of -7936.
        EXPECT_FLOAT_EQ(p.target[0], std::min(x, 9954.0f)) << int(c.situation) << "/" << int(c.step) << " state "
                                                          << int(c.state);
        EXPECT_FLOAT_EQ(p.target[2], std::max(z, -7936.0f)) << int(c.situation) << "/" << int(c.step);
    }
}

TEST_F(PlayCamera, SideRestartFollowsAFifthOutsideKickOffThrowInAndGoalKick) {
    struct RestartCase {
        uint8_t situation;
        bool asIs;
    };
    for (const RestartCase& c : {RestartCase{0, true}, RestartCase{3, true}, RestartCase{9, true},
                                 RestartCase{5, false}, RestartCase{2, false}, RestartCase{4, false}}) {
        SetUp();
        CameraFollowState = 3;
        // A value to be cleared: the situations framed at once also drop the pull-back to 0, the
        // others leave it at 300.
        CameraPullBack = 300;
        SetPieceKicker = 7;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        setBall(1200.0f, 0.0f, 0.0f);
        sysViewSetTarget(0.0f, -100.0f, 0.0f);
        camPlayCameraView();
        // Situation 0 has no lead; the others take the kicker's full lead
        // (situations 3 and 9 from the kicker's spot).
        float fx = 1200.0f, fz = 0.0f;
        // In state 3, situations 3 and 9 use the kicker's spot at step 0 already. In state 0 they
        // wait for steps 13 and 2.
        if (c.situation == 3 || c.situation == 9) taiGetRestartSpot(&fx, &fz, 7);
        if (c.situation != 0) fx += 656.0f;
        fx = std::min(fx, 12544.0f);
        fz = std::clamp(fz, -4608.0f, 6656.0f);
        // The old look-at x is 0, so a followed picture shows a sixth of the wanted one: in
        // situation 5 that is (1200 + 656) / 6, about 309.3.
        EXPECT_FLOAT_EQ(sysViewGetTargetX(), c.asIs ? fx : fx / 6.0f) << int(c.situation);
        EXPECT_EQ(CameraPullBack, c.asIs ? 0 : 300) << int(c.situation);
    }
}

TEST_F(PlayCamera, SnapTakesTheFullLeadAndEndsTheKickMoment) {
    KickMomentTimer = 9;
    // A start far from the ball, so that a smoothed step couldn't pass for a snap.
    sysViewSetTarget(-5000.0f, 0, 0);
    camPlayCameraSnap();
    EXPECT_EQ(CameraLead, 656);
    EXPECT_EQ(KickMomentTimer, 0u);
    EXPECT_EQ(CameraSnapOnce, 0u);
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f + 656.0f);
}

TEST_F(PlayCamera, HoldFlagSnapsAndStopsTheLead) {
    CameraHoldFlag = 1;
    // The flag works as long as it is set and isn't used up by asking, unlike CameraSnapOnce.
    EXPECT_EQ(camIsFollowing(), 0);
    EXPECT_EQ(camPlayShouldSmooth(), 0);
    camPlayCameraView();
    EXPECT_EQ(CameraLead, 0);
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f);
    CameraHoldFlag = 0;
    EXPECT_EQ(camIsFollowing(), 1);
    EXPECT_EQ(camPlayShouldSmooth(), 1);
}

TEST_F(PlayCamera, ASavedTypeBeyondTheTablesTakesTheDefault) {
    // 12 is the last index accepted. Anything above it becomes type 2, so a bad saved option never
    // indexes past the camera tables.
    EXPECT_EQ(camTypeFromOption(12), 12);
    EXPECT_EQ(camTypeFromOption(13), 2);
    EXPECT_EQ(camTypeFromOption(255), 2);
    CameraTypeOption = 200;
    const CameraPair p = snapStep();
    EXPECT_FLOAT_EQ(p.eye[1], -5800.0f);  // type 2's height
}

TEST_F(PlayCamera, StadiumClamps) {
    // Soft: beyond the half-size the eye eases toward 2048 past it and lowers.
    sysViewSetEye(20000.0f, -3000.0f, 0.0f);
    camStadiumClampSoft(0);
    // 20000 is far enough past the half-size of 15257 for the full effect: the eye stops 2048
    // outside it and comes down by 500.
    EXPECT_FLOAT_EQ(sysViewGetEyeX(), 15257.0f + 2048.0f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -2500.0f);
    sysViewSetEye(15657.0f, -3000.0f, -100.0f);  // 400 past: f = 100
    camStadiumClampSoft(0);
    // The weight f counts in thousandths: 100 parts of the far limit 17305 and 900 of the eye's
    // own 15657 give 15821.8. The eye comes down by 50, a tenth of the full 500.
    EXPECT_NEAR(sysViewGetEyeX(), (17305.0f * 100.0f + 900.0f * 15657.0f) * 0.001f, 0.01f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -2950.0f);
    // Ray: the eye comes onto the box along the line from the look-at point.
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    sysViewSetEye(0.0f, -1000.0f, 21042.0f);
    camStadiumClampRay(0);
    // The eye is twice as far out as the box's 10521, so the whole line from the look-at point is
    // halved and y goes from -1000 to -500. The direction of view stays the same.
    EXPECT_NEAR(sysViewGetEyeZ(), 10521.0f, 0.01f);
    EXPECT_NEAR(sysViewGetEyeY(), -500.0f, 0.01f);
    EXPECT_FLOAT_EQ(sysViewGetEyeX(), 0.0f);  // a zero difference divides by 0.00001, not 0
    // High up the box shrinks: at y -6000 by 744.7 each way.
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    sysViewSetEye(0.0f, -6000.0f, 20000.0f);
    camStadiumClampRay(0);
    EXPECT_NEAR(sysViewGetEyeZ(), 10521.0f - 2000.0f * 0.37236363f, 0.05f);
}

// ---- the director ----

struct Director : PlayCamera {};

TEST_F(Director, ARequestOfTheModeInForceDoesNothing) {
    mtRequestCameraMode(3);
    ASSERT_EQ(CameraModeByte, 3);
    // Marks the running mode. If the second request entered mode 3 again, this 5 and the near clip
    // of 10 would be overwritten.
    CameraStep = 5;
    sysViewSetClip(10.0f, 100.0f);
    mtRequestCameraMode(3);
    EXPECT_EQ(CameraStep, 5);
    EXPECT_FLOAT_EQ(sysView.nearClip, 10.0f);
    mtRequestCameraMode(2);  // a new mode clears the cues and sets the clip
    EXPECT_EQ(CameraStep, 0);
    EXPECT_FLOAT_EQ(sysView.nearClip, 50.0f);
    EXPECT_FLOAT_EQ(sysView.farClip, 16000.0f);
}

TEST_F(Director, EnterRules) {
    struct EnterCase {
        uint8_t mode;
        bool clearsStep;
        bool setsClip;
    };
    const EnterCase cases[] = {
        {1, true, true}, {4, false, false}, {5, true, true}, {7, false, true}, {9, true, true},
        {11, false, false}, {12, false, true}, {24, true, true}, {25, false, false}, {34, true, true},
    };
    for (const EnterCase& c : cases) {
        CameraStep = 7;
        CameraCue = 2;
        sysViewSetClip(10.0f, 100.0f);
        // Called directly, so a request for the mode in force can't be dropped before the entry
        // rules run.
        camEnterMode(c.mode);
        EXPECT_EQ(CameraStep == 0, c.clearsStep) << int(c.mode);
        EXPECT_EQ(CameraCue == 0, c.clearsStep) << int(c.mode);
        EXPECT_EQ(sysView.nearClip == 50.0f, c.setsClip) << int(c.mode);
    }
    CameraFreeKickFrames = 40;
    camEnterMode(9);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 714.97241f);
    EXPECT_EQ(CameraFreeKickFrames, 0u);
    camDisplayFlags = 3;
    camEnterMode(26);
    EXPECT_EQ(camDisplayFlags, 0);
    // Modes 19 to 21 save the screen distance on entry and put it back on leaving. A different
    // distance for each mode shows that the value restored is the one just saved.
    for (uint8_t m : {19, 20, 21}) {
        sysViewSetScreenDist(900.0f + m);
        camEnterMode(m);
        sysViewSetScreenDist(1430.0f);
        camLeaveMode(m);
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 900.0f + m) << int(m);
    }
    // 921 is what mode 21 saved last in the loop. Had mode 22 saved its own distance, leaving 21
    // would bring back 1000.
    sysViewSetScreenDist(1000.0f);
    camEnterMode(22);  // no distance saved
    camLeaveMode(21);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 921.0f);
    // Entering mode 6 hands over to the restart state of the play camera.
    CameraFollowState = 0;
    camEnterMode(6);
    EXPECT_EQ(CameraFollowState, 3);
    EXPECT_FLOAT_EQ(CameraFollowRate, 20.0f);
}

TEST_F(Director, EveryModesEnterRow) {
    // Each mode's row: the cues cleared, the clip set, and the fog kind seen
    // through what it leaves (kind 1 preset 0, kind 2 preset 1, kind 3 preset
    // 0 at type 2's share in the fog modes only, kind 0 the default colour).
    struct Row {
        bool cues, clip;
        int kind;
    };
    // The array starts without values, so each mode below CAM_MODES must appear in one of the
    // set() lists. A new mode needs its row here before the loop reads it.
    Row rows[CAM_MODES];
    const auto set = [&](std::initializer_list<int> modes, Row r) {
        for (int m : modes) rows[m] = r;
    };
    set({0}, {false, false, 0});
    set({1, 2, 3, 6, 10, 14, 19, 20, 21, 22, 23, 27, 28, 29, 30, 34, 35}, {true, true, 3});
    set({4}, {false, false, 3});
    set({5, 8, 9, 15, 16, 17, 18}, {true, true, 1});
    set({7, 12, 13}, {false, true, 1});
    set({11, 25, 26, 31, 32, 33}, {false, false, 1});
    set({24}, {true, true, 2});
    const std::set<int> fogModes = {1, 2, 3, 4, 6, 10, 14, 19, 20, 21};
    for (int m = 0; m < CAM_MODES; m++) {
        CameraModeByte = 0;
        CameraTypeOption = 2;
        CameraStep = 7;
        sysViewSetClip(10.0f, 100.0f);
        // The colour 1, 2, 3, the fog distance 7, step 7 and near clip 10 are marks that no row
        // produces. One still in place after the entry shows that the mode left that item alone.
        sysSetClearColor(1, 2, 3, 4);
        grView.fogMax = 7.0f;
        // The mode byte has just been set to 0, so a request for mode 0 would be dropped as
        // already in force. It has to be entered directly.
        if (m == 0) camEnterMode(0);
        else mtRequestCameraMode(uint8_t(m));
        const Row& r = rows[m];
        EXPECT_EQ(CameraStep == 0, r.cues) << m;
        EXPECT_EQ(sysView.nearClip == 50.0f, r.clip) << m;
        uint32_t colour[3] = {1, 2, 3};
        float fogMax = 7.0f;
        if (r.kind == 0) {
            colour[0] = sysClearColorDefault.r, colour[1] = sysClearColorDefault.g, colour[2] = sysClearColorDefault.b;
        } else if (r.kind == 2) {
            colour[0] = 60, colour[1] = 70, colour[2] = 90, fogMax = 70.0f;
        } else if (r.kind == 1 || fogModes.count(m)) {
            // Kinds 1 and 3 share the colour and differ in distance: 40 in full, 24 for type 2. A
            // kind 3 mode outside fogModes, such as 22, matches no branch and must keep the marks.
            colour[0] = 150, colour[1] = 160, colour[2] = 175, fogMax = r.kind == 1 ? 40.0f : 24.0f;
        }
        EXPECT_EQ(sysClearColor.r, colour[0]) << m;
        EXPECT_EQ(sysClearColor.g, colour[1]) << m;
        EXPECT_EQ(sysClearColor.b, colour[2]) << m;
        if (r.kind != 0) {
            EXPECT_FLOAT_EQ(grView.fogMax, fogMax) << m;
        }
    }
    CameraModeByte = 0;
    sysClearColorReset();
}

TEST_F(Director, ModeFourIsModeThreeWithoutACoreSequence) {
    mtRequestCameraMode(3);
    camSceneModeStep();
    const CameraPair three = viewPair();
    const int16_t lead = CameraLead;
    // Both modes have to start from the same state, or the second would carry on with the first
    // one's lead and view.
    SetUp();
    mtRequestCameraMode(4);
    camSceneModeStep();
    const CameraPair four = viewPair();
    EXPECT_EQ(CameraLead, lead);
    for (int a = 0; a < 3; a++) {
        EXPECT_FLOAT_EQ(four.eye[a], three.eye[a]);
        EXPECT_FLOAT_EQ(four.target[a], three.target[a]);
    }
    // The lead is still far from its full 656, so a play camera that ran would raise it by 24. An
    // unchanged lead shows that it did not.
    CameraState.flags = 0x800;  // a core sequence runs: the play camera does not
    camSceneModeStep();
    EXPECT_EQ(CameraLead, lead);
}

TEST_F(Director, LeavingFifteenSnapsToThePlayCamera) {
    mtRequestCameraMode(15);
    // Far from the play picture, so that the full lead and x 1656 right after the request can only
    // come from a snap and not from following.
    sysViewSetTarget(-8000.0f, 0, 0);
    mtRequestCameraMode(3);
    EXPECT_EQ(CameraLead, 656);
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1656.0f);
    EXPECT_EQ(mtHudWord(31), 1u);
}

TEST_F(Director, KickerModeSavesThePairAndStandTypesStartFromTheStand) {
    mtRequestCameraMode(5);
    camSceneModeStep();
    float e[3], t[3];
    // Read back from the view, as the saved pair must be the picture this mode has just made and
    // not the one before it.
    sysViewGetEye(e);
    sysViewGetTarget(t);
    EXPECT_FLOAT_EQ(CameraSavedEye[2], e[2]);
    EXPECT_FLOAT_EQ(CameraSavedTarget[0], t[0]);
    EXPECT_FLOAT_EQ(CameraSavedTarget[1], -512.0f);
    CameraTypeOption = 6;
    mtRequestCameraMode(2);
    sysViewSetEye(1000.0f, -1000.0f, 0.0f);
    // Pull-back and yaw are set wrong on purpose. The stand camera must start with 0 and 0x4000
    // whatever the earlier camera left.
    CameraPullBack = 9;
    CameraYaw = 0;
    camSceneModeStep();
    // The stand camera then puts the eye on the main stand.
    EXPECT_FLOAT_EQ(sysViewGetEyeX(), 0.0f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -3584.0f);
    EXPECT_FLOAT_EQ(sysViewGetEyeZ(), 16640.0f);
    EXPECT_EQ(CameraPullBack, 0);
    EXPECT_EQ(CameraYaw, 0x4000);
}

TEST_F(Director, HeightFogCheckFollowsTheModesKind) {
    struct FogCase {
        uint8_t mode;
        uint8_t latchAfter;  // the latch set before the step
    };
    // Kind 1 after the close restart camera clears a set fog change; modes
    // without a check leave it.
    const FogCase cases[] = {{7, 0}, {8, 0}, {9, 0}, {5, 0}, {11, 1}, {15, 1}, {19, 1}, {20, 1}, {21, 1}, {23, 1}, {25, 1}, {29, 1}, {30, 1}, {34, 1}, {35, 1}};
    for (const FogCase& c : cases) {
        CameraTypeOption = 3;
        // Written directly, so none of the entry work runs and the latch can be changed by the
        // mode's own step alone.
        CameraModeByte = c.mode;
        sysViewSetEye(0.0f, -9500.0f, 0.0f);
        sysViewSetScreenDist(1400.0f);
        mtFogLatch = 1;
        camSceneModeStep();
        EXPECT_EQ(mtFogLatch, c.latchAfter) << int(c.mode);
    }
}

TEST_F(Director, RefreshRunsOnlyInPlayOrOnThePlayCamera) {
    mtRequestCameraMode(3);
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    mtSetMatchVariant(2);
    camRefreshNow();
    // Situation 5 would be refreshed in mode 3, so the variant alone stops it here. The lead
    // serves as the sign of a run: it stays 0 unless the play camera steps.
    EXPECT_EQ(CameraLead, 0);
    mtSetMatchVariant(0);
    mtMatchOver = 1;
    camRefreshNow();
    EXPECT_EQ(CameraLead, 0) << "the match is over: no refresh";
    mtMatchOver = 0;
    camRefreshNow();
    EXPECT_EQ(CameraLead, 24);
    mtRequestCameraMode(11);
    camRefreshNow();
    // Mode 11 is no play camera and situation 5 is not in play, so the refresh does nothing and
    // the lead keeps its 24.
    EXPECT_EQ(CameraLead, 24);
    // The saved-pair camera is a play camera too: it snaps to the full lead.
    mtRequestCameraMode(10);
    camRefreshNow();
    EXPECT_EQ(CameraLead, 656);
}

// The refresh runs the director (which always sets the zoom word) only
// while the match goes on, in variants 0 and 6, in play or on a play camera.
TEST_F(Director, RefreshRunsByVariantSituationAndMode) {
    struct Case {
        uint32_t variant;
        uint8_t situation, mode, over;
        bool runs;
    };
    const Case cases[] = {
        {0, SIT_5_INTERRUPTION, 3, 0, true},   {6, SIT_5_INTERRUPTION, 3, 0, true},
        {2, SIT_5_INTERRUPTION, 3, 0, false},  {7, SIT_5_INTERRUPTION, 3, 0, false},
        {0, SIT_0_KICKOFF, 11, 0, true},       {0, SIT_1_OPEN_PLAY, 11, 0, true},
        {0, 2, 11, 0, false},                  {0, SIT_5_INTERRUPTION, 2, 0, true},
        {0, SIT_5_INTERRUPTION, 10, 0, true},  {0, SIT_5_INTERRUPTION, 11, 0, false},
        {0, SIT_5_INTERRUPTION, 7, 0, false},  {0, SIT_1_OPEN_PLAY, 3, 1, false},
    };
    CameraTypeOption = 2;
    // With type 2 this option gives a zoom word of 48, so a word that is still 0 after the refresh
    // means the director did not run. Types 4 and 5 would give 0 either way and could not be used.
    CameraZoomOption = 3;
    for (const Case& c : cases) {
        mtSetMatchVariant(c.variant);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        CameraModeByte = c.mode;
        mtMatchOver = c.over;
        CameraZoomWord = 0;
        camRefreshNow();
        EXPECT_EQ(CameraZoomWord != 0, c.runs) << "variant " << c.variant << " situation " << int(c.situation)
                                               << " mode " << int(c.mode) << " over " << int(c.over);
    }
    // SetUp() doesn't assign these two itself, so they are put back by hand for the tests that
    // follow.
    mtMatchOver = 0;
    mtSetMatchVariant(0);
}

}  // namespace

#include "match/camera/modefivecamera.h"

namespace {
TEST(ModeFiveCalls, AnglesWrapIntoMinusPiToPi) {
    struct WrapCase {
        float in, out;
    };
    const float pi = 3.14159265f;
    // Whole turns are taken off: 5 pi + 0.25 less three turns is -pi + 0.25. NaN comes back as 0,
    // so one bad angle doesn't spread through later sums.
    for (const WrapCase& c : {WrapCase{0.5f, 0.5f}, WrapCase{pi + 0.5f, -pi + 0.5f}, WrapCase{-pi - 0.5f, pi - 0.5f},
                              WrapCase{5.0f * pi + 0.25f, -pi + 0.25f}, WrapCase{NAN, 0.0f}})
        EXPECT_NEAR(mnWrapAngle(c.in), c.out, 1e-4f) << c.in;
    EXPECT_EQ(m5SubMode2Active(), 0);
    EXPECT_EQ(m5NoLead(), 0);
}
}  // namespace

namespace {
// A match's camera reset leaves the play camera settled: the last match's
// raised follow rate, lead, yaw and pull-back would film the next one's first
// frames differently.
TEST_F(PlayCamera, AMatchsCameraResetSettlesThePlayCamera) {
    // These are the leftovers of a finished match, written after SetUp() so that only the reset
    // under test can clear them.
    CameraFollowRate = 60.0f;
    CameraLead = 700;
    CameraYaw = 0x4000;
    CameraPullBack = 300;
    mtResetCameraView();
    EXPECT_EQ(CameraFollowRate, 0.0f);
    EXPECT_EQ(CameraLead, 0);
    EXPECT_EQ(CameraYaw, 0);
    EXPECT_EQ(CameraPullBack, 0);
}
// After a replay the play camera's follow state is the replay's (4), which
// the play camera leaves alone: the view would hold the replay's last shot.
// Restoring the play view hands over as from a restart camera and jumps to
// the play picture at once, with the full lead and the kick moment ended.
TEST_F(PlayCamera, RestoringThePlayViewAfterAReplayJumpsBackToThePlayPicture) {
    CameraModeByte = 3;
    CameraFollowState = 4;
    KickMomentTimer = 7;
    // The replay's last shot, placed well away from the play picture so that staying and jumping
    // can't be mistaken for each other.
    sysViewSetEye(-9000.0f, -300.0f, -2000.0f);
    sysViewSetTarget(-8000.0f, -50.0f, -1000.0f);
    camPlayCameraView();
    EXPECT_FLOAT_EQ(sysViewGetTargetX(), -8000.0f) << "the replay's state moves nothing";
    // Besides the jump this sets the follow state to 3. Left at 4, the steps after it would again
    // move nothing.
    camRestorePlayView();
    EXPECT_EQ(CameraFollowState, 3);
    EXPECT_EQ(KickMomentTimer, 0u);
    EXPECT_EQ(CameraLead, 656);
    const CameraPair p = viewPair();
    EXPECT_FLOAT_EQ(p.target[0], 1000.0f + 656.0f);
    EXPECT_FLOAT_EQ(p.target[1], float(CameraTypeTable[2].targetHeight));
    EXPECT_FLOAT_EQ(p.target[2], 500.0f);
    EXPECT_FLOAT_EQ(p.eye[0], (1000.0f + 656.0f) * 128.0f / 132.0f);
    EXPECT_EQ(CameraModeByte, 3) << "the mode stays the one in force";
}

}  // namespace
