#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "database/database.h"
#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/camera/playercam.h"
#include "match/camera/playcam.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/restartcam.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/delayframes.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/restart.h"
#include "runtime/view.h"

namespace {

// The stand, lock-on and restart cameras on a bare match: no holder, the ball
// where each case puts it, the director's handler installed.
struct RestartCamera : ::testing::Test {
    void SetUp() override {
        mtMatchStateReset();
        ballOwnerReset();
        ballReset();
        mtHudClearAll();
        sysViewReset();
        mtSetDefaultView();
        mtSetCameraModeHandler(camModeHandler);
        plPadControlReset();
        CameraModeByte = 0;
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
        CameraCue = 0;
        CameraStep = 0;
        KickMomentTimer = 0;
        KickLandingPoint[0] = BallLandingPoint[0] = 32767;
        BallOwner = BallHolder = LastTaker = 0;
        SetPieceKicker = 5;
        recHeader.travelFrames = 0;
        // A system block of our own (the options lie at 792 in it), so that
        // the loaded game options stay as they are.
        loadedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = ownBlock;
        mtSetSeqState(1, 1);
        mtSetSeqState(2, 0);
        for (PersonRecord& p : mtPersons) p.side = 0, p.controlByte = 0;
        setBall(1000.0f, 0.0f, 500.0f);
    }
    void TearDown() override {
        mtSetCameraModeHandler(nullptr);
        camStandReset(0);  // while the type is still a stand type, or it does nothing
        CameraTypeOption = 0;
        CameraModeByte = 0;
        CameraLockPad = CAM_LOCK_OFF;
        plPadControlReset();
        sysSetVideoMode(0, 0);
        dbBlocks.block[0] = loadedBlock;
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;
    }
    uint8_t* loadedBlock = nullptr;
    uint8_t ownBlock[1024] = {};
    static void setBall(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->touchKind = 0;
    }
    static void eyeIs(float x, float y, float z) {
        EXPECT_FLOAT_EQ(sysViewGetEyeX(), x);
        EXPECT_FLOAT_EQ(sysViewGetEyeY(), y);
        EXPECT_FLOAT_EQ(sysViewGetEyeZ(), z);
    }
    static void targetIs(float x, float y, float z) {
        float t[3];
        sysViewGetTarget(t);
        EXPECT_FLOAT_EQ(t[0], x);
        EXPECT_FLOAT_EQ(t[1], y);
        EXPECT_FLOAT_EQ(t[2], z);
    }
    // Frames of the play camera on the view.
    static void frames(int n) {
        for (int i = 0; i < n; i++) camPlayCameraView();
    }
};

// ---- stand cameras ----

TEST_F(RestartCamera, TypeSevenCutsLowInTheNearCornerAndComesBackAfterNinety) {
    CameraTypeOption = 7;
    camStandReset(0);
    BallOwner = 4;  // somebody holds it: the play phase counts
    mtPersons[4].pos[0] = 11000.0f;
    mtPersons[4].pos[2] = 6000.0f;
    setBall(11000.0f, 0.0f, 6000.0f);
    recHeader.travelFrames = 60;  // not more than 60 frames yet
    frames(1);
    EXPECT_EQ(camStandSubState(), 0);
    eyeIs(0.0f, -3584.0f, 16640.0f);  // the main stand
    recHeader.travelFrames = 61;
    frames(1);
    EXPECT_EQ(camStandSubState(), 1);
    EXPECT_EQ(camStandState(), 1);
    EXPECT_EQ(camStandPreset(), 7);
    eyeIs(9344.0f, -360.0f, 9984.0f);  // low behind the corner at +x
    // The cut jumps the look-at point to the ball rather than gliding there.
    float t[3];
    sysViewGetTarget(t);
    EXPECT_NEAR(t[0], 11000.0f, 1500.0f);
    EXPECT_NEAR(t[2], 6000.0f, 300.0f);
    // The ball leaves the zone: the cut holds until it has lasted more than 90 frames.
    setBall(0.0f, 0.0f, 0.0f);
    mtPersons[4].pos[0] = mtPersons[4].pos[2] = 0.0f;
    int held = 0;
    while (camStandSubState() == 1 && held < 400) {
        frames(1);
        held++;
    }
    EXPECT_EQ(held, 91);
    eyeIs(0.0f, -3584.0f, 16640.0f);
    // At the other corner the cut takes the -x camera; at the halfway line the low middle one.
    for (auto [x, preset] : {std::pair{-11000.0f, 5}, std::pair{1000.0f, 6}}) {
        camStandReset(0);
        setBall(x, 0.0f, 6000.0f);
        mtPersons[4].pos[0] = x;
        mtPersons[4].pos[2] = 6000.0f;
        frames(1);
        EXPECT_EQ(camStandPreset(), preset) << x;
    }
}

TEST_F(RestartCamera, EachTypeGoesToItsOwnCamera) {
    // Side types at 1430 looking across (yaw 0x4000), stand types at 1960,
    // end types at 1430 along x (yaw 0), the player camera at 600; with no
    // pad driving anybody the player camera gives way to type 2.
    struct KindCase {
        uint8_t type;
        float screenDist;
        uint16_t yaw;
        uint8_t typeAfter;
    };
    const KindCase cases[] = {{0, 1430, 0x4000, 0},  {2, 1430, 0x4000, 2}, {5, 1430, 0x4000, 5}, {8, 1430, 0x4000, 8},
                              {6, 1960, 0x4000, 6},  {7, 1960, 0x4000, 7}, {9, 1430, 0, 9},      {11, 1430, 0, 11},
                              {12, 600, 0x4000, 2}};
    for (const KindCase& c : cases) {
        SetUp();
        CameraTypeOption = c.type;
        CameraYaw = 0x1234;
        sysViewSetScreenDist(5000.0f);
        camPlayCameraView();
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), c.screenDist) << int(c.type);
        EXPECT_EQ(CameraYaw, c.yaw) << int(c.type);
        EXPECT_EQ(CameraTypeOption, c.typeAfter) << int(c.type);
    }
}

