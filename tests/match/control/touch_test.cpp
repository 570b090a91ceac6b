// The touch of the ball: the speed that brings the motion's contact point to
// the ball's predicted position at the frame asked for, the stop short of
// it, the reach of the playing motion; and the run to the meet point, which
// sprints only with the caller's permission and never within 256 of it.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/actions.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

class Touch : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        motion.motionId = 554;
        motion.speed = 1.0f;
        BallTouchTimer = 200.0f;
        // The ball rolls along +x from 1000, 10 units a step.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f + 10.0f * float(i);
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
    }
    // Distance from the motion's contact point (frame 0, facing 0) to entry f.
    double gapTo(int f) const {
        mtMotionContactPoint(p, 554, 0, 0, 0);
        const double dx = double(mtBall->predX[f]) - BodyPoint[0], dz = double(mtBall->predZ[f]) - BodyPoint[2];
        return std::sqrt(dx * dx + dz * dz);
    }
};

TEST_F(Touch, SpeedBringsTheContactPointToTheBall) {
    const int32_t dd = int32_t(gapTo(20));
    struct Case {
        int f, gap;
        int32_t speed, answer;
        const char* name;
    };
    const Case cases[] = {
        {20, 0, dd * 256 / 21, dd * 256 / 21, "onto the ball in 21 steps"},
        {20, 100, (dd - 100) * 256 / 21, (dd - 100) * 256 / 21, "stopping 100 short"},
        {20, -64, (dd + 64) * 256 / 21, (dd + 64) * 256 / 21, "running 64 through"},
        {20, dd + 1, 0, dd, "a gap wider than the distance stops the person and answers it"},
        {20, dd, 0, 0, "a gap of exactly the distance runs at 0"},
    };
    for (const Case& c : cases) {
        p->pos[0] = p->pos[2] = 0.0f;
        p->runSpeed = 3000;
        const int32_t r = plBallTouch(5, 0, 0, c.f, c.gap);
        EXPECT_EQ(p->runSpeed, c.speed) << c.name;
        EXPECT_EQ(p->motionSpeed, c.speed) << c.name;
        EXPECT_EQ(r, c.answer) << c.name;
        EXPECT_EQ(p->moveDir, 0) << c.name;
    }
}

// Past the end of the prediction the last entry counts: entry 223 in 224 steps.
TEST_F(Touch, PredictionFrameClampedToThePath) {
    mtBall->predX[223] = 5000.0f;
    const int32_t want = int32_t(gapTo(223)) * 256 / 224;
    for (int f : {223, 224, 300}) {
        plBallTouch(5, 0, 0, f, 0);
        EXPECT_EQ(p->runSpeed, want) << "frame " << f;
    }
}

// Moved by the motion movement and the person's velocity step for f + 1
// steps, the contact point arrives at the ball's entry f; the touch marks the
// toucher's team as in possession.
TEST_F(Touch, ContactPointArrivesAtTheBall) {
    SideOutOfPossession[p->team & 1] = 1;
    p->touchMode = 2;
    motion.active = 1;
    for (int f : {10, 40}) {
        p->pos[0] = p->pos[2] = 0.0f;
        plBallTouch(5, 0, 0, f, 0);
        for (int i = 0; i <= f; ++i) {
            actApplyMotionMovement(5);
            mtPersonApplyVelocity(p);
        }
        EXPECT_LT(gapTo(f), 2.0) << "frame " << f;
    }
    EXPECT_EQ(SideOutOfPossession[p->team & 1], 0);
    EXPECT_EQ(p->touchMode, 0);
}

// The person holding the ball lets it go with his run and keeps it at his feet.
TEST_F(Touch, OwnerReleasesTheBallAndKeepsIt) {
    BallOwner = BallHolder = 5;
    mtBall->state = BALL_HELD;
    p->runSpeed = 3000;
    plBallTouch(5, 0, 0, 10, 0);
    EXPECT_EQ(BallOwner, 0);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtBall->speed, 3000);
}

// A motion whose event is long behind, or one without a header, gives no
// contact speed rather than a division by zero or a negative time; otherwise
// distance x 256 x 256 over the time in 1/256 frames, the event 20 frames on
// taking 21 frames of time.
TEST_F(Touch, ContactForMotionGuardsTheEventTime) {
    plContactForMotion(5, 554, 0, 0, -20.0f, 20, sysMotionBankPtr->baseFrameStep);
    EXPECT_EQ(ContactSpeed, 0) << "no header, no event";
    MotionHeader h{};
    h.eventFrame = 10;
    sysMotionBankPtr->headers[554] = &h;
    plContactForMotion(5, 554, 0, 0, 40.0f, 20, sysMotionBankPtr->baseFrameStep);
    EXPECT_EQ(ContactSpeed, 0) << "the event 20 frames behind";
    plContactForMotion(5, 554, 0, 0, 0.0f, 20, sysMotionBankPtr->baseFrameStep);
    mtMotionContactPoint(p, 554, 20, 0, 0);
    const double dx = double(mtBall->predX[20]) - BodyPoint[0], dz = double(mtBall->predZ[20]) - BodyPoint[2];
    EXPECT_EQ(ContactSpeed, int32_t(int64_t(std::sqrt(dx * dx + dz * dz)) * 256 * 256 / (21 * 256)));
    EXPECT_EQ(ContactDir, 0);
    sysMotionBankPtr->headers[554] = nullptr;
}

