// The receive chooser on a small scene: a standing or running person at the
// origin facing +x, the other persons far away behind it, and a ground ball
// rolled at it along -x.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/receive/chooser.h"
#include "match/actions/receive/meetkit.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/receivegates.h"
#include "support/oneperson.h"

namespace {

class ReceiveChooser : public OnePersonTest {
protected:
    MotionHeader header{};
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        sysMotionBankPtr->baseFrameStep = 1.0f;
        for (int id = 440; id < 900; ++id) {
            sysMotionBankPtr->headers[id] = &header;
            sysMotionBankPtr->frameCount[id] = 40;
        }
        sysMotionBankPtr->headers[1] = &header;
        sysMotionBankPtr->frameCount[1] = 40;
        header.eventFrame = 10;
        mtFrameRateFactor = 256.0f;
        PersonStepFlags = 0;
        ForcedDirCode = 0;
        BallTouchTimer = 60.0f;
        mtSetRandomSeed(11);
        for (int i = 1; i < MT_PERSONS; ++i) {
            if (i == 5) continue;
            mtPersons[i].pos[0] = -6000.0f - 100.0f * float(i);
            mtPersons[i].pos[2] = 4000.0f;
        }
        for (int i = 0; i < MT_PERSONS; ++i) {
            p->distTo[i] = 100000000u;
            p->angleTo[i] = 32768;
        }
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->topSpeed = 8000;
        p->actionState = ACT_1_RUN;
        p->resumeState = MT_RESUME_NONE;
        p->refDir = 0;
        motion.motionId = 0;
        roll(3000.0f, -28.0f, 0.0f);
    }
    // The ball laid along -x so that at the first frame tried it has just
    // rolled past the contact point of 799 (met standing, it gets no nearer).
    void layPast(float y, uint16_t aim = 0) {
        mtMotionContactPoint(p, 799, 10, aim, 0);
        const float px = BodyPoint[0], pz = BodyPoint[2];
        roll(3000.0f, y, pz);
        const int f = motFramesAtSpeed(6.0f, 1.0f);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = px - 5.0f - 3000.0f / 256.0f * float(k - f);
        mtBall->pos[0] = mtBall->predX[0];
    }
    // A slow ball (400) laid to stop just ahead of the contact point of the
    // touches along the facing: within their angle and no nearer a step later
    // than a need of 32 allows.
    void layAhead(float y) {
        mtMotionContactPoint(p, 858, 10, 0, 0);
        const float px = BodyPoint[0], pz = BodyPoint[2];
        roll(400.0f, y, pz);
        const int f = motFramesAtSpeed(6.0f, 1.0f);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = px + 10.0f - 400.0f / 256.0f * float(k - f);
        mtBall->pos[0] = mtBall->predX[0];
    }
    void TearDown() override {
        for (int id = 440; id < 900; ++id) sysMotionBankPtr->headers[id] = nullptr;
        sysMotionBankPtr->headers[1] = nullptr;
        OnePersonTest::TearDown();
    }
    // The ball rolls along -x at speed (per step: speed / 256) from 700, at
    // height y, off to the side by z.
    void roll(float speed, float y, float z) {
        mtBall->dir = 32768;
        mtBall->speed = int32_t(speed);
        mtBall->vertSpeed = 0.0f;
        mtBall->pos[0] = 700.0f;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 700.0f - speed / 256.0f * float(k);
            mtBall->predY[k] = y;
            mtBall->predZ[k] = z;
            mtBall->predSpeed[k] = int32_t(speed);
            mtBall->predVertSpeed[k] = 0;
            mtBall->predDir[k] = 32768;
        }
        p->angleToBall = 0;
        p->distSqToBall = 490000;
        p->ballDist = 700;
    }
};

// A ground ball that rolls just past the low receive's contact point at
// the first frame tried: the low group's 799 starts the receive state.
TEST_F(ReceiveChooser, LowBallGroupByHeightAndPace) {
    struct Case {
        const char* name;
        float y;             // the ball's height (negative up)
        int32_t predSpeed;   // its predicted speed at the frames tried
        int32_t vertSpeed;   // its predicted vertical speed there
        uint8_t holder;
        float ballVy;        // its vertical speed now
        int wantMotion;      // 0: no receive
    };
    const Case cases[] = {
        {"a ground ball", -28.0f, 3000, 0, 0, 0.0f, 799},
        {"a ball at 55", -55.0f, 3000, 0, 0, 0.0f, 799},
        {"a dying ball", -28.0f, 1024, 0, 0, 0.0f, 0},
        {"a slow ball still hopping", -28.0f, 1024, 1504, 0, 0.0f, 799},
        {"a slow ball at 1025", -28.0f, 1025, 0, 0, 0.0f, 799},
        {"the holder with a flat ball", -28.0f, 3000, 0, 5, 0.0f, 0},
        {"the holder with a ball falling at 2256", -28.0f, 3000, 0, 5, 2256.0f, 799},
    };
    for (const Case& c : cases) {
        SetUp();
        layPast(c.y);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predSpeed[k] = c.predSpeed;
            mtBall->predVertSpeed[k] = c.vertSpeed;
        }
        BallHolder = c.holder;
        mtBall->vertSpeed = c.ballVy;
        const int r = actStartBallReceive(5, 0);
        EXPECT_EQ(r, c.wantMotion ? 1 : 0) << c.name;
        if (c.wantMotion) {
            EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
            EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.name;
        } else {
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
        }
        EXPECT_EQ(mtGetRandomSeed(), 11u) << c.name << ": a slow ball draws nothing";
        TearDown();
    }
}

