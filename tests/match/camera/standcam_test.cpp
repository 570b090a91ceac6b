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
        CameraTypeOption = 0;
        CameraModeByte = 0;
        CameraLockPad = CAM_LOCK_OFF;
        camStandReset(0);
        plPadControlReset();
        sysSetVideoMode(0, 0);
        dbBlocks.block[0] = loadedBlock;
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

// ---- restart cameras ----

TEST_F(RestartCamera, AUserKickerNeverSeesTheKickerOrFreeKickShots) {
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
    // A computer kicker keeps them.
    for (uint8_t mode : {5, 8, 9}) {
        mtPersons[5].controlByte = 0;
        CameraModeByte = 0;
        mtRequestCameraMode(mode);
        camSceneModeStep();
        EXPECT_EQ(CameraModeByte, mode);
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
    // A user kicker in the first steps of situation 2 hands over at once.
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
