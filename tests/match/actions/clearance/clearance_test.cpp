// Where a clearance goes: toward a touch line, behind the own goal line when
// hard pressed, never toward the own penalty spot from wide; and the
// pressure test's answers by distance and angle.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/clearance/clearance.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

class ClearDir : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        attachPerson();
        p->formationPos = 5;
        p->refDir = 0;
        p->oppGoalDir = 0;
        p->ownGoalDist2 = 9000u * 9000u;
        p->resumeState = MT_RESUME_NONE;
        p->actionState = ACT_10_CLEAR;
        p->strikeSpeed = 0;
        p->stateWordA = 0;
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (int i = 1; i <= 22; ++i) {
            if (i != 5) mtPersons[i].pos[0] = 20000.0f;
            p->distTo[i] = 0xFFFFFFFFu;
        }
        BallHolder = 5;
    }
    void place(float x, float z) {
        p->pos[0] = x;
        p->pos[2] = z;
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
        }
    }
};

// A keeper wide of his goal kicks for the touch line on his side:
// (0, 8217 - random 1024), after the straight-on draw; one draw more for the
// goal-mouth turn.
TEST_F(ClearDir, KeeperWideKicksTowardHisTouchLine) {
    for (float z : {6500.0f, -6500.0f}) {
        SetUp();
        p->formationPos = 0;
        place(-11000.0f, z);
        p->facing = 0;
        mtSetRandomSeed(31337);
        mtRandom(3);
        const int32_t r = mtRandom(1024);
        mtRandom(4096);
        const uint32_t seedAfter = mtGetRandomSeed();
        const uint16_t want = uint16_t(mtAngleTo(-11000.0f, z, 0.0f, float(8217 - r) * (z > 0 ? 1.0f : -1.0f)));
        mtSetRandomSeed(31337);
        EXPECT_EQ(actChooseClearDir(5), want) << z;
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << z;
        EXPECT_EQ(p->stateWordA, 0) << z;
    }
}

TEST_F(ClearDir, HardPressedAtTheGoalLinePutsItBehind) {
    struct Case {
        float x, z;
        bool behind;
        float targetZ;
    };
    const Case cases[] = {
        {-12000.0f, 2000.0f, true, 2000.0f},
        {-12000.0f, 1000.0f, true, 1536.0f},    // at least 1536 off the centre line
        {-12000.0f, -1000.0f, true, -1536.0f},  // on the person's side
        {-11400.0f, 2000.0f, false, 0.0f},      // not beyond -11417
    };
    for (const Case& c : cases) {
        SetUp();
        place(c.x, c.z);
        BallHolder = 0;
        p->angleToBall = 0;
        p->facing = 32768;  // turned to the own goal
        p->strikeSpeed = 6000;
        BallTouchTimer = 0.0f;
        taiSideActivePair[1][0] = 15;
        p->distTo[15] = 400u * 400u;
        const uint16_t d = actChooseClearDir(5);
        if (c.behind) {
            EXPECT_EQ(d, uint16_t(mtAngleTo(c.x, c.z, -15513.0f, c.targetZ))) << c.x << "," << c.z;
            EXPECT_EQ(p->stateWordA, 1) << c.x << "," << c.z;
        } else {
            EXPECT_EQ(p->stateWordA, 0) << c.x << "," << c.z;
        }
    }
}

// A direction within 32 of the own penalty spot from wider than 2344 becomes
// one toward the touch line at 9753.
TEST_F(ClearDir, NeverTowardTheOwnPenaltySpotFromWide) {
    for (float z : {-3000.0f, -2300.0f}) {
        SetUp();
        place(-8000.0f, z);
        const uint16_t spot = uint16_t(mtAngleTo(-8000.0f, z, -10649.0f, 0.0f));
        p->refDir = p->oppGoalDir = spot;
        p->facing = 0;
        p->contactFlag = 1;  // pressed without a draw
        mtSetRandomSeed(5);
        if (mtRandom(3) != 0) mtRandom(0);
        mtRandom(4096);
        const uint32_t seedAfter = mtGetRandomSeed();
        mtSetRandomSeed(5);
        const uint16_t d = actChooseClearDir(5);
        if (z < -2344.0f)
            EXPECT_EQ(d, uint16_t(mtAngleTo(-8000.0f, z, 0.0f, -9753.0f)));
        else
            EXPECT_EQ(d, spot);
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << z;
    }
}

TEST_F(ClearDir, PressureByDistanceAndAngle) {
    struct Case {
        uint32_t dist;
        uint16_t angle;  // of the opponent off the facing, /256
        int want;
    };
    // Both balance abilities 0: the escape chance (-20) never succeeds; the
    // composure chance (0) never does either.
    const Case cases[] = {
        {287, 120, 1}, {289, 120, 0}, {511, 48, 1}, {511, 49, 0},
        {1023, 16, 1}, {1023, 17, 0}, {639, 30, 1}, {640, 30, 0}, {1100, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->facing = 0;
        taiSideActivePair[1][0] = 15;
        p->distTo[15] = c.dist * c.dist;
        p->angleTo[15] = uint16_t(c.angle * 256);
        mtSetRandomSeed(1);
        EXPECT_EQ(actClearUnderPressure(5), c.want) << c.dist << " at " << c.angle;
    }
    // Just inside 640 squared.
    SetUp();
    taiSideActivePair[1][0] = 15;
    p->distTo[15] = 409599u;
    p->angleTo[15] = 30 * 256;
    EXPECT_EQ(actClearUnderPressure(5), 1) << "409599";
    SetUp();
    p->contactFlag = 1;
    EXPECT_EQ(actClearUnderPressure(5), 1) << "in body contact";
}

// The launch speed stays within 10240 and the motion's top (17408 for 584,
// 20480 for 585, else 40960), whatever the strength.
TEST_F(ClearDir, KickSpeedLimits) {
    struct Case {
        uint16_t motion, power;
        int32_t want;
    };
    const Case cases[] = {
        {300, 0, 10240}, {300, 65535, 40960}, {584, 65535, 17408}, {585, 65535, 20480}, {584, 0, 10240},
    };
    for (const Case& c : cases) {
        SetUp();
        place(-6000.0f, 0.0f);
        sysMotionStart(&motion, c.motion, 0);
        p->facing = p->moveDir = p->strikeFacing = 0;
        p->strikeDir = 0;
        p->strikePowerRange = c.power;
        p->stateWordB = 256;
        p->strikeSpeed = 0;
        p->contactFlag = 1;  // pressed without a draw
        mtBall->pos[1] = -28.0f;
        mtBall->vertSpeed = 0.0f;
        actKickClear(5);
        EXPECT_EQ(mtBall->speed, c.want) << c.motion << " power " << c.power;
        EXPECT_EQ(mtBall->state, 4) << c.motion;
        EXPECT_EQ(p->touchMode, 3) << c.motion;
    }
}

}  // namespace
