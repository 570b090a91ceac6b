// The diving strike: the start gates, the strike at motion frame 10 (a low
// ball lifted to the foot first), none in the kick state's dive, and the
// landing that goes to ground three times in four.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/angles.h"

#include "match/actions/aerial/divingstrike.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/framepoint.h"
#include "match/teamai/strikecalls.h"
#include "support/meetanswer.h"
#include "support/fallpersons.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x
constexpr int kOpp = 14;

class DivingStrike : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        // The strike's aim error and lift are drawn: every case from the same
        // stream, not from whatever an earlier test left in it.
        mtRandomReset();
        mtFrameRateFactor = 256.0f;
        motion(905, 40, 20);
        motion(458, 40, 20);
        motion(923, 40, 20);
        taiStrikeInterimReset();
        c9MeetAnswer(1);
    }
    // Running at goal along +x, the ball hanging 500 ahead.
    PersonRecord& scene() {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 5000);
        p.topSpeed = 6400;
        p.actionState = ACT_1_RUN;
        // The keeper off the goal mouth's lanes: the aim takes the target
        // nearest the facing.
        place(12, 13300.0f, 2500.0f, 32768, 32768, 0);
        place(kOpp, 0.0f, 7000.0f, 0, 0, 0);
        taiSideActivePair[1][0] = kOpp;
        geometry();
        p.oppGoalDist2 = 4000000;
        // Above 96, and near enough the contact point (28 up) for the clamped take-off to reach.
        const float y = -110.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 10500.0f;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = 0.0f;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->speed = 0x2000;
        mtBall->dir = 32768;
        return p;
    }
};

TEST_F(DivingStrike, StartGates) {
    struct Case {
        const char* name;
        uint16_t facing;
        float ballY;  // 0: as laid
        int32_t ballSpeed;
        uint32_t goalDist2;
        int contested;
        bool starts;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0x2000, 4000000, 0, true},
        {"facing 47/256 off the run", 47 * 256, 0, 0x2000, 4000000, 0, true},
        {"facing 48/256 off it", 48 * 256, 0, 0x2000, 4000000, 0, false},
        {"ball 96 up", 0, -96.0f, 0x2000, 4000000, 0, false},
        {"far out, the ball at 0x2000", 0, 0, 0x2000, 16777216, 0, true},
        {"far out, a slower ball", 0, 0, 0x1FFF, 16777216, 0, false},
        {"beyond 4096 of the goal, the keeper far", 0, 0, 0x2000, 16777217, 0, false},
        {"contested", 0, 0, 0x2000, 4000000, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene();
        p.facing = c.facing;
        if (c.ballY != 0.0f)
            for (float& y : mtBall->predY) y = c.ballY;
        mtBall->speed = c.ballSpeed;
        p.oppGoalDist2 = c.goalDist2;
        taiStrikeInterim.ballContested = c.contested;
        EXPECT_EQ(st41TryStart(kP), c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 41 : 1) << c.name;
        if (c.starts) {
            EXPECT_EQ(ctrl[kP].motionId, 905) << c.name;
            EXPECT_EQ(p.jumpPhase, 0) << c.name;
            EXPECT_EQ(p.touchMode, 0) << c.name;
            EXPECT_EQ(p.kickPower, 0) << c.name;
            EXPECT_GE(p.velY, -4.0f) << c.name;  // the take-off clamp
            EXPECT_LE(p.velY, 16.0f) << c.name;
        }
    }
}

TEST_F(DivingStrike, FacingAgainstTheRun) {
    // Facing and run each 24/256 off the ball's line: the other tests pass,
    // the 48 between the two refuses (47 starts).
    for (int off : {23, 24}) {
        SetUp();
        PersonRecord& p = scene();
        p.facing = uint16_t(off * 256);
        p.moveDir = uint16_t(65536 - 24 * 256);
        EXPECT_EQ(st41TryStart(kP), off == 23 ? 1 : 0) << off;
    }
}

TEST_F(DivingStrike, TheKickStateDivesAtItsOwnStep) {
    PersonRecord& p = scene();
    p.actionState = ACT_4_SHOT;
    p.actionStep = 2;
    ASSERT_EQ(st41TryStart(kP), 1);
    EXPECT_EQ(p.actionState, ACT_4_SHOT);
    EXPECT_EQ(p.actionStep, 39);
}

class DiveStrike : public DivingStrike {
protected:
    PersonRecord& flying(uint8_t state, float ballY, float dz = 0.0f) {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 0);
        p.actionState = state;
        p.actionStep = state == 41 ? 0 : 39;
        p.jumpPhase = 0;
        p.kickDir = 0;
        p.wantDir = 0;
        p.velY = 0.0f;
        play(kP, 905, 10.0f);
        mtMotionContactPoint(&p, 905, 10, 0, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = ballY;
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2] + dz;
        mtBall->predVertSpeed[0] = 0;
        mtBall->speed = 3000;
        mtBall->dir = 32768;
        mtBall->state = 1;
        return p;
    }
};

TEST_F(DiveStrike, StrikesAtFrameTenOnContact) {
    mtMotionContactPoint(&mtPersons[kP], 905, 10, 0, 0);
    const float contactY = BodyPoint[1];
    struct Case {
        const char* name;
        uint8_t state;
        float ballY, dz;
        bool struck;
    };
    const Case cases[] = {
        {"at the foot", 41, contactY, 0, true},
        {"47 above the foot", 41, contactY - 47.0f, 0, true},
        {"48 above it", 41, contactY - 48.0f, 0, false},
        {"159 below it", 41, contactY + 159.0f, 0, true},
        {"160 below it", 41, contactY + 160.0f, 0, false},
        {"out of reach", 41, contactY, 200, false},
        {"the kick state's dive", 4, contactY, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        flying(c.state, c.ballY, c.dz);
        st41DivingStrike(kP);
        EXPECT_EQ(mtBall->touchKind == 4, c.struck) << c.name;
        if (c.struck) {
            // (1280 - 0) x 16 plus up to 1023, less 94 a lift unit of at most 80
            EXPECT_GE(mtBall->speed, 20480 - 80 * 94) << c.name;
            EXPECT_LT(mtBall->speed, 21504) << c.name;
            // the aim (the reverse of the facing for the overhead) with the shot's random error
            EXPECT_LT(mtAngleDiff(mtBall->dir, 0), 4096u) << c.name;
        } else {
            EXPECT_EQ(mtBall->speed, 3000) << c.name;
        }
    }
}

TEST_F(DiveStrike, ALowBallIsLiftedToTheFoot) {
    mtMotionContactPoint(&mtPersons[kP], 905, 10, 0, 0);
    ASSERT_GT(BodyPoint[1], -150.0f);  // the window reaches a ball 30 up
    flying(41, -30.0f);
    st41DivingStrike(kP);
    ASSERT_EQ(mtBall->touchKind, 4);
    EXPECT_FLOAT_EQ(mtBall->pos[1], -40.0f);
}

TEST_F(DiveStrike, GoesToGroundThreeTimesInFour) {
    for (bool ground : {true, false}) {
        SetUp();
        PersonRecord& p = flying(41, -1000.0f);
        p.jumpPhase = 2;
        ctrl[kP].frame = 22.0f;
        const uint32_t seed = seedForDraws({ground ? drawNot0(4) : drawIs(4, 0)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        st41DivingStrike(kP);
        EXPECT_EQ(p.actionState == ACT_16_KNOCKED_DOWN, ground) << ground;
        if (ground) {
            EXPECT_EQ(p.actionStep, 16);
            EXPECT_EQ(ctrl[kP].motionId, 923);
        }
    }
}

}  // namespace
