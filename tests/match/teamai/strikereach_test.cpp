// The strike test's gates (who may strike, which balls, when a kick is
// dropped), the carrier's push of the ball and the coarse reach test.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/ai/touchcmd.h"
#include "match/control/motion/touch.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/strikereach.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

constexpr int kP = 5;   // side 0, attacks +x
constexpr int kO = 15;  // an opponent

class StrikeTest : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        taiKickCallsReset();
        taiStrikeInterimReset();
        attachPerson();
        presentPerson(kO);
        motion.active = 1;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        p->pos[0] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 3000;
        p->topSpeed = 6400;
        p->actionState = ACT_5_KICK;
        p->ballActionPending = 1;
        mtPersons[kO].pos[0] = 4000.0f;
        // Everybody else far behind the person: nobody in the ball's line.
        for (int i = 0; i < MT_PERSONS; ++i) {
            p->angleTo[i] = 32768;
            p->distTo[i] = 16000000u;
        }
        ballAt(200.0f, -28.0f);
        BallTouchTimer = 100.0f;
        ToucherStreak = 2;
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = kO;
        taiSideActivePair[0][1] = taiSideActivePair[1][1] = 255;
    }

public:
    void ballAt(float x, float y) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = 0.0f;
        }
        p->distSqToBall = uint32_t(x * x);
    }

protected:
    int strike(int force = 0) { return taiTryStrikeAtFrame(kP, 240, 0, 0, 10, 0, 6000, 1.0f, force); }
};

// Each case sets one thing that must refuse the strike (result 0) and says
// whether the refusal also drops the kick (state 24, nothing pending).
TEST_F(StrikeTest, RefusalsAndDroppedKicks) {
    struct Case {
        const char* name;
        void (*set)(StrikeTest&);
        bool dropped;
    };
    const Case cases[] = {
        {"play interrupted (rebound)", [](StrikeTest&) { mtBall->contactCountdown = 2; }, false},
        {"ball 545 up", [](StrikeTest& t) { t.ballAt(200.0f, -545.0f); }, false},
        {"situation 3", [](StrikeTest&) { mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN); }, false},
        {"situation 7 outside state 251", [](StrikeTest&) { mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE); }, false},
        {"ball beyond the run's reach", [](StrikeTest& t) { t.ballAt(900.0f, -28.0f); }, false},
        {"reception guard", [](StrikeTest&) { ReceptionGuard = 1; }, true},
        {"another person holds the ball", [](StrikeTest&) { BallHolder = kO; }, true},
        {"an opponent touched it just now",
         [](StrikeTest&) {
             LastToucherHistory[0] = kO;
             BallTouchTimer = 1.0f;
         },
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(*this);
        EXPECT_EQ(strike(), 0) << c.name;
        EXPECT_EQ(p->actionState, c.dropped ? 24 : 5) << c.name;
        EXPECT_EQ(p->ballActionPending, c.dropped ? 0 : 1) << c.name;
        TearDown();
    }
}

// At exactly 544 up the test goes on (here to the guard's cancel); a ball
// one unit higher is refused before it.
TEST_F(StrikeTest, HeightLimitIs544) {
    for (float y : {-544.0f, -545.0f}) {
        SetUp();
        ballAt(200.0f, y);
        ReceptionGuard = 1;
        EXPECT_EQ(strike(), 0);
        EXPECT_EQ(p->actionState, y == -544.0f ? 24 : 5) << y;
        TearDown();
    }
}

// A kick state loses the kick when someone else has the ball; any other
// state keeps its state; force keeps even a kick state going.
TEST_F(StrikeTest, OnlyKickStatesAreDroppedAndForceKeepsThem) {
    struct Case {
        uint8_t state;
        int force;
        uint8_t after;
    };
    const Case cases[] = {{4, 0, 24}, {6, 0, 24}, {10, 0, 24}, {7, 0, 7}, {1, 0, 1}, {5, 1, 5}};
    for (const Case& c : cases) {
        SetUp();
        BallHolder = kO;
        p->actionState = c.state;
        EXPECT_EQ(strike(c.force), 0);
        EXPECT_EQ(p->actionState, c.after) << int(c.state) << " force " << c.force;
        TearDown();
    }
}