// The low receive of a ball faster than 6144 draws the control chance once
// (a control ability of 0 never makes it); the chooser runs once per
// handler call.
TEST_F(ReceiveChooser, FastLowBallDrawsOnceAndTheChooserRunsOnce) {
    layPast(-28.0f);
    for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predSpeed[k] = 6144;
    mtSetRandomSeed(11);
    mtChance(0 - 30);
    const uint32_t afterOne = mtGetRandomSeed();
    mtSetRandomSeed(11);
    ASSERT_EQ(actStartBallReceive(5, 0), 1);
    EXPECT_EQ(motion.motionId, 799);
    EXPECT_EQ(mtGetRandomSeed(), afterOne);
    // Again within the same handler call: nothing, no draw.
    p->actionState = ACT_1_RUN;
    motion.motionId = 0;
    EXPECT_EQ(actStartBallReceive(5, 0), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(mtGetRandomSeed(), afterOne);
    PersonStepFlags = 0;
    EXPECT_EQ(actStartBallReceive(5, 0), 1) << "the next handler call chooses again";
}

// In front of its own goal a person plays the ball towards its clear
// direction, whatever it wants (the low receive turns it back towards the
// facing by at most 15360 after the chooser's 22528: 24000 becomes 7168);
// elsewhere the ball's own direction leads.
TEST_F(ReceiveChooser, InFrontOfTheOwnGoalTheBallGoesTowardsTheClearDirection) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t want;
    };
    const Case cases[] = {
        {"in front of the own goal", -13000.0f, 900.0f, 7168},
        {"just wide of the goal", -13000.0f, 970.0f, 0},
        {"just off the goal line", -12900.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        p->refDir = 24000;
        layPast(-28.0f, c.want);
        ASSERT_EQ(actStartBallReceive(5, 0), 1) << c.name;
        EXPECT_EQ(p->wantDir, c.want) << c.name;
        TearDown();
    }
}

// The turn-around receive of a ball coming high over the person from the
// front: not applicable (0) for a slow ball, a ball slow at the frame, or a
// ball low enough to take facing it; applicable otherwise (1 started or 2 no
// fit), with the fast-play bit set so no opponent test runs.
TEST_F(ReceiveChooser, TurnAroundReceiveApplies) {
    struct Case {
        const char* name;
        int32_t speed, predSpeed;
        float y;
        bool applies;
    };
    const Case cases[] = {
        {"a high fast ball", 9000, 9000, -500.0f, true},
        {"a ball at 1536", 1536, 9000, -500.0f, false},
        {"a ball at 1537", 1537, 9000, -500.0f, true},
        {"slow at the frame", 9000, 8191, -500.0f, false},
        {"at the reach of 544", 9000, 9000, -439.0f, true},
        {"just under the reach of 544", 9000, 9000, -438.0f, false},
    };
    const int f = motFramesAtSpeed(6.0f, 1.0f);
    for (const Case& c : cases) {
        roll(float(c.speed), c.y, 0.0f);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predSpeed[k] = c.predSpeed;
        p->commandWord = 0x800;
        p->actionState = ACT_1_RUN;
        const int r = st14TryTurnAroundReceive(5, 32768, 6, f, 1.0f);
        EXPECT_EQ(r != 0, c.applies) << c.name << " (" << r << ")";
        if (r != 1) {
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
        } else {
            EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH) << c.name;
            EXPECT_EQ(p->actionStep, 212) << c.name;
        }
    }
}