TEST_F(RestartCamera, StandTypesLeadNowhere) {
    // Their full lead is 0: a lead left by a side type runs back to 0 and stays.
    for (const uint8_t type : {6, 7}) {
        SetUp();
        CameraTypeOption = type;
        CameraLead = -100;  // side 0 in possession: 24 a frame toward +0
        frames(4);
        EXPECT_EQ(CameraLead, -4) << int(type);
        frames(3);
        EXPECT_EQ(CameraLead, 0) << int(type);
        CameraSnapOnce = 1;
        frames(1);
        EXPECT_FLOAT_EQ(sysViewGetTargetX(), 1000.0f) << int(type);  // the ball's own x
    }
}

TEST_F(RestartCamera, TypeSixNeverCutsAndNoHolderMeansNoPlayPhase) {
    CameraTypeOption = 6;
    BallOwner = 4;
    mtPersons[4].pos[0] = 11000.0f;
    mtPersons[4].pos[2] = 6000.0f;
    setBall(11000.0f, 0.0f, 6000.0f);
    recHeader.travelFrames = 500;
    frames(5);
    EXPECT_EQ(camStandSubState(), 0);
    EXPECT_EQ(camStandState(), 0);
    eyeIs(0.0f, -3584.0f, 16640.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1960.0f);
    // The look-at height follows at the rate, which has dropped to 10.
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    setBall(0.0f, 0.0f, 0.0f);
    BallOwner = 0;
    frames(1);
    EXPECT_FLOAT_EQ(CameraFollowRate, 10.0f);
    float t[3];
    sysViewGetTarget(t);
    EXPECT_FLOAT_EQ(t[1], -196.0f / 11.0f);
    // A holder 768 from the ball: the focus lies halfway between them.
    BallOwner = 4;
    mtPersons[4].pos[0] = 1000.0f;
    mtPersons[4].pos[1] = 0.0f;
    mtPersons[4].pos[2] = 0.0f;
    setBall(1768.0f, 0.0f, 0.0f);
    sysViewSetTarget(1384.0f, -196.0f, 0.0f);
    frames(1);
    sysViewGetTarget(t);
    EXPECT_FLOAT_EQ(t[0], 1384.0f);
    CameraTypeOption = 7;
    BallOwner = 0;  // without a holder the travel counts as 0
    frames(3);
    EXPECT_EQ(camStandSubState(), 0);
    CameraTypeOption = 2;
    EXPECT_EQ(camStandState(), 0);  // a side camera has no stand state
}

TEST_F(RestartCamera, TypeSevenTakesTheLongLensDeepInTheFarHalf) {
    CameraTypeOption = 7;
    camStandReset(0);
    BallOwner = 4;
    setBall(0.0f, 0.0f, -6000.0f);
    mtPersons[4].pos[2] = -6000.0f;
    recHeader.travelFrames = 101;
    frames(1);
    EXPECT_EQ(camStandSubState(), 3);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 6050.0f);
    eyeIs(0.0f, -3584.0f, 16640.0f);  // the long lens stands where the main stand camera does
    frames(1);
    EXPECT_FLOAT_EQ(sysView.nearClip, 512.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 6050.0f);
    // A restart about to be taken puts the main stand back; another step does not.
    mtSetSeqState(1, 28);
    mtSetSeqState(2, 0);
    frames(1);
    EXPECT_EQ(camStandSubState(), 3);
    recHeader.travelFrames = 0;
    mtSetSeqState(1, 28);
    mtSetSeqState(2, 9);
    frames(1);
    EXPECT_EQ(camStandSubState(), 0);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1960.0f);
}

TEST_F(RestartCamera, StandFlightWithoutALandingPointReturnsToOpenPlay) {
    CameraTypeOption = 6;
    CameraFollowState = 1;
    frames(1);
    EXPECT_EQ(CameraFollowState, 0);
    // With a landing point the look-at point leans toward it.
    CameraFollowState = 1;
    KickLandingPoint[0] = BallLandingPoint[0] = 5000;
    KickLandingPoint[1] = BallLandingPoint[1] = 0;
    setBall(0.0f, 0.0f, 0.0f);
    CameraSnapOnce = 1;
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(CameraFollowState, 1);
    float t[3];
    sysViewGetTarget(t);
    EXPECT_FLOAT_EQ(t[0], 1500.0f);  // (0 x 7 + 3 x 5000) / 10, snapped
    EXPECT_FLOAT_EQ(t[2], 0.0f);
}

