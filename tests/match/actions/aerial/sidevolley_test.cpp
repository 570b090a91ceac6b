// The height-matched strike (30) and the jumping side volley (31): the
// pickers' tie rule, the strike at frame 16 on contact, the low branch that
// drives the ball down, the volley that is not played at a ball too high, and
// the landing on the feet or on the ground.
#include <gtest/gtest.h>

#include "match/actions/aerial/sidevolley.h"
#include "match/actions/common/meetaim.h"
#include "match/core/actionstates.h"
#include "match/core/seqstate.h"
#include "match/core/framepoint.h"
#include "match/core/situation.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;

class SideVolley : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {262, 271, 272, 273, 902, 903, 904, 906, 907}) motion(m, 60, 20);
    }
    // In the state at step s with motion m at frame 16, the ball off the
    // contact point by dy (down) and dz.
    PersonRecord& striking(uint8_t state, uint16_t step, int m, float dy, float dz = 0.0f) {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 0);
        p.actionState = state;
        p.actionStep = step;
        p.kickDir = p.wantDir = 0;
        p.turnRate = 0;
        p.velY = 0.0f;
        p.strikePowerRange = 20000;
        geometry();
        p.oppGoalDist2 = 4000000;
        play(kP, m, 16.0f);
        mtMotionContactPoint(&p, m, 16, 0, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1] + dy;
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2] + dz;
        mtBall->speed = 3000;
        mtBall->dir = 16384;
        mtBall->state = 1;
        BallHolder = kP;
        return p;
    }
};

TEST_F(SideVolley, PickersTakeTheFirstOnTies) {
    // Every candidate's contact point lies at one height here: the first wins.
    PersonRecord& p = mtPersons[kP];
    p.oppGoalDist2 = 4000000;
    EXPECT_EQ(actPickAerialByHeight(kP, -200.0f), 902);
    EXPECT_EQ(actPickVolleyByHeight(kP, -200.0f), 272);
    p.oppGoalDist2 = 16777217;
    EXPECT_EQ(actPickAerialByHeight(kP, -200.0f), 902);
}

TEST_F(SideVolley, HeightMatchedStrikeAtFrameSixteen) {
    struct Case {
        const char* name;
        float dy, dz;
        bool struck;
        int32_t speedLo, speedHi;
        float vertLo, vertHi;
    };
    // Power 20000 x 264 / 256 = 20625; the low branch adds 1024 and drives
    // the ball down (lift -30..-23).
    const Case cases[] = {
        {"21 below the foot: low", 21.0f, 0, true, 20625 + 1024, 20625 + 2048, 23 * 188.0f, 30 * 188.0f},
        {"out of reach", 0, 300.0f, false, 3000, 3001, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = striking(30, 0, 902, c.dy, c.dz);
        st30Strike(kP);
        EXPECT_EQ(p.actionStep, 1) << c.name;
        EXPECT_EQ(p.touchMode, 3) << c.name;
        EXPECT_EQ(p.stateTimer, 8) << c.name;
        EXPECT_EQ(mtBall->touchKind == 4, c.struck) << c.name;
        EXPECT_GE(mtBall->speed, c.speedLo - 2048) << c.name;  // less the weaker-foot bonus at most
        EXPECT_LT(mtBall->speed, c.speedHi) << c.name;
        if (c.struck) {
            EXPECT_GE(mtBall->vertSpeed, c.vertLo - 8 * 188.0f) << c.name;
            EXPECT_LE(mtBall->vertSpeed, c.vertHi) << c.name;
        } else {
            EXPECT_EQ(BallHolder, 0) << c.name;
        }
    }
    // Before frame 16 nothing happens.
    SetUp();
    PersonRecord& p = striking(30, 0, 902, 0);
    ctrl[kP].frame = 15.0f;
    st30Strike(kP);
    EXPECT_EQ(p.actionStep, 0);
    EXPECT_EQ(mtBall->speed, 3000);
}

TEST_F(SideVolley, VolleyNotPlayedAtABallTooHigh) {
    for (float dy : {-48.0f, -49.0f}) {  // 48 above the foot is still met
        SetUp();
        PersonRecord& p = striking(31, 1, 272, dy);
        st31Volley(kP);
        EXPECT_EQ(mtBall->touchKind == 4, dy == -48.0f) << dy;
        EXPECT_EQ(p.actionStep, 2) << dy;  // landing either way
    }
}

// The side volley from 8000 out rises by the strike's lift bias (8000 / 64
// = 125 eighths: 15 lift units, doubled by the volley's kick) over the same
// volley 2000 out, which has none; every draw is the same. The seed leaves
// the near volley's lift 15 or more under the cap of 40.
TEST_F(SideVolley, VolleyFromFarOutRisesByTheLiftBias) {
    float vert[2];
    int draws[2];
    const uint32_t distSq[2] = {4000000, 64000000};
    for (int i = 0; i < 2; i++) {
        SetUp();
        PersonRecord& p = striking(31, 1, 272, 8.0f);  // 8 under the foot: no low-branch draw
        p.oppGoalDist2 = distSq[i];
        mtSetRandomSeed(0x5EED0032u);
        st31Volley(kP);
        ASSERT_EQ(mtBall->touchKind, 4) << distSq[i];
        vert[i] = mtBall->vertSpeed;
        draws[i] = drawsSince(0x5EED0032u);
    }
    ASSERT_GE(vert[0], -2.0f * 25.0f * 188.0f);  // room under the cap
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_FLOAT_EQ(vert[1] - vert[0], -2.0f * 15.0f * 188.0f);
}

}  // namespace

namespace {

TEST_F(SideVolley, LandingStandsOnlyInOpenPlayInsideTheGoalLines) {
    // The volley's motion ends: he lands on his feet (678, step 64) only in
    // open play and within 13529 of the centre line; otherwise he goes down
    // (681, step 65). Both land in action state 17.
    motion(678, 40, 20);
    motion(681, 40, 20);
    struct Case {
        const char* name;
        uint8_t situation;
        float x;
        int motion;
        uint16_t step;
    } const kCases[] = {
        {"open play", 1, 10000.0f, 678, 64},
        {"open play, the other half", 1, -13528.0f, 678, 64},
        {"open play, on the goal line", 1, 13529.0f, 681, 65},
        {"open play, past the other goal line", 1, -13600.0f, 681, 65},
        {"a stoppage", 2, 10000.0f, 681, 65},
        {"a corner", 7, 10000.0f, 681, 65},
    };
    for (const Case& c : kCases) {
        SetUp();
        PersonRecord& p = striking(31, 2, 272, 0.0f);
        p.pos[0] = c.x;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        ctrl[kP].playCount = MOTION_ENDED;
        st31Volley(kP);
        EXPECT_EQ(ctrl[kP].motionId, uint32_t(c.motion)) << c.name;
        EXPECT_EQ(p.actionState, ACT_17_DOWN_GET_UP) << c.name;
        EXPECT_EQ(p.actionStep, c.step) << c.name;
    }
}

TEST_F(SideVolley, LandingInTheGoalkeepingMotionsNeverStands) {
    for (int m : {587, 588, 594, 595}) {
        SetUp();
        motion(m, 40, 20);
        place(kP, 0.0f, 0.0f, 0, 0, 0);
        play(kP, m, 0.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        EXPECT_EQ(actLandingIsStanding(kP), m < 588 || m > 594) << m;
    }
}

}  // namespace
