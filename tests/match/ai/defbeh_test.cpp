// The defending behaviours: when a defender leaves for the chooser, the
// goal guard's point between the ball and the goal, the goal mouth, the
// offside recovery, the long-ball cover and the kick runner followed.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"
#include "match/core/behaviours.h"
#include "match/setpiece/strategybits.h"

#include <algorithm>

#include "match/ai/behaviour.h"
#include "match/ai/defbeh.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/core/ballowner.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "teamfixture.h"

namespace {

class DefBehTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        BallHolder = 0;
        LastToucherHistory[0] = 5;  // side 0 touched last: the reset sees it in possession too
        mtBall->touchKind = 0;
        KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
        for (int i = 1; i <= 22; i++) mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
        for (auto& t : ActiveStrategyCodes) t[0] = t[1] = t[2] = t[3] = 0;
    }
    static PersonRecord& P(int i) { return mtPersons[i]; }
};

TEST_F(DefBehTest, DefenderLeavesUnlessHeldInItsBoxWithTheBallLoose) {
    // Side 1 defends the goal at +13465: its penalty area is x above 9241.
    struct Case {
        float x, z, ballX;
        uint8_t holder, duty, formPos, firstActive;
        bool leave;
    };
    const Case cases[] = {
        {10000.0f, 0.0f, 8000.0f, 0, 0, 5, 0, false},
        {10000.0f, 0.0f, 8000.0f, 0, 1, 20, 15, false},  // the hold-back duty stays whatever else
        {10000.0f, 0.0f, 8000.0f, 0, 0, 5, 15, true},   // the first active person
        {9000.0f, 0.0f, 8000.0f, 0, 0, 5, 0, true},     // outside the area
        {10000.0f, 5200.0f, 8000.0f, 0, 0, 5, 0, true},
        {10000.0f, 0.0f, 8000.0f, 7, 0, 5, 0, true},    // somebody holds the ball
        {10000.0f, 0.0f, 8000.0f, 0, 0, 17, 0, true},   // a forward
        {10000.0f, 0.0f, 4000.0f, 0, 0, 5, 0, true},    // the ball within 4488 of the middle
        {10000.0f, 0.0f, -3000.0f, 0, 0, 5, 0, true},   // the ball in the other half
    };
    for (const Case& c : cases) {
        SideHoldWeight[P(15).team & 1] = 0;
        pitch::ballStill(c.ballX, 0.0f);
        stand(15, c.x, c.z);
        P(15).holdBackDuty = c.duty;
        P(15).formationPos = c.formPos;
        BallHolder = c.holder;
        taiSideActivePair[1][0] = c.firstActive ? c.firstActive : 255;
        EXPECT_EQ(aiDefendLeave(15), c.leave) << c.x << " " << c.z << " " << c.ballX << " " << int(c.formPos);
    }
}

// In his box with the ball loose in his half, a back-line player stays only
// while the ball is deeper than 4488.33 plus 512 per 14 of the hold weight,
// and only up to position code 16.
TEST_F(DefBehTest, DefenderStaysOnlyWhileTheBallIsDeepEnough) {
    struct Case {
        float ballX;
        uint8_t weight, formPos;
        bool leave;
    };
    const Case cases[] = {
        {4480.0f, 0, 5, true},    // within 4488.33 of the middle
        {4500.0f, 0, 5, false},
        {4990.0f, 14, 5, true},   // the weight moves the limit to 5000.33
        {5010.0f, 14, 5, false},
        {5500.0f, 28, 5, true},   // 5512.33
        {8000.0f, 0, 16, false},  // the last code that may stay
        {8000.0f, 0, 17, true},
    };
    for (const Case& c : cases) {
        SideHoldWeight[P(15).team & 1] = c.weight;
        pitch::ballStill(c.ballX, 0.0f);
        stand(15, 10000.0f, 0.0f);
        P(15).holdBackDuty = 0;
        P(15).formationPos = c.formPos;
        BallHolder = 0;
        taiSideActivePair[1][0] = 255;
        EXPECT_EQ(aiDefendLeave(15), c.leave) << c.ballX << " weight " << int(c.weight) << " code " << int(c.formPos);
    }
    SideHoldWeight[P(15).team & 1] = 0;
}