TEST_F(RestartCamera, StandRestartLooksAtTheBallFromTheMainStand) {
    CameraTypeOption = 6;
    CameraFollowState = 3;
    mtSetSeqState(1, 0);
    setBall(2000.0f, 0.0f, -9000.0f);  // below the depth minimum, near the middle
    frames(1);
    eyeIs(0.0f, -3584.0f, 16640.0f);
    targetIs(2000.0f, -196.0f, -6144.0f);
    // Behind a corner the depth goes further in by the corner distance.
    setBall(12000.0f, 0.0f, -9000.0f);
    frames(1);
    const float d = std::sqrt(float((8729 - 12000) * (8729 - 12000) + (4648 - 9000) * (4648 - 9000)));
    targetIs(11520.0f, -196.0f, -6144.0f - 0.5f * d);
    // Situation 3 takes the wanted point as it is; another situation follows a sixth of the way.
    setBall(1200.0f, 0.0f, 0.0f);
    for (auto [situation, x] : {std::pair{3, 1200.0f}, std::pair{5, 200.0f}}) {
        mtSetSeqState(1, uint8_t(situation));
        sysViewSetTarget(0.0f, -196.0f, 0.0f);
        frames(1);
        float t[3];
        sysViewGetTarget(t);
        EXPECT_FLOAT_EQ(t[0], x) << situation;
    }
}

// ---- lock-on ----

TEST_F(RestartCamera, LockOnFilmsThePadsPersonAndSwitchesOffWithoutOne) {
    CameraLockPad = 3;
    PadControlRecords[2].padSlot = 3;
    PadControlRecords[2].person = 9;
    mtPersons[9].pos[0] = 20000.0f;  // beyond the x limit
    mtPersons[9].pos[2] = 1000.0f;
    frames(1);
    targetIs(12544.0f, -100.0f, 1000.0f);
    eyeIs(12544.0f * 128.0f / 132.0f, -5800.0f, 13426.0f);
    // End types look along +x at the person.
    CameraTypeOption = 10;
    frames(1);
    targetIs(9954.0f, 0.0f, 1000.0f);
    eyeIs(9954.0f - 10017.0f, -2642.0f, 1000.0f);
    EXPECT_EQ(CameraYaw, 0);
    CameraTypeOption = 9;
    frames(1);
    targetIs(10831.0f, 0.0f, 1000.0f);
    eyeIs(10831.0f - 7320.0f, -1894.0f, 1000.0f);
    EXPECT_EQ(CameraYaw, 0);
    // Stand types turn the look-at point only.
    CameraTypeOption = 6;
    sysViewSetEye(1.0f, 2.0f, 3.0f);
    frames(1);
    targetIs(11520.0f, -196.0f, 1000.0f);
    eyeIs(0.0f, -3584.0f, 16640.0f);  // the stand's own eye, not the lock-on's
    // The pad gives its person up: in the kick-off's opening the lock waits,
    // elsewhere it goes off, and off in the options too.
    PadControlRecords[2].person = 255;
    CameraModeByte = 1;
    frames(1);
    EXPECT_EQ(CameraLockPad, 3u);
    CameraModeByte = 3;
    uint8_t* options = dbGetGameOptions();
    ASSERT_NE(options, nullptr);
    options[7] = 3;
    frames(1);
    EXPECT_EQ(CameraLockPad, CAM_LOCK_OFF);
    EXPECT_EQ(options[7], CAM_LOCK_OFF);
    // No record with the pad at all: off as well.
    CameraLockPad = 6;
    frames(1);
    EXPECT_EQ(CameraLockPad, CAM_LOCK_OFF);
}

TEST_F(RestartCamera, TypeSevenCutsAtItsZonesEdgesAndHoldsEachCutNinetyFrames) {
    CameraTypeOption = 7;
    BallOwner = 4;
    const auto place = [](float x, float z) {
        setBall(x, 0.0f, z);
        mtPersons[4].pos[0] = x;
        mtPersons[4].pos[2] = z;
    };
    // The edges of the zones: a corner beyond 9241, the halfway cut below
    // 3072, both nearer than 4904; the long lens beyond -4904 after 100 frames.
    struct EdgeCase {
        float x, z;
        uint32_t travel;
        uint8_t state;
    };
    const EdgeCase edges[] = {{9241.0f, 6000.0f, 61, 0}, {9242.0f, 6000.0f, 61, 1}, {-9242.0f, 6000.0f, 61, 1},
                              {3071.0f, 6000.0f, 61, 2}, {3072.0f, 6000.0f, 61, 0}, {1000.0f, 4904.0f, 61, 0},
                              {1000.0f, -6000.0f, 100, 0}, {1000.0f, -6000.0f, 101, 3}, {1000.0f, -4904.0f, 101, 0}};
    for (const EdgeCase& c : edges) {
        camStandReset(0);
        place(c.x, c.z);
        recHeader.travelFrames = c.travel;
        frames(1);
        EXPECT_EQ(camStandSubState(), c.state) << c.x << " " << c.z << " " << c.travel;
    }
    // The halfway cut comes back after more than 90 frames out of its zone.
    camStandReset(0);
    place(1000.0f, 6000.0f);
    recHeader.travelFrames = 61;
    frames(1);
    ASSERT_EQ(camStandSubState(), 2);
    place(5000.0f, 6000.0f);
    int held = 0;
    while (camStandSubState() == 2 && held < 400) {
        frames(1);
        held++;
    }
    EXPECT_EQ(held, 91);
    // A cut jumps the look-at point to the ball at the cut's height, and in a
    // cut the focus may go 1280 past the type's x limit.
    camStandReset(0);
    place(14000.0f, 6000.0f);
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    frames(1);
    ASSERT_EQ(camStandSubState(), 1);
    float t[3];
    sysViewGetTarget(t);
    EXPECT_FLOAT_EQ(t[0], 14000.0f);
    EXPECT_FLOAT_EQ(t[1], -196.0f);
    // The restart steps about to be taken end a cut; others keep it.
    struct ResetCase {
        uint8_t situation, step;
        uint8_t state;
    };
    for (const ResetCase& c : {ResetCase{3, 13, 0}, ResetCase{4, 14, 0}, ResetCase{9, 2, 0}, ResetCase{28, 9, 0},
                               ResetCase{4, 15, 1}, ResetCase{3, 12, 1}, ResetCase{9, 3, 1}, ResetCase{28, 8, 1}}) {
        camStandReset(0);
        mtSetSeqState(1, 1);
        mtSetSeqState(2, 0);
        CameraFollowState = 0;
        place(11000.0f, 6000.0f);
        frames(1);
        ASSERT_EQ(camStandSubState(), 1);
        CameraFollowState = 3;  // the restart state leaves the cut as it is
        mtSetSeqState(1, c.situation);
        mtSetSeqState(2, c.step);
        frames(1);
        EXPECT_EQ(camStandSubState(), c.state) << int(c.situation) << "/" << int(c.step);
    }
}

