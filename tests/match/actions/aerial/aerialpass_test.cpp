// The aerial pass: the start gates and plans, the waiting step's give-ups
// (run in the same frame as the entry), the lofted pass held to its speed
// range, and the direction turned away from between the own posts.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/aerialpass.h"
#include "match/actions/clearance/owngoaldir.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"  // ReactWaitFrames
#include "match/teamai/kickhelpers.h"
#include "match/teamai/strikecalls.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class AerialPass : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {237, 253, 255, 256, 263}) motion(m, 40, 16);
        taiStrikeInterimReset();
        taiInterimStrikeAnswer = 1;
        ReactWaitFrames = 60;
        taiSideActivePair[0][1] = kP;  // one of the chasers: the strike chance stays his
    }
    void TearDown() override {
        ReactWaitFrames = 60;  // a case's wait would hold a later match's receivers
        FallsTest::TearDown();
    }
    // In the own half facing +x, the ball dropping in front of him at height y.
    PersonRecord& scene(float y) {
        PersonRecord& p = place(kP, -3000.0f, 0.0f, 0, 0, 2000);
        p.topSpeed = 6000;
        p.actionState = ACT_1_RUN;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = -2800.0f;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = -2800.0f;
        mtBall->pos[1] = y;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 32768;
        mtBall->speed = 3000;
        geometry();
        return p;
    }
};

TEST_F(AerialPass, StartGatesAndFirstPlan) {
    struct Case {
        const char* name;
        float touchTimer, y;
        int firstTouch;
        int starts;
        uint8_t start;  // the plan's start frame (n = 8 first, from frame 8)
    };
    const Case cases[] = {
        {"plain", 100.0f, -200.0f, 0, 1, 8},
        {"the ball played 16 frames ago", 16.0f, -200.0f, 0, 0, 0},
        {"17", 17.0f, -200.0f, 0, 1, 8},
        {"ball 88 up", 100.0f, -88.0f, 0, 0, 0},
        {"89 up", 100.0f, -89.0f, 0, 1, 8},
        {"first touch on the run", 100.0f, -28.0f, 1, 1, 255},
        {"a first touch that started nothing (2): the plans", 100.0f, -200.0f, 2, 1, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.y);
        BallTouchTimer = c.touchTimer;
        taiStrikeInterim.firstTouch = c.firstTouch;
        ctrl[kP].playCount = 77;
        EXPECT_EQ(st42TryStart(kP), c.starts) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 42 : 1) << c.name;
        if (!c.starts) continue;
        EXPECT_EQ(p.actionStep, 2) << c.name;
        EXPECT_EQ(p.stateWordA, 2000) << c.name;
        if (c.start != 255) {
            EXPECT_EQ(taiInterimLastStrike.start, c.start) << c.name;
            EXPECT_TRUE(ctrl[kP].motionId == 237 || ctrl[kP].motionId == 253) << c.name;  // the ball straight ahead
            EXPECT_EQ(p.touchMode, 0) << c.name;
            EXPECT_NE(ctrl[kP].playCount, 77) << c.name << ": the plan's motion started";
        } else {
            EXPECT_EQ(ctrl[kP].playCount, 77) << c.name;  // the first touch plays its own motion
        }
    }
}

TEST_F(AerialPass, EntryDecidesInTheSameFrame) {
    struct Case {
        const char* name;
        float touchTimer;
        uint8_t wait;
        uint16_t ballDir;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {"the ball played one frame ago, nobody holds it", 1.0f, 60, 32768, 1, 0},
        {"two frames ago: keeps waiting", 2.0f, 60, 32768, 42, 1},
        {"no wait left, the ball coming at him: one frame more", 2.0f, 0, 32768, 42, 1},
        {"no wait left, the ball going his way", 2.0f, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(-1000.0f);
        p.actionState = ACT_42_AERIAL_PASS;
        p.actionStep = 0;
        p.aerialFlag = 1;
        BallTouchTimer = c.touchTimer;
        ReactWaitFrames = c.wait;
        mtBall->dir = c.ballDir;
        st42AerialPass(kP);
        EXPECT_EQ(p.actionState, c.state) << c.name;
        EXPECT_EQ(p.actionStep, c.step) << c.name;
        EXPECT_EQ(p.aerialFlag, 0) << c.name;  // step 0 clears it
    }
}

TEST_F(AerialPass, PassSpeedHeldToItsRange) {
    for (uint16_t power : {0, 60000}) {
        for (int m : {253, 263}) {
            SetUp();
            PersonRecord& p = scene(-1000.0f);
            p.actionState = ACT_42_AERIAL_PASS;
            p.actionStep = 2;
            p.stateWordA = 2000;
            p.stateWordB = 0;
            p.strikePowerRange = power;
            BallTouchTimer = 100.0f;
            play(kP, m, 16.0f);
            mtMotionContactPoint(&p, m, 16, 0, 0);
            mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
            mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1];
            mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2];
            mtBall->state = 1;
            st42AerialPass(kP);
            ASSERT_EQ(mtBall->touchKind, 4) << power << " " << m;
            EXPECT_GE(mtBall->speed, 10240) << power << " " << m;
            EXPECT_LE(mtBall->speed, 40960) << power << " " << m;
            EXPECT_LT(mtBall->vertSpeed, 0.0f) << power << " " << m;  // lofted
            EXPECT_EQ(BallTouchTimer, 0.0f) << power << " " << m;
            EXPECT_EQ(p.actionStep, 3) << power << " " << m;
        }
    }
}

TEST_F(AerialPass, DirectionTurnedFromBetweenTheOwnPosts) {
    PersonRecord& p = place(kP, -12000.0f, 0.0f, 32768, 32768, 0);
    p.refDir = 0;  // away from the own goal
    const uint32_t centre = mtAngleTo(-12000.0f, 0.0f, -13465.0f, 0.0f);
    const uint32_t post = mtAngleTo(-12000.0f, 0.0f, -13465.0f, -1067.0f);
    const uint32_t inside = mtAngleApproach(post, centre, 1024);  // between the centre and a post
    EXPECT_EQ(actAdjustDirNearGoal(kP, inside), mtAngleTo(-12000.0f, 0.0f, -13465.0f, 5160.0f));
    EXPECT_EQ(actAdjustDirNearGoal(kP, 16384), 16384u);  // not toward the goal
    p.pos[2] = 2000.0f;  // wide of the posts: straight back out
    const uint32_t c2 = mtAngleTo(-12000.0f, 2000.0f, -13465.0f, 0.0f);
    const uint32_t p2 = mtAngleTo(-12000.0f, 2000.0f, -13465.0f, 1067.0f);
    EXPECT_EQ(actAdjustDirNearGoal(kP, mtAngleApproach(p2, c2, 512)), 32768u);
    p.pos[0] = -9000.0f;  // out of the box band: unchanged
    EXPECT_EQ(actAdjustDirNearGoal(kP, inside), inside);
}

}  // namespace