TEST_F(DefBehTest, GoalGuardStandsBetweenBallAndGoalAtLeast1024Out) {
    struct Case {
        float ballX, x;
    };
    const Case cases[] = {
        {0.0f, 4488.0f},      // a third of the way: (13465 - 0) / 3
        {6000.0f, 8488.0f},   // 6000 + 7465 / 3
        {12000.0f, 13024.0f}, // 488 would be too close: 1024
    };
    for (const Case& c : cases) {
        pitch::ballStill(c.ballX, 0.0f);
        PickForBehaviour48 = 16;
        PersonRecord& p = P(16);
        stand(16, 9000.0f, 0.0f);
        p.behaviour = BEH_48_GOAL_GUARD;
        p.behaviourSub = 0;
        aiBehGoalGuard(16);
        EXPECT_EQ(p.behaviour, BEH_48_GOAL_GUARD);
        EXPECT_NEAR(aiPointX, c.x, 2.0f) << c.ballX;
        // The move to the point keeps him 12953 from the centre line in open play.
        EXPECT_NEAR(p.targetX, std::min(c.x, 12953.0f), 2.0f) << c.ballX;
        EXPECT_NEAR(p.targetZ, 0.0f, 2.0f) << c.ballX;
    }
    // Without the role it resets.
    PickForBehaviour48 = 0;
    aiBehGoalGuard(16);
    EXPECT_EQ(P(16).behaviour, BEH_36_DEFEND_SHAPE);
}

TEST_F(DefBehTest, GoalGuardTakesAThreatInTheMiddle) {
    pitch::ballStill(0.0f, 0.0f);
    PickForBehaviour48 = 16;
    stand(4, 6000.0f, 1000.0f);
    P(4).threatLevel = 3;
    P(4).partnerPerson = 0;
    PersonRecord& p = P(16);
    stand(16, 9000.0f, 0.0f);
    p.behaviour = BEH_48_GOAL_GUARD;
    p.behaviourSub = 1;
    aiBehGoalGuard(16);
    EXPECT_EQ(p.behaviourSub, 2);
    EXPECT_EQ(p.plan, 4);
    EXPECT_FLOAT_EQ(p.targetX, 6000.0f);
    EXPECT_FLOAT_EQ(p.targetZ, 1000.0f);
    // The open-space flag keeps the plain guard point.
    p.behaviourSub = 1;
    aiOpenSpace = 1;
    aiBehGoalGuard(16);
    EXPECT_EQ(p.behaviourSub, 1);
    EXPECT_NEAR(p.targetX, 4488.0f, 2.0f);
}

TEST_F(DefBehTest, GoalMouthAndOffsideTrapPoints) {
    PersonRecord& p = P(17);
    stand(17, 2000.0f, 3000.0f);
    p.behaviour = BEH_52_GOAL_MOUTH;
    aiBehGoalMouth(17);
    EXPECT_FLOAT_EQ(aiPointX, 13465.0f);  // side 1 defends +x
    EXPECT_FLOAT_EQ(p.targetX, 12953.0f);  // kept off the goal line in open play
    EXPECT_FLOAT_EQ(p.targetZ, 0.0f);
    // The trap: 768 beyond the opponents' front player, 896 for the line.
    TeamLines[0].foreLine = 3000.0f;
    ActiveStrategyCodes[p.team & 1][2] = 10;
    stand(17, 5000.0f, 1200.0f);
    p.behaviour = BEH_38_OFFSIDE_TRAP;
    p.behaviourSub = 0;
    p.formationPos = 5;
    aiBehOffsideTrap(17);
    EXPECT_FLOAT_EQ(p.targetX, 2232.0f);
    EXPECT_FLOAT_EQ(p.targetZ, 1200.0f);
    p.formationPos = 8;
    aiBehOffsideTrap(17);
    EXPECT_FLOAT_EQ(p.targetX, 2104.0f);
    // Without strategy code 10 the trap ends.
    ActiveStrategyCodes[p.team & 1][2] = 0;
    aiBehOffsideTrap(17);
    EXPECT_NE(p.behaviour, BEH_38_OFFSIDE_TRAP);
}