TEST_F(RestartCamera, StandFlightLeavesACutAfterSixtyFrames) {
    CameraTypeOption = 7;
    camStandReset(0);
    BallOwner = 4;
    setBall(11000.0f, 0.0f, 6000.0f);
    mtPersons[4].pos[0] = 11000.0f;
    mtPersons[4].pos[2] = 6000.0f;
    recHeader.travelFrames = 61;
    frames(1);
    ASSERT_EQ(camStandSubState(), 1);
    CameraFollowState = 1;
    KickLandingPoint[0] = BallLandingPoint[0] = 9000;
    BallLandingPoint[1] = 5000;
    int held = 0;
    while (camStandSubState() == 1 && held < 400) {
        frames(1);
        held++;
    }
    EXPECT_EQ(held, 61);
    eyeIs(0.0f, -3584.0f, 16640.0f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1960.0f);
}

TEST_F(RestartCamera, StandDepthFollowsSlowlyBehindTheFarCorners) {
    // Type 6, the look-at point at z 0, the rate at its floor of 10: beyond
    // 7193 in x and deeper than -4648 the depth filter is 190 deep, else 30.
    struct DepthCase {
        float ballX;
        float extra;
    };
    for (const DepthCase& c : {DepthCase{8000.0f, 180.0f}, DepthCase{7193.0f, 20.0f}, DepthCase{-8000.0f, 180.0f}}) {
        SetUp();
        CameraTypeOption = 6;
        CameraFollowRate = 11.0f;
        setBall(c.ballX, 0.0f, -6000.0f);
        sysViewSetTarget(c.ballX, -196.0f, 0.0f);
        frames(1);
        float t[3];
        sysViewGetTarget(t);
        EXPECT_FLOAT_EQ(t[2], -6000.0f / (10.0f + c.extra + 1.0f)) << c.ballX;
    }
}

TEST_F(RestartCamera, StandOpenPlayKeepsTheFocusAboveTheNearDepthLimit) {
    // Type 6's depth minimum is -6144; behind a corner (|x| 9241 or more) it
    // looks 0.3 of the ball's distance from the corner point deeper.
    struct LimitCase {
        float ballX, ballZ, focusZ;
    };
    const float corner = -6144.0f - 0.3f * std::sqrt(1271.0f * 1271.0f + 4352.0f * 4352.0f);
    for (const LimitCase& c : {LimitCase{1000.0f, -9000.0f, -6144.0f}, LimitCase{10000.0f, -9000.0f, corner},
                               LimitCase{-10000.0f, -9000.0f, corner}, LimitCase{1000.0f, 9000.0f, 8192.0f},
                               LimitCase{1000.0f, -6000.0f, -6000.0f}}) {
        SetUp();
        CameraTypeOption = 6;
        camStandReset(0);
        setBall(c.ballX, 0.0f, c.ballZ);
        CameraSnapOnce = 1;
        frames(1);
        EXPECT_NEAR(sysViewGetTargetZ(), c.focusZ, 0.01f) << c.ballX << " " << c.ballZ;
    }
}

TEST_F(RestartCamera, StandCamerasLookAtTheKickersSpotInTheirSteps) {
    // The spot of a goal kick for the point (2000, -500) and of a throw-in;
    // in open play and the restart state only their about-to-be-taken steps.
    struct SpotCase {
        uint8_t state, situation, step;
        bool spot;
    };
    // (The stand types' full lead is 0: the restart state's lead adds nothing.)
    const SpotCase cases[] = {{0, 3, 13, true}, {0, 9, 2, true},  {0, 9, 3, false}, {0, 4, 2, false}, {3, 3, 13, true},
                              {3, 3, 14, false}, {3, 9, 2, true}, {3, 4, 2, false}, {3, 9, 13, false}};
    for (const SpotCase& c : cases) {
        SetUp();
        CameraTypeOption = 6;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = -500.0f;
        SetPieceKicker = 5;
        mtPersons[5].side = 1;
        CameraFollowState = c.state;
        CameraHoldFlag = 1;  // snapping, and no lead in open play
        mtSetSeqState(1, c.situation);
        mtSetSeqState(2, c.step);
        float x = 1000.0f, z = 500.0f;
        if (c.spot) taiGetRestartSpot(&x, &z, 5);
        frames(1);
        float t[3];
        sysViewGetTarget(t);
        EXPECT_FLOAT_EQ(t[0], std::clamp(x, -11520.0f, 11520.0f))
            << int(c.state) << " " << int(c.situation) << "/" << int(c.step);
        if (z >= -6144.0f) {
            EXPECT_FLOAT_EQ(t[2], z) << int(c.state) << " " << int(c.situation) << "/" << int(c.step);
        }
    }
}