TEST_F(Touch, ReachOfThePlayingMotion) {
    struct Case {
        uint16_t motionId;
        float frame;
        int32_t runSpeed, want;
    };
    const Case cases[] = {
        {0, 0, 6400, 228},   {17, 0, 0, 256},     {36, 0, 0, 256},    {193, 10, 0, 80},   {193, 11, 0, 32},
        {199, 0, 0, 32},     {283, 0, 0, 32},     {287, 0, 0, 32},    {288, 0, 0, 80},    {296, 0, 0, 32},
        {301, 0, 0, 32},     {302, 0, 640, 138},  {420, 0, 0, 16},    {421, 0, 0, 48},    {978, 0, 960, 90},
        {554, 0, 6400, 80},
    };
    for (const Case& c : cases) {
        motion.motionId = c.motionId;
        motion.frame = c.frame;
        p->runSpeed = c.runSpeed;
        EXPECT_EQ(plBallReachForMotion(5), c.want) << "motion " << c.motionId << " frame " << c.frame;
    }
}

// The opponent's meet frames leave the ball's own count as it was; in mode
// five without an opposing active person there is none.
TEST_F(Touch, OpponentMeetFrameKeepsTheBallsCount) {
    taiSideActivePair[1][0] = 14;
    mtPersons[14].pos[0] = 1000.0f;
    mtPersons[14].topSpeed = 6400;
    mtBall->meetFrames = 99;
    const int32_t f = plOppActiveMeetFrame(5);
    EXPECT_GE(f, 1);
    EXPECT_LT(f, 99);
    EXPECT_EQ(mtBall->meetFrames, 99);
    mtGameModeWord = 5;
    taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
    EXPECT_EQ(plOppActiveMeetFrame(5), 2147483647);
    EXPECT_EQ(mtBall->meetFrames, 99);
    mtGameModeWord = 0;
}

// A mirror kick of kind 4 moves the contact point 16 sideways: to the left
// of the aim for motion 684 without mirror, to the right for other motions.
TEST_F(Touch, MirrorKickOffsetsTheContactPoint) {
    struct Case {
        uint8_t state, flags;
        int motionId;
        uint8_t mirror;
        float dz;
    };
    const Case cases[] = {
        {4, 1, 684, 0, -16.0f}, {4, 1, 684, 1, 16.0f}, {4, 1, 700, 0, 16.0f},
        {4, 1, 700, 1, -16.0f}, {4, 0, 684, 0, 0.0f},  {5, 1, 684, 0, 0.0f},
    };
    for (const Case& c : cases) {
        p->actionState = c.state;
        p->kickBytes[KICK_FLAGS] = c.flags;
        BodyPoint[0] = BodyPoint[2] = 100.0f;
        EXPECT_EQ(plContactOffset(5, c.motionId, 0, c.mirror), c.state);
        EXPECT_FLOAT_EQ(BodyPoint[0], 100.0f);
        EXPECT_FLOAT_EQ(BodyPoint[2], 100.0f + c.dz) << "motion " << c.motionId << " mirror " << int(c.mirror);
    }
}

// Toward the ball 10 steps ahead: a small turn with 106, larger ones with
// 109 and 110 mirrored to the side; a ball behind both the look and the way
// to it keeps the direction to the ball.
TEST_F(Touch, TurnToTheBallPoint) {
    struct Case {
        float x, z;
        uint16_t ballDir;
        uint16_t motionId, target;
        uint8_t mirror;
    };
    const Case cases[] = {
        {1000.0f, -50.0f, 0, 106, 480, 0},       // 2/256 off: 106
        {1000.0f, -1000.0f, 0, 109, 8192, 0},    // 45 degrees to the left
        {1000.0f, 1000.0f, 0, 109, 57344, 1},    // 45 degrees to the right
        {0.0f, -1000.0f, 16384, 110, 16384, 0},  // a quarter turn
        {-1000.0f, 0.0f, 0, 106, 0, 0},          // behind: the ball's own direction
    };
    for (const Case& c : cases) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = c.x;
            mtBall->predZ[i] = c.z;
        }
        p->facing = 0;
        p->angleToBall = c.ballDir;
        motion.mirror = 9;
        plTurnToBallPoint(5);
        EXPECT_EQ(motion.motionId, c.motionId) << c.x << ", " << c.z;
        EXPECT_EQ(p->moveDir, c.target) << c.x << ", " << c.z;
        EXPECT_EQ(p->turnGoal, c.target);
        if (c.motionId != 106) {
            EXPECT_EQ(motion.mirror, c.mirror) << c.x << ", " << c.z;
        }
    }
}