// Stepping up to the trap from afar, a defender facing up the pitch (toward
// the goal his side attacks) takes the marking stance; the facing is read by
// his side: side 1 faces up at 32768, side 0 at 0.
TEST_F(DefBehTest, OffsideTrapStanceFacingUpThePitchBySide) {
    struct Case {
        const char* name;
        int person;
        float x;
        uint16_t facing;
        uint8_t stanceBefore, stanceAfter;
    };
    const Case cases[] = {
        {"side 1 facing -x", 17, 5000.0f, 32768, 0, 4},
        {"side 1 facing +x", 17, 5000.0f, 0, 0, 0},
        {"side 1 8191 off -x", 17, 5000.0f, 32768 + 8191, 0, 4},
        {"side 1 8192 off -x", 17, 5000.0f, 32768 - 8192, 0, 0},
        {"side 1 within 1280 of his point", 17, 3400.0f, 32768, 0, 0},
        {"side 1 a higher stance kept", 17, 5000.0f, 32768, 5, 5},
        {"side 0 facing +x", 6, -5000.0f, 0, 0, 4},
        {"side 0 facing -x", 6, -5000.0f, 32768, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        TeamLines[0].foreLine = 3000.0f;
        TeamLines[1].foreLine = -3000.0f;
        PersonRecord& p = P(c.person);
        ActiveStrategyCodes[p.team & 1][2] = 10;
        stand(c.person, c.x, 1200.0f);
        p.behaviour = BEH_38_OFFSIDE_TRAP;
        p.behaviourSub = 0;
        p.formationPos = 5;
        p.facing = c.facing;
        p.aiStanceLevel = c.stanceBefore;
        p.aiNoMove = 1;  // no pace step after it: the trap's own stance shows
        aiBehOffsideTrap(c.person);
        EXPECT_FLOAT_EQ(p.targetX, c.person == 17 ? 2232.0f : -2232.0f) << c.name;
        EXPECT_EQ(p.aiStanceLevel, c.stanceAfter) << c.name;
    }
}

// The second line-hold group takes its point 1024 ahead of its side's hold
// line, ahead read by the side's attack direction; the first group keeps the
// line mark's point instead.
TEST_F(DefBehTest, SecondLineHoldStandsAheadOfTheHoldLineBySide) {
    struct Case {
        const char* name;
        int person;
        uint8_t behaviour;
        int16_t hold;
        bool pulled;
        float x;
    };
    const Case cases[] = {
        {"side 1, second group", 15, BEH_44_LINE_HOLD_SECOND, 3000, true, 1976.0f},
        {"side 0, second group", 4, BEH_44_LINE_HOLD_SECOND, -3000, true, -1976.0f},
        {"side 1, first group", 15, BEH_43_LINE_HOLD, 3000, false, 1976.0f},
        {"side 0, first group", 4, BEH_43_LINE_HOLD, -3000, false, -1976.0f},
    };
    const int16_t kept[2] = {SideHoldLineX[0], SideHoldLineX[1]};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = P(c.person);
        stand(c.person, c.hold > 0 ? 6000.0f : -6000.0f, 800.0f);
        pitch::ballStill(c.hold > 0 ? 4000.0f : -4000.0f, 0.0f);
        p.holdBackDuty = 1;  // held in the line whatever the ball does
        LastToucherHistory[0] = c.person == 4 ? 15 : 5;  // the other side touched last: he defends
        p.behaviour = c.behaviour;
        p.behaviourSub = 1;
        SideHoldLineX[p.side & 1] = c.hold;
        aiBehLineHold(c.person);
        if (c.pulled)
            EXPECT_FLOAT_EQ(aiPointX, c.x) << c.name;
        else
            EXPECT_NE(aiPointX, c.x) << c.name;
    }
    SideHoldLineX[0] = kept[0];
    SideHoldLineX[1] = kept[1];
}

TEST_F(DefBehTest, LongBallCoverWaitsGoalSideOfTheOpponentsChaser) {
    taiSideActivePair[0][0] = 6;
    stand(6, 2000.0f, 1500.0f);
    PickForBehaviour45 = 18;
    PersonRecord& p = P(18);
    stand(18, 5000.0f, -2000.0f);
    p.behaviour = BEH_45_LONG_BALL_COVER;
    pitch::ballStill(0.0f, 1000.0f);
    mtBall->touchKind = 2;
    aiBehLongBallCover(18);
    // x 2560 goal-side of the chaser; z halfway between ball and own z, a tenth in.
    EXPECT_FLOAT_EQ(p.targetX, 4560.0f);
    EXPECT_FLOAT_EQ(p.targetZ, -450.0f);
    // Toward its landing point when one is known.
    KickLandingPoint[0] = 8000;
    KickLandingPoint[1] = 3000;
    aiBehLongBallCover(18);
    EXPECT_FLOAT_EQ(p.targetX, 9900.5f);  // 10560 beyond 9241: halfway back to it
    EXPECT_FLOAT_EQ(p.targetZ, 400.0f);   // 500 then two tenths in
}

TEST_F(DefBehTest, KickRunnerIsAnActiveOpponentInTheKickRunUp) {
    taiSideActivePair[0][0] = 6;
    taiSideActivePair[0][1] = 7;
    P(6).actionState = ACT_5_KICK;
    P(6).actionStep = 12;
    P(7).actionState = ACT_5_KICK;
    P(7).actionStep = 130;
    P(7).partnerPerson = 0;
    EXPECT_EQ(aiKickRunner(15), 7);
    P(7).partnerPerson = 3;
    EXPECT_EQ(aiKickRunner(15), 0);
    P(7).partnerPerson = 0;
    P(7).actionStep = 131;
    EXPECT_EQ(aiKickRunner(15), 0);
    // The follower stays 2048 goal-side of the runner.
    P(7).actionStep = 129;
    stand(7, 1000.0f, 800.0f);
    P(15).behaviour = BEH_50_FOLLOW_RUNNER;
    aiBehFollowRunner(15);
    EXPECT_EQ(P(15).plan, 7);
    EXPECT_FLOAT_EQ(P(15).targetX, 3048.0f);
    EXPECT_FLOAT_EQ(P(15).targetZ, 800.0f);
}

}  // namespace