// ---- restart cameras ----

// By the match core's control byte: 1, a side no pad plays, hands the kicker
// shot over to the return camera and the free-kick shots to the saved pair; 2
// (the rest of a pad's side) hands the free-kick shots over too; 0, the pad's
// own kicker, keeps each.
TEST_F(RestartCamera, AKickerNoPadDrivesNeverSeesTheFreeKickShots) {
    struct Case {
        uint8_t mode, next;
    };
    for (Case c : {Case{5, 6}, Case{8, 10}, Case{9, 10}}) {
        mtPersons[5].controlByte = 1;
        CameraModeByte = 0;
        mtRequestCameraMode(c.mode);
        camSceneModeStep();
        EXPECT_EQ(CameraModeByte, c.next) << int(c.mode);
    }
    for (Case c : {Case{5, 5}, Case{8, 10}, Case{9, 10}}) {
        mtPersons[5].controlByte = 2;
        CameraModeByte = 0;
        mtRequestCameraMode(c.mode);
        camSceneModeStep();
        EXPECT_EQ(CameraModeByte, c.next) << int(c.mode) << " byte 2";
    }
    for (uint8_t mode : {5, 8, 9}) {
        mtPersons[5].controlByte = 0;
        CameraModeByte = 0;
        mtRequestCameraMode(mode);
        camSceneModeStep();
        EXPECT_EQ(CameraModeByte, mode);
    }
}

// The restart logic's requests as the director then films them: a kicker a
// pad drives gets the close restart shot of a free kick, the corner's shot
// behind the ball and the goal kick's shot from beside the goal (its cue set,
// so it holds its settled picture); the computer's kicker is handed to the
// play camera (free kick: at once, through the saved pair; corner and goal
// kick: never asked).
TEST_F(RestartCamera, RestartRequestsFilmAPadDrivenKickerAndLeaveTheComputersToThePlayCamera) {
    struct Case {
        const char* what;
        uint8_t situation, step, modeBefore;
        bool pad;
        uint8_t mode, cue;
        float eye[3], target[3];  // NAN: not checked
    };
    const float n = NAN;
    const Case cases[] = {
        {"free kick, pad", SIT_2_FREE_KICK, 1, 3, true, 7, 1, {1000.0f - 5632.0f, -1024.0f, 500.0f}, {1000.0f, -320.0f, 500.0f}},
        {"free kick, computer", SIT_2_FREE_KICK, 1, 3, false, 10, 0, {n, n, n}, {n, n, n}},
        {"corner, pad", SIT_4_CORNER, 13, 3, true, 8, 0, {1000.0f - 3340.0f, -900.0f, 500.0f}, {1000.0f, -345.0f, 500.0f}},
        {"corner, pad, step 14", SIT_4_CORNER, 14, 3, true, 8, 0, {1000.0f - 3340.0f, -900.0f, 500.0f}, {1000.0f, -345.0f, 500.0f}},
        {"corner, pad, step 12: nothing asked", SIT_4_CORNER, 12, 3, true, 3, 0, {n, n, n}, {n, n, n}},
        {"corner, pad, step 0, already on the play camera", SIT_4_CORNER, 0, 3, true, 3, 0, {n, n, n}, {n, n, n}},
        {"corner, pad, step 0", SIT_4_CORNER, 0, 0, true, 3, 0, {n, n, n}, {n, n, n}},
        {"corner, computer", SIT_4_CORNER, 13, 0, false, 3, 0, {n, n, n}, {n, n, n}},
        {"corner, computer, already on the play camera", SIT_4_CORNER, 13, 3, false, 3, 3, {n, n, n}, {n, n, n}},
        {"goal kick, pad", SIT_9_GOAL_KICK, 1, 3, true, 9, 1, {12057.0f - 3008.0f, -360.0f, 2344.0f}, {12057.0f + 1024.0f, -364.0f, 2344.0f}},
        {"goal kick, pad, step 2", SIT_9_GOAL_KICK, 2, 3, true, 9, 1, {12057.0f - 3008.0f, -360.0f, 2344.0f}, {n, n, n}},
        {"goal kick, pad, step 3: nothing asked", SIT_9_GOAL_KICK, 3, 3, true, 3, 0, {n, n, n}, {n, n, n}},
        {"goal kick, computer", SIT_9_GOAL_KICK, 2, 0, false, 3, 0, {n, n, n}, {n, n, n}},
        {"goal kick, computer, already on the play camera", SIT_9_GOAL_KICK, 1, 3, false, 3, 3, {n, n, n}, {n, n, n}},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        if (c.pad) {
            PadControlRecords[0].padSlot = 0;
            PadControlRecords[0].team = 0;
            PadControlRecords[0].person = 5;
        }
        for (PersonRecord& p : mtPersons) p.team = 0;
        mtPersons[5].restartFacing = 0;  // aim along +x: a = 0x4000
        mtPersons[5].setPieceStyle = 0;
        KickMode = 0;
        setBall(1000.0f, 0.0f, 500.0f);
        CameraModeByte = c.modeBefore;
        CameraCue = 0;
        CameraFreeKickFrames = 0;
        mtSetSeqState(1, c.situation);
        mtSetSeqState(2, c.step);
        taiRequestRestartCamera();
        EXPECT_EQ(mtPersons[5].controlByte, c.pad ? 0 : 1) << c.what;
        camSceneModeStep();
        EXPECT_EQ(CameraModeByte, c.mode) << c.what;
        EXPECT_EQ(CameraCue, c.cue) << c.what;
        if (c.mode == 9) {
            EXPECT_EQ(CameraFreeKickFrames, 0u) << c.what << ": the cued shot does not ease in";
        }
        float e[3], t[3];
        sysViewGetEye(e);
        sysViewGetTarget(t);
        for (int i = 0; i < 3; i++) {
            if (!std::isnan(c.eye[i])) {
                EXPECT_NEAR(e[i], c.eye[i], 0.5f) << c.what << " eye " << i;
            }
            if (!std::isnan(c.target[i])) {
                EXPECT_NEAR(t[i], c.target[i], 0.5f) << c.what << " look-at " << i;
            }
        }
    }
}