class RunToMeet : public Touch {
protected:
    void SetUp() override {
        Touch::SetUp();
        p->topSpeed = 8704;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        taiSideActivePair[1][0] = 14;
    }
    bool sprints(int32_t dist, uint32_t permission) {
        motion.motionId = 554;
        motion.frame = 0;
        p->runSpeed = 6400;
        p->facing = p->moveDir = p->runDir = 0;
        p->curveTimer = 0;
        mtBall->meetX = float(dist);
        mtBall->meetZ = 0.0f;
        plRunToBallMeet(5, 8704, permission, 0);
        return motion.motionId == 17 || motion.motionId == 20;
    }
};

TEST_F(RunToMeet, SprintsOnlyWithPermissionAndNotWithin256) {
    struct Case {
        int32_t dist;
        uint32_t permission;
        bool sprint;
    };
    const Case cases[] = {
        {1000, 1, true}, {257, 1, true}, {256, 1, false}, {100, 1, false},
        {1000, 0, false}, {1000, 0x100, false},  // only the low byte allows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprints(c.dist, c.permission), c.sprint) << c.dist << " permission " << c.permission;
        if (c.sprint) {
            EXPECT_EQ(motion.motionId, 20);
            EXPECT_EQ(p->holdTimer, FrameStepTable[8]);
        }
        EXPECT_EQ(p->meetDir, 0);
    }
}

// Just after the other team played the ball, a person of the team without
// it waits before sprinting: 8 frames for the computer, by the level for a
// pad (64 frames at level 0, 8 at level 5).
TEST_F(RunToMeet, SprintWaitsAfterTheOpponentsTouch) {
    SideOutOfPossession[p->team & 1] = 1;
    struct Case {
        uint8_t ctrl, level;
        float sinceTouch;
        bool sprint;
    };
    const Case cases[] = {
        {0, 0, 20.0f, false},  // within 20 frames nobody sprints
        {0, 0, 21.0f, true},
        {1, 0, 63.0f, false}, {1, 0, 64.0f, true},
        {1, 3, 31.0f, false}, {1, 3, 32.0f, true},
        {1, 5, 21.0f, true},
    };
    for (const Case& c : cases) {
        p->controlByte = c.ctrl;
        LevelSetting = c.level;
        BallTouchTimer = c.sinceTouch;
        EXPECT_EQ(sprints(1000, 1), c.sprint) << "ctrl " << int(c.ctrl) << " level " << int(c.level) << " at "
                                              << c.sinceTouch;
    }
}

// The sprint on a curve: what each sprint motion does with the turn t (in
// 256ths) toward the run direction; 1 when it took the frame.
TEST_F(RunToMeet, SprintCurveByMotion) {
    struct Case {
        uint16_t motionId;
        uint8_t mirror;
        uint32_t t;  // the run direction is facing + t x 256
        int32_t runSpeed;
        uint8_t curveTimer;
        int answer;
        uint16_t motionAfter;
        uint8_t curveAfter;
        const char* why;
    };
    const Case cases[] = {
        {21, 1, 40, 6400, 3, 1, 21, 3, "a sharp turn goes to the run motion step"},
        {21, 1, 4, 6400, 3, 0, 21, 4, "a slight turn to the motion's side holds the curve"},
        {21, 0, 4, 6400, 3, 0, 17, 0, "the other side: back to the straight sprint"},
        {21, 1, 12, 6400, 0, 0, 23, 9, "a wider turn to the side: the tighter curve 23"},
        {21, 1, 12, 6400, 7, 0, 21, 7, "... not before the curve timer runs down"},
        {24, 0, 12, 6400, 0, 1, 24, 1, "the knock-on chase takes the frame"},
        {554, 1, 10, 6000, 0, 0, 21, 10, "a fast straight run starts the curve"},
        {554, 1, 10, 5000, 0, 1, 554, 0, "too slow for a curve: the run motion step"},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motionId, 0);
        motion.mirror = c.mirror;
        p->facing = p->moveDir = 0;
        p->runSpeed = c.runSpeed;
        p->curveTimer = c.curveTimer;
        const int r = plSprintCurveStep(5, (c.t * 256) & 0xFFFFu, c.t, 1000);
        EXPECT_EQ(r, c.answer) << c.why;
        if (c.answer == 0 || c.motionId == 24) {
            EXPECT_EQ(motion.motionId, c.motionAfter) << c.why;
            EXPECT_EQ(p->curveTimer, c.curveAfter) << c.why;
        }
    }
}

}  // namespace