// The control touches of the middle group, along the facing: without a
// forced direction 835 takes 858 and the others the nearer of 860 and 859 by
// contact height (860 on a tie), into step 17; with a forced direction a
// touch along the facing is 853 into step 8 (855 only for a ball high above
// the body).
TEST_F(ReceiveChooser, ControlTouchByForcedDirection) {
    struct Case {
        const char* name;
        int m;
        uint32_t forced;
        int wantMotion, wantStep;
    };
    const Case cases[] = {
        {"835 free", 835, 0, 858, 17},
        {"840 free", 840, 0, 860, 17},
        {"840 forced along the facing", 840, 1, 853, 8},
    };
    const int f = motFramesAtSpeed(6.0f, 1.0f);
    for (const Case& c : cases) {
        SetUp();
        layAhead(-28.0f);
        ForcedDirCode = c.forced;
        ASSERT_EQ(st14TryControlTouch(5, c.m, 0, 0, 0, f, 0, 6, 1), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        EXPECT_EQ(p->touchMode, 3) << c.name;
        EXPECT_EQ(motion.frame, 4.0f) << c.name << ": started at 10 - k";
        TearDown();
    }
    ForcedDirCode = 0;
}

// The turning receive's gates, seen by whether its meeting test ran: a turn
// of 56 or more from the facing, a fast ball coming from near where the
// person looks, and (for the fast ball's turning motions 832 and 834) a
// touch within 17 of the ball's own direction are refused before it.
TEST_F(ReceiveChooser, TurningReceiveGates) {
    struct Case {
        const char* name;
        uint32_t dir;
        int32_t ballSpeed;
        uint16_t ballDir, angleToBall;
        bool meetTested;
    };
    const Case cases[] = {
        {"a ball from the front", 0, 3000, 32768, 0, true},
        {"a turn of 55", 55 * 256 + 128, 3000, 32768, 0, true},
        {"a turn of 56", 56 * 256 + 128, 3000, 32768, 0, false},
        {"a fast ball from where the person looks", 0, 4097, 32768, 16384, false},
        {"the same ball at 4096", 0, 4096, 32768, 16384, true},
        {"a very fast ball 16 off the touch", 0, 10241, 16 * 256 + 128, 0, false},
        {"a very fast ball 17 off the touch", 0, 10241, 17 * 256 + 128, 0, true},
    };
    const int f = motFramesAtSpeed(6.0f, 1.0f);
    for (const Case& c : cases) {
        layAhead(-28.0f);
        mtBall->speed = c.ballSpeed;
        mtBall->dir = c.ballDir;
        p->angleToBall = c.angleToBall;
        ContactSpeed = -1;
        st14TryTurnReceiveAt(5, 835, c.dir, 0, 0, f, 0, 6, 1);
        EXPECT_EQ(ContactSpeed != -1, c.meetTested) << c.name;
        p->actionState = ACT_1_RUN;
        motion.motionId = 0;
    }
}

// Asked to turn with the ball (command bit 0x200) and with no forced
// direction, the chooser forces the pad direction nearest the attacked goal
// and leaves it set; a forced direction already there is kept.
TEST_F(ReceiveChooser, TurnRequestForcesTheGoalDirection) {
    struct Case {
        uint32_t command, forcedBefore;
        uint16_t goalDir;
        uint32_t forcedAfter;
    };
    const Case cases[] = {
        {0x200, 0, 16384, taiAngleToPadDir(16384)},
        {0x200, 0, 40000, taiAngleToPadDir(40000)},
        {0x000, 0, 16384, 0},
        {0x200, taiAngleToPadDir(0), 16384, taiAngleToPadDir(0)},
    };
    ASSERT_NE(taiAngleToPadDir(16384), taiAngleToPadDir(40000));
    for (const Case& c : cases) {
        layPast(-28.0f);
        PersonStepFlags = 0;
        p->actionState = ACT_1_RUN;
        motion.motionId = 0;
        p->commandWord = c.command;
        p->oppGoalDir = c.goalDir;
        ForcedDirCode = c.forcedBefore;
        actStartBallReceive(5, 0);
        EXPECT_EQ(ForcedDirCode, c.forcedAfter) << std::hex << c.command << " " << c.goalDir;
    }
    ForcedDirCode = 0;
}

// A runner at 4500 takes a ground ball coming at it with the run-on touch
// 793. When the chooser itself forced the direction (the turn request), a
// runner this fast starts only 801, 850 or 859: nothing here; a forced
// direction already set by the pad does not hold it back.
TEST_F(ReceiveChooser, TheChoosersOwnTurnRequestHoldsAFastRunOnTouchBack) {
    struct Case {
        const char* name;
        uint32_t command, forcedBefore;
        int wantMotion;
    };
    const Case cases[] = {
        {"no forced direction", 0, 0, 793},
        {"the pad's forced direction", 0, taiAngleToPadDir(0), 793},
        {"forced by the turn request", 0x200, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->runSpeed = 4500;
        p->vel[0] = 4500.0f / 256.0f;
        motion.motionId = 1;  // running
        p->commandWord = c.command;
        p->oppGoalDir = 0;
        ForcedDirCode = c.forcedBefore;
        mtMotionContactPoint(p, 793, 10, 0, 1);
        const float px = BodyPoint[0], pz = BodyPoint[2];
        roll(1500.0f, -28.0f, pz + 40.0f);
        const int f = motFramesAtSpeed(6.0f, 1.0f);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predX[k] = px + 200.0f - 1500.0f / 256.0f * float(k - f);
        const int r = actStartBallReceive(5, 0);
        EXPECT_EQ(r, c.wantMotion ? 1 : 0) << c.name;
        EXPECT_EQ(motion.motionId, c.wantMotion ? c.wantMotion : 1) << c.name;
        TearDown();
    }
    ForcedDirCode = 0;
}

}  // namespace