TEST_F(RestartCamera, KickerShotLooksOverTheShoulder) {
    mtPersons[5].pos[0] = 1000.0f;
    mtPersons[5].pos[2] = 2000.0f;
    mtPersons[5].facing = 0x4000;
    mtRequestCameraMode(5);
    camSceneModeStep();
    EXPECT_EQ(CameraYaw, 0xC000);
    EXPECT_EQ(CameraCue, 1);
    targetIs(1000.0f, -512.0f, 2000.0f);
    // Yaw 0xC000 + 0x4000 is a full turn: the eye sits 2176 toward +z.
    EXPECT_NEAR(sysViewGetEyeX(), 1000.0f, 0.5f);
    EXPECT_NEAR(sysViewGetEyeZ(), 2000.0f + 2176.0f, 0.5f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -704.0f);
    EXPECT_FLOAT_EQ(CameraSavedEye[1], -704.0f);  // the director keeps the pair for the next camera
    // Facing +x (0): yaw 0x8000, and 0x8000 + 0x4000 puts the eye 2176 toward -x, behind him.
    mtPersons[5].facing = 0;
    camSceneModeStep();
    EXPECT_EQ(CameraYaw, 0x8000);
    EXPECT_NEAR(sysViewGetEyeX(), 1000.0f - 2176.0f, 0.5f);
    EXPECT_NEAR(sysViewGetEyeZ(), 2000.0f, 0.5f);
}

TEST_F(RestartCamera, FreeKickZoomTakesNinetyFramesAtSixtyAndSeventyFiveAtFifty) {
    for (auto [rate, n] : {std::pair{0u, 90}, std::pair{1u, 75}}) {
        sysSetVideoMode(rate, 0);
        CameraModeByte = 0;
        mtRequestCameraMode(9);
        EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 714.97241f);
        setBall(5000.0f, 0.0f, 1000.0f);
        mtPersons[5].restartFacing = 0;
        float last[3] = {};
        int moved = 0;
        for (int f = 0; f < 120; f++) {
            camSceneModeStep();
            float e[3];
            sysViewGetEye(e);
            if (f > 0 && (e[0] != last[0] || e[1] != last[1] || e[2] != last[2])) moved = f;
            std::copy(e, e + 3, last);
        }
        EXPECT_EQ(CameraFreeKickFrames, uint32_t(n));
        EXPECT_EQ(moved, n - 1) << "the eye settles on the last counted frame, rate " << rate;
        // Settled: the eye beside the goal at its plain place.
        EXPECT_NEAR(last[1], -360.0f, 0.01f);
    }
}

TEST_F(RestartCamera, FreeKickCameraStandsBesideTheGoalOfTheBallsQuarter) {
    mtRequestCameraMode(9);
    setBall(-5000.0f, 0.0f, -1000.0f);
    mtPersons[5].restartFacing = 0x4000;  // a = 0x8000: the aim's sine 0, cosine -1
    for (int f = 0; f < 100; f++) camSceneModeStep();
    float t[3];
    sysViewGetTarget(t);
    EXPECT_NEAR(t[0], -12057.0f, 0.5f);
    EXPECT_FLOAT_EQ(t[1], -364.0f);
    EXPECT_NEAR(t[2], -2344.0f - 1024.0f, 0.5f);
    EXPECT_NEAR(sysViewGetEyeX(), -12057.0f, 0.5f);
    EXPECT_NEAR(sysViewGetEyeZ(), -2344.0f + 3008.0f, 0.5f);
    // With the kicker's variant the look-at point also starts 300 further
    // from the goal's side and settles in.
    CameraModeByte = 0;
    mtRequestCameraMode(9);
    mtPersons[5].setPieceVariant = 1;
    camSceneModeStep();
    const float f = (89.0f / 90.0f) * (89.0f / 90.0f);
    sysViewGetTarget(t);
    EXPECT_NEAR(t[2], -2344.0f - 1024.0f + 300.0f * f, 0.5f);
    EXPECT_NEAR(t[1], -364.0f - 500.0f * f, 0.5f);
    mtPersons[5].setPieceVariant = 0;
    // Kind 1 sits 3340 behind the ball on the aim.
    CameraModeByte = 0;
    mtRequestCameraMode(8);
    camSceneModeStep();
    targetIs(-5000.0f, -345.0f, -1000.0f);
    EXPECT_NEAR(sysViewGetEyeZ(), -1000.0f + 3340.0f, 0.5f);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1127.5f);
}