// The speed a strike needs is the distance over the frames to the motion's
// event: a start at or past the event leaves no frames, and the strike needs
// a speed no limit admits, never a negative one that every limit would.
TEST_F(StrikeTest, NoFramesToTheEventNeedsASpeedNoLimitAdmits) {
    struct Case {
        const char* name;
        int32_t startFrame;
        float runStep;
        bool admits;  // a finite speed, tested against the limit
    };
    // Motion 254 counts its frames at the bank's step 1 to its event at
    // frame 10 (20 in half frames).
    const Case cases[] = {
        {"from the start", 0, 1.0f, true},
        {"one frame before the event", 19, 1.0f, true},
        {"at the event", 22, 1.0f, false},
        {"past the event", 30, 1.0f, false},
        {"far past the event", 200, 1.0f, false},
        {"a motion that does not advance", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        MotionHeader h{};
        h.eventFrame = 10;
        sysMotionBankPtr->headers[254] = &h;
        sysMotionBankPtr->frameCount[254] = 40;
        const int r = taiTryStrikeAtFrame(kP, 254, 0, c.startFrame, 10, 0, 6000, c.runStep, 0);
        if (c.admits) {
            EXPECT_GE(ContactSpeed, 0) << c.name;
            EXPECT_LT(ContactSpeed, INT32_MAX) << c.name;
        } else {
            EXPECT_EQ(r, 0) << c.name;
            EXPECT_EQ(ContactSpeed, INT32_MAX) << c.name;
        }
        sysMotionBankPtr->headers[254] = nullptr;
        TearDown();
    }
}

TEST_F(StrikeTest, EveryTestStartsFromThePersonsSpeed) {
    ContactSpeed = 1234;
    mtBall->contactCountdown = 1;
    strike();
    EXPECT_EQ(ContactSpeed, p->runSpeed);
}

// The carrier never strikes: his call pushes the ball on at the kick speed
// of his run, with backspin by his dribbling and a short hold.
TEST_F(StrikeTest, CarrierPushesTheBallInsteadOfStriking) {
    struct Case {
        int32_t run;
        uint8_t tired;
        int32_t ballSpeed;
    };
    // (448 - tired) x 12 splits fast runs (run + 1024) from slow ones
    // (run x 110 / 100 + 1024), never below 4864 - 12 x tired.
    const Case cases[] = {
        {5376, 0, 6400},   // exactly 448 x 12: fast
        {5375, 0, 6936},   // just below: 5375 x 1.1 + 1024
        {3000, 0, 4864},   // the floor
        {3000, 10, 4744},  // the floor of a tired runner
        {5256, 10, 6280},  // (448 - 10) x 12: fast for him
    };
    for (const Case& c : cases) {
        SetUp();
        BallOwner = kP;
        p->runSpeed = c.run;
        p->tiredness = c.tired;
        EXPECT_EQ(strike(), 0);
        EXPECT_EQ(mtBall->speed, c.ballSpeed) << c.run << " tired " << int(c.tired);
        EXPECT_EQ(BallHolder, kP);
        EXPECT_LE(mtBall->spin, -1536);
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[4]);
        TearDown();
    }
}

TEST_F(StrikeTest, CarrierStandingWithAStillBallLeavesItStill) {
    p->runSpeed = 0;
    mtBall->speed = 0;
    taiCarryBall(kP);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(BallHolder, kP);
}

TEST_F(StrikeTest, CarrierInStateTwoDoesNothing) {
    p->actionState = ACT_2_FIRST_TOUCH;
    taiCarryBall(kP);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(BallHolder, 0);
}

// The push follows the facing, turned towards the ball's run when that is
// within 24; the dribble motions keep their own kick direction.
TEST_F(StrikeTest, CarrierPushDirection) {
    struct Case {
        uint16_t facing, ballDir, kickDir;
        int motionId;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, 0, 9000, 1, 0},
        {0, 2000, 9000, 1, 2000},      // turned fully towards the ball's run
        {0, 6144, 9000, 1, 3072},      // 24/256 of a turn: turned by at most 3072
        {0, 6400, 9000, 1, 0},         // 25/256: the facing
        {1000, 0, 9000, 46, 9000},     // dribble motions keep kickDir
        {1000, 0, 12000, 97, 12000},
    };
    for (const Case& c : cases) {
        SetUp();
        p->facing = c.facing;
        mtBall->dir = c.ballDir;
        p->kickDir = c.kickDir;
        motion.motionId = MotionId(c.motionId);
        taiCarryBall(kP);
        EXPECT_EQ(mtBall->dir, c.expected) << c.facing << " " << c.ballDir << " motion " << c.motionId;
        TearDown();
    }
}

TEST_F(StrikeTest, ReachTestTrustsAStraightFastRun) {
    p->runSpeed = 3585;
    EXPECT_EQ(taiCheckStrikeReach(kP, 240, 0, 0, 0, 10, 1.0f), 1);
    // Slower than the motion's least speed: no reach.
    p->runSpeed = 2047;
    EXPECT_EQ(taiCheckStrikeReach(kP, 240, 0, 0, 0, 10, 1.0f), 0);
    // Facing more than 48 off the run.
    p->runSpeed = 3000;
    p->facing = 13000;
    EXPECT_EQ(taiCheckStrikeReach(kP, 240, 0, 0, 0, 10, 1.0f), 0);
}

}  // namespace
