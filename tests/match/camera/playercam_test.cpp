#include "match/camera/playercam.h"

#include <gtest/gtest.h>

#include <string>

#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "runtime/view.h"

namespace {

TEST(CameraAngleApproach, TakesTheShorterWayByAPartOfIt) {
    struct Case {
        int32_t yaw;
        uint32_t target;
        int smooth;
        int32_t want;
    } cases[] = {
        {100, 50, 0, 50},           // no smoothing: the target at once
        {100, 50, 1, 98},           // 50 short: a 25th, the result truncated
        {50, 100, 1, 52},
        {65000, 100, 1, 65025},     // just short of a full turn: the small way up
        {100, 65000, 1, 74},        // and the small way down
        {0, 32768, 1, 1310},        // half a turn either way: the plain difference
    };
    for (const Case& c : cases)
        EXPECT_EQ(camAngleApproach(c.yaw, c.target, 25.0f, c.smooth), c.want) << c.yaw << " to " << c.target;
}

struct PlayerCamera : ::testing::Test {
    void SetUp() override {
        mtMatchStateReset();
        ballOwnerReset();
        ballReset();
        mtHudClearAll();
        sysViewReset();
        mtSetDefaultView();
        mtSetCameraModeHandler(camModeHandler);
        plPadControlReset();
        mtSquadReset();
        camPlayerReset();
        for (PadInputSlot& s : MatchInputBlock) s = PadInputSlot{};
        CameraModeByte = 0;
        CameraTypeOption = 12;
        CameraHoldFlag = 0;
        CameraLockPad = CAM_LOCK_OFF;
        CameraSnapOnce = 0;
        BallOwner = BallHolder = LastTaker = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
        for (PersonRecord& p : mtPersons) p.pos[0] = p.pos[1] = p.pos[2] = 0.0f;
        mtBall->pos[0] = mtBall->pos[1] = mtBall->pos[2] = 0.0f;
    }
    // The camera's options and its own state go back as a match start finds
    // them: the tests after these play whole matches.
    void TearDown() override {
        mtSetCameraModeHandler(nullptr);
        camPlayerReset();
        CameraTypeOption = 0;
        CameraModeByte = 0;
        CameraHoldFlag = 0;
        CameraLockPad = CAM_LOCK_OFF;
        CameraSnapOnce = 0;
        CameraStep = 0;
    }
    static void drive(int record, uint8_t pad, uint8_t person) {
        PadControlRecords[record].padSlot = pad;
        PadControlRecords[record].person = person;
    }
    static void place(uint8_t person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
};

TEST_F(PlayerCamera, FallsBackToTypeTwoUnlessOnePadDrivesAPerson) {
    struct Case {
        const char* what;
        int pads;
        uint8_t person;  // of the first record
    } cases[] = {
        {"two pads", 2, 5},
        {"no pad", 0, 5},
        {"one pad, nobody driven", 1, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.pads; ++i) drive(i, uint8_t(i), i == 0 ? c.person : 7);
        CameraPair pair{{1, 2, 3}, {4, 5, 6}};
        EXPECT_EQ(camPlayerCameraCheck(pair), 0) << c.what;
        EXPECT_EQ(CameraTypeOption, CAM_TYPE_DEFAULT) << c.what;
        EXPECT_EQ(pair.eye[0], 1.0f) << c.what;
        EXPECT_EQ(pair.target[2], 6.0f) << c.what;
    }
    SetUp();
    drive(3, 2, 9);
    drive(5, PAD_SLOT_COMPUTER, 14);  // a computer-run record is no pad
    CameraPair pair{};
    EXPECT_EQ(camPlayerCameraCheck(pair), 1);
    EXPECT_EQ(CameraTypeOption, 12);
}

TEST_F(PlayerCamera, WithTheKickOffCameraTheSavedPairIsTaken) {
    CameraModeByte = 1;
    CameraStep = 3;  // the opening has nothing new to show: the saved pair stays
    CameraSavedEye[0] = 111.0f;
    CameraSavedTarget[2] = -222.0f;
    CameraPair pair{};
    EXPECT_EQ(camPlayerCameraCheck(pair), 0);
    ASSERT_EQ(CameraModeByte, 1);
    EXPECT_EQ(pair.eye[0], 111.0f);
    EXPECT_EQ(pair.target[2], -222.0f);
}

TEST_F(PlayerCamera, TheHolderOrAHeldSwitchTurnsWithTheFacing) {
    struct Case {
        const char* what;
        uint8_t holder;
        uint32_t held;
        uint8_t holdFlag;
        float eyeX;  // facing -x: the eye on his +x side; toward the ball: on his -x side
    } cases[] = {
        {"holder", 5, 0, 0, 2384.0f},
        {"holder kicking toward the ball", 5, 0, 0, -2384.0f},
        {"switch held", 0, PAD_SWITCH, 0, 2384.0f},
        {"switch held in a menu", 0, PAD_SWITCH, 1, -2384.0f},
        {"nothing held", 0, 0, 0, -2384.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        drive(0, 0, 5);
        mtPersons[5].facing = 32768;
        BallOwner = c.holder;
        MatchInputBlock[0].held = c.held;
        CameraHoldFlag = c.holdFlag;
        mtBall->pos[0] = 3000.0f;
        MotionCtrl kick{};
        kick.motionId = 89;
        mtPersons[5].kickDirWord = 0;  // toward +x, away from his facing
        const bool kicking = std::string(c.what).find("kicking") != std::string::npos;
        MotionCtrl* const own = mtPersons[5].motion;
        if (kicking) mtPersons[5].motion = &kick;
        CameraPair pair{};
        camPlayerCamera(pair);
        mtPersons[5].motion = own;
        EXPECT_NEAR(pair.eye[0], c.eyeX, 1.0f) << c.what;
    }
}

TEST_F(PlayerCamera, TwoPadsNeverFilmThePlayer) {
    drive(0, 0, 5);
    drive(1, 1, 6);
    place(5, 4000.0f, 1000.0f);
    CameraPair pair{{1, 2, 3}, {4, 5, 6}};
    camPlayerCamera(pair);
    EXPECT_EQ(CameraTypeOption, CAM_TYPE_DEFAULT);
    EXPECT_EQ(pair.eye[1], 2.0f);
}

TEST_F(PlayerCamera, SitsBehindThePlayerLookingAtTheBall) {
    struct Case {
        float ballX, ballZ;
        float eyeX, eyeZ, targetX, targetZ;
    } cases[] = {
        {3000.0f, 500.0f, 1000.0f - 2384.0f, 500.0f, 1000.0f + 2304.0f, 500.0f},
        {-3000.0f, 500.0f, 1000.0f + 2384.0f, 500.0f, 1000.0f - 2304.0f, 500.0f},
        {1000.0f, -2500.0f, 1000.0f, 500.0f + 2384.0f, 1000.0f, 500.0f - 2304.0f},
        {1000.0f, 3500.0f, 1000.0f, 500.0f - 2384.0f, 1000.0f, 500.0f + 2304.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        drive(0, 0, 5);
        place(5, 1000.0f, 500.0f);
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = c.ballZ;
        CameraPair pair{};
        camPlayerCamera(pair);
        EXPECT_EQ(CameraTypeOption, 12);
        EXPECT_EQ(sysViewGetScreenDist(), 600.0f);
        EXPECT_NEAR(pair.eye[0], c.eyeX, 1.0f);
        EXPECT_NEAR(pair.eye[2], c.eyeZ, 1.0f);
        EXPECT_FLOAT_EQ(pair.eye[1], -900.0f);
        EXPECT_NEAR(pair.target[0], c.targetX, 1.0f);
        EXPECT_NEAR(pair.target[2], c.targetZ, 1.0f);
        EXPECT_FLOAT_EQ(pair.target[1], -5.0f);
    }
}

TEST_F(PlayerCamera, ThePlayerIsKeptOnThePitch) {
    drive(0, 0, 5);
    place(5, 20000.0f, -12000.0f);
    mtBall->pos[0] = 30000.0f;
    mtBall->pos[2] = -12000.0f;
    CameraPair pair{};
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.target[0], 13465.0f + 2304.0f, 1.0f);
    EXPECT_NEAR(pair.eye[0], 13465.0f - 2384.0f, 1.0f);
    EXPECT_NEAR(pair.eye[2], -8729.0f, 1.0f);
}

TEST_F(PlayerCamera, APlayerOutOfPlayIsFilmedFromTheSide) {
    drive(0, 0, 5);
    place(5, 1000.0f, 500.0f);
    mtPersonSquad(mtPerson(5))->unavailable = 1;
    CameraPair pair{};
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.target[0], 1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(pair.target[1], -61.57f);
    EXPECT_NEAR(pair.target[2], 500.0f + 2048.0f, 1.0f);
    EXPECT_NEAR(pair.eye[0], 1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(pair.eye[1], -806.57f);
    EXPECT_NEAR(pair.eye[2], 500.0f - 1104.0f, 1.0f);
    place(5, 1000.0f, 8729.0f);  // on the line: still from the near side
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.target[2], 8729.0f + 2048.0f, 1.0f);
    // Beyond the far touch line the camera looks from the other side.
    place(5, 1000.0f, 9000.0f);
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.target[2], 9000.0f - 2048.0f, 1.0f);
    EXPECT_NEAR(pair.eye[2], 9000.0f + 1104.0f, 1.0f);
}

TEST_F(PlayerCamera, TurnsTowardTheBallAFrameAtATime) {
    drive(0, 0, 5);
    place(5, 0.0f, 0.0f);
    mtBall->pos[0] = 3000.0f;
    CameraPair pair{};
    camPlayerCamera(pair);  // a new person: snapped to the ball
    const float firstZ = pair.target[2];
    mtBall->pos[0] = 0.0f;
    mtBall->pos[2] = -3000.0f;  // a quarter turn away
    camPlayerCamera(pair);
    // Smoothed: a 25th of the quarter turn, so the look-at point hardly leaves +x.
    EXPECT_GT(pair.target[0], 2000.0f);
    EXPECT_NE(pair.target[2], firstZ);
}

TEST_F(PlayerCamera, AReplayOfTheBallLooksAlongItsTravel) {
    drive(0, 0, 5);
    place(5, -5000.0f, 0.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    camReplaySubject = 0;
    mtPersonSquad(mtPerson(0))->unavailable = 1;  // the ball has no squad record to be out of play
    mtBall->pos[0] = 3000.0f;  // moved from the origin toward +x
    CameraPair pair{};
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.eye[0], 3000.0f - 2384.0f, 1.0f);
    EXPECT_NEAR(pair.target[0], 3000.0f + 2304.0f, 1.0f);
    mtBall->pos[2] = -3000.0f;  // now toward -z
    CameraSnapOnce = 1;
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.target[0], 3000.0f, 1.0f);
    EXPECT_NEAR(pair.target[2], -3000.0f - 2304.0f, 1.0f);
    CameraSnapOnce = 1;
    camPlayerCamera(pair);  // not moved: the heading is kept
    EXPECT_NEAR(pair.target[2], -3000.0f - 2304.0f, 1.0f);
    // The replay's person is filmed, not the pad's.
    camReplaySubject = 7;
    mtPersonSquad(mtPerson(0))->unavailable = 0;
    place(7, 2000.0f, 1000.0f);
    mtPersons[7].facing = 0;
    mtBall->pos[0] = 6000.0f;
    mtBall->pos[2] = 1000.0f;
    camPlayerCamera(pair);
    EXPECT_NEAR(pair.eye[0], 2000.0f - 2384.0f, 1.0f);
    EXPECT_NEAR(pair.eye[2], 1000.0f, 1.0f);
}

}  // namespace