TEST_F(RestartCamera, KickoffZoomsOutFrom8800To1430AndEndsInStep255) {
    CameraSavedEye[0] = 0.0f, CameraSavedEye[1] = -5800.0f, CameraSavedEye[2] = 12426.0f;
    mtRequestCameraMode(1);
    camSceneModeStep();
    EXPECT_EQ(CameraStep, 1);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 8800.0f);
    EXPECT_EQ(CameraFollowState, 3);
    float least = 8800.0f;
    int f = 0, pause = 0;
    for (; f < 2000 && CameraStep != 255; f++) {
        if (CameraStep == 1) pause++;
        camSceneModeStep();
        least = std::min(least, sysViewGetScreenDist());
        EXPECT_LE(sysViewGetScreenDist(), 8805.0f) << f;
    }
    EXPECT_EQ(pause, int(MatchDelayFrames));  // the pause before the zoom
    EXPECT_LT(least, 2000.0f);               // the zoom-out itself nears the play distance
    EXPECT_EQ(CameraStep, 255);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
    EXPECT_EQ(CameraCue, 1);
    EXPECT_GT(f, int(MatchDelayFrames));
    // A cue already set: the opening shows nothing new and waits in step 3.
    CameraModeByte = 0;
    mtRequestCameraMode(1);
    CameraCue = 2;
    sysViewSetScreenDist(1000.0f);
    camSceneModeStep();
    EXPECT_EQ(CameraStep, 3);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1000.0f);
    // Stand types end at 1960.
    CameraTypeOption = 6;
    CameraModeByte = 0;
    mtRequestCameraMode(1);
    for (int i = 0; i < 2000 && CameraStep != 255; i++) camSceneModeStep();
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1960.0f);
}

TEST_F(RestartCamera, CloseRestartHandsOverWhenTheKickIsDone) {
    mtRequestCameraMode(7);
    CameraCue = 1;
    setBall(1000.0f, 0.0f, 500.0f);
    mtPersons[5].restartFacing = 0;  // aim along +x: a = 0x4000
    camSceneModeStep();
    EXPECT_EQ(CameraModeByte, 7);
    targetIs(1000.0f, -320.0f, 500.0f);
    EXPECT_NEAR(sysViewGetEyeX(), 1000.0f - 5632.0f, 0.5f);
    EXPECT_NEAR(sysViewGetEyeZ(), 500.0f, 0.5f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -1024.0f);
    EXPECT_FLOAT_EQ(CameraSavedTarget[1], -320.0f);
    CameraCue = 2;
    camSceneModeStep();
    EXPECT_EQ(CameraModeByte, 10);
    EXPECT_EQ(CameraFollowState, 3);
    // A kicker no pad drives, in the first steps of situation 2, hands over at once.
    CameraModeByte = 0;
    mtRequestCameraMode(7);
    mtPersons[5].controlByte = 1;
    mtSetSeqState(1, 2);
    mtSetSeqState(2, 1);
    camSceneModeStep();
    EXPECT_EQ(CameraModeByte, 10);
}

TEST_F(RestartCamera, ReturnCameraGlidesATwelfthOfTheWay) {
    mtRequestCameraMode(6);
    EXPECT_EQ(CameraFollowState, 3);
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    sysViewSetEye(0.0f, 0.0f, 0.0f);
    setBall(1200.0f, 0.0f, 600.0f);
    camSceneModeStep();
    targetIs(100.0f, -100.0f / 12.0f, 50.0f);
    eyeIs(1200.0f * 128.0f / 132.0f / 12.0f, -5800.0f / 12.0f, (12426.0f + 600.0f) / 12.0f);
}

TEST_F(RestartCamera, ReturnCameraLooksDeeperBehindACornerOnlyForStandTypes) {
    struct ReturnCase {
        uint8_t type;
        float ballX;
        float tz;
    };
    const float corner = -6144.0f - 0.5f * std::sqrt(271.0f * 271.0f + 2352.0f * 2352.0f);
    for (const ReturnCase& c : {ReturnCase{6, 9000.0f, corner}, ReturnCase{6, -9000.0f, corner},
                                ReturnCase{6, 8000.0f, -6144.0f}, ReturnCase{2, 9000.0f, -4608.0f}}) {
        SetUp();
        CameraTypeOption = c.type;
        setBall(c.ballX, 0.0f, -7000.0f);
        sysViewSetTarget(0.0f, 0.0f, 0.0f);
        sysViewSetEye(0.0f, 0.0f, 0.0f);
        camReturnCamera();
        EXPECT_NEAR(sysViewGetTargetZ(), c.tz / 12.0f, 0.01f) << int(c.type) << " " << c.ballX;
    }
}

TEST_F(RestartCamera, KickoffZoomOutEasesByItsCurve) {
    // D' = ((n - c / 2) D + c F / 2) / n while D is 20 above F, then 1 a frame.
    CameraSavedEye[0] = 0.0f, CameraSavedEye[1] = -5800.0f, CameraSavedEye[2] = 12426.0f;
    mtRequestCameraMode(1);
    camSceneModeStep();
    while (CameraStep == 1) camSceneModeStep();
    ASSERT_EQ(CameraStep, 2);
    const int n = 180;
    float d = 8800.0f;
    int c = 0;
    for (; c < n && d >= 1430.0f && CameraStep == 2; c++) {
        d = 1450.0f < d ? (float(n - c / 2) * d + float(c) * 1430.0f * 0.5f) / float(n) : d - 1.0f;
        camSceneModeStep();
        if (CameraStep == 2) {
            ASSERT_NEAR(sysViewGetScreenDist(), d, d * 1e-5f) << c;
        }
    }
    // It ends once D has fallen below F, well before n frames.
    EXPECT_EQ(CameraStep, 255);
    EXPECT_LT(d, 1430.0f);
    EXPECT_LT(c, n);
    EXPECT_FLOAT_EQ(sysViewGetScreenDist(), 1430.0f);
}

TEST_F(RestartCamera, FreeKickApproachStartsHighLowAndBack) {
    // The first frame of mode 9's approach: t = 1/90, f = (1 - t)^2.
    setBall(5000.0f, 0.0f, 1000.0f);
    mtPersons[5].restartFacing = 0;  // a = 0x4000: sin 1, cos 0
    const float f = (89.0f / 90.0f) * (89.0f / 90.0f);
    for (const int variant : {0, 1}) {
        SetUp();
        setBall(5000.0f, 0.0f, 1000.0f);
        mtPersons[5].restartFacing = 0;
        mtPersons[5].setPieceVariant = variant;
        mtRequestCameraMode(9);
        camSceneModeStep();
        float t[3], e[3];
        sysViewGetTarget(t);
        sysViewGetEye(e);
        EXPECT_NEAR(t[0], 12057.0f + 1024.0f, 0.5f) << variant;
        EXPECT_NEAR(t[1], -364.0f - 500.0f * f, 0.01f) << variant;
        EXPECT_NEAR(t[2], 2344.0f - (variant ? 300.0f * f : 0.0f), 0.5f) << variant;
        EXPECT_NEAR(e[1], -360.0f + (variant ? 100.0f : 200.0f) * f, 0.01f) << variant;
        // Back from the look-at point along the ground by 500 f.
        const float ez = 2344.0f + (variant ? 200.0f * f : 0.0f);
        const float hx = -4032.0f, hz = ez - t[2];
        const float len = std::sqrt(hx * hx + hz * hz);
        EXPECT_NEAR(e[0], 12057.0f - 3008.0f + hx / len * 500.0f * f, 0.5f) << variant;
        EXPECT_NEAR(e[2], ez + hz / len * 500.0f * f, 0.5f) << variant;
    }
    // A cue of 3 keeps the shot; the finished cue 2 hands over to mode 10.
    CameraCue = 3;
    camSceneModeStep();
    EXPECT_EQ(CameraModeByte, 9);
    CameraCue = 2;
    camSceneModeStep();
    EXPECT_EQ(CameraModeByte, 10);
}

TEST_F(RestartCamera, WideBallViewLooksAlongTheCameraYaw) {
    setBall(1000.5f, 0.0f, 2000.7f);
    mtRequestCameraMode(23);
    camSceneModeStep();
    targetIs(1000.0f, 0.0f, 2000.0f);
    EXPECT_NEAR(sysViewGetEyeZ(), 2000.0f + 10240.0f, 0.5f);  // side types: from +z
    CameraTypeOption = 9;
    camSceneModeStep();
    EXPECT_EQ(CameraYaw, 0);
    EXPECT_NEAR(sysViewGetEyeX(), 1000.0f - 10240.0f, 0.5f);  // end types: from -x, looking along +x
    EXPECT_NEAR(sysViewGetEyeZ(), 2000.0f, 0.5f);
    EXPECT_FLOAT_EQ(sysViewGetEyeY(), -6144.0f);
}

TEST_F(RestartCamera, ModeFiveCameraWithoutAContextFilmsNothing) {
    mtRequestCameraMode(27);
    sysViewSetEye(1.0f, 2.0f, 3.0f);
    sysViewSetTarget(4.0f, 5.0f, 6.0f);
    camSceneModeStep();
    eyeIs(1.0f, 2.0f, 3.0f);
    targetIs(4.0f, 5.0f, 6.0f);
}

TEST_F(RestartCamera, OptionsGiveTypeZoomAndPad) {
    uint8_t* o = dbGetGameOptions();
    ASSERT_NE(o, nullptr);
    const uint8_t kept[3] = {o[5], o[6], o[7]};
    o[5] = 200;  // beyond the tables: the default type
    o[6] = 3;
    o[7] = 40;   // no such pad: off
    camLoadOptions();
    EXPECT_EQ(CameraTypeOption, CAM_TYPE_DEFAULT);
    EXPECT_EQ(CameraZoomOption, 3);
    EXPECT_EQ(CameraLockPad, CAM_LOCK_OFF);
    o[5] = 9;
    o[7] = 2;
    camLoadOptions();
    EXPECT_EQ(CameraTypeOption, 9);
    EXPECT_EQ(CameraLockPad, 2u);
    // The player camera giving way writes the default type back.
    CameraTypeOption = 12;
    for (PadControlRecord& r : PadControlRecords) r.padSlot = PAD_SLOT_COMPUTER;
    CameraPair pair{};
    EXPECT_EQ(camPlayerCameraCheck(pair), 0);
    EXPECT_EQ(o[5], CAM_TYPE_DEFAULT);
    o[5] = kept[0], o[6] = kept[1], o[7] = kept[2];
}

}  // namespace
