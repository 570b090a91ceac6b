// The support runs: the forward runner's point near the attacked goal and
// its end by count, the supporter's cap behind the front, the free-space
// runner's end when the first active person changes, the partner runner
// drawn back onside, and the turn-back step.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/support.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "teamfixture.h"

namespace {

class SupportTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        BallHolder = 0;
        LastToucherHistory[0] = 5;  // side 0 touched last: the reset sees it in possession too
        mtBall->touchKind = 0;
        for (int i = 1; i <= 22; i++) mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
    }
    static PersonRecord& P(int i) { return mtPersons[i]; }
};

TEST_F(SupportTest, ForwardRunnerNearGoalAimsByVariantButNotFarBeyondTheLine) {
    struct Case {
        uint16_t variant;
        float line, x;
    };
    const Case cases[] = {
        {0, 9500.0f, 10012.0f},  // 10521 capped at 512 beyond the line
        {0, 10400.0f, 10521.0f},
        {2, 9500.0f, 8217.0f},
        {1, 9500.0f, 9241.0f},
        {0, 11000.0f, 10521.0f},
    };
    for (const Case& c : cases) {
        pitch::ballStill(9000.0f, 0.0f);
        TeamLines[1].rearLine2 = c.line;
        PickForBehaviour13 = 9;
        PersonRecord& p = P(9);
        stand(9, 7000.0f, 1000.0f);
        p.behaviour = BEH_13_FORWARD_RUN;
        p.behaviourSub = 2;
        p.plan = c.variant;
        p.aiPlanStep = 0;
        aiBehForwardRun(9);
        EXPECT_FLOAT_EQ(p.targetX, c.x) << c.variant << " " << c.line;
    }
}

TEST_F(SupportTest, ForwardRunnerEndsPastItsCountOrWithoutItsRole) {
    pitch::ballStill(0.0f, 0.0f);
    TeamLines[1].rearLine2 = 3000.0f;
    PersonRecord& p = P(9);
    stand(9, 1000.0f, 1000.0f);
    PickForBehaviour13 = 9;
    p.behaviour = BEH_13_FORWARD_RUN;
    p.behaviourSub = 3;
    p.aiPlanStep = 2;  // r(G, 40) of 0: the count may reach 1
    aiBehForwardRun(9);
    EXPECT_EQ(p.behaviourSub, 4);
    aiBehForwardRun(9);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE) << "step 4 resets";
    EXPECT_EQ(PickForBehaviour13, 0) << "the role is given up";
    p.behaviour = BEH_13_FORWARD_RUN;
    p.behaviourSub = 3;
    p.aiPlanStep = 0;
    PickForBehaviour13 = 7;
    aiBehForwardRun(9);
    EXPECT_EQ(p.behaviourSub, 4);
}

TEST_F(SupportTest, SupporterStaysShortOfTheFrontAndInsideTheWidth) {
    struct Case {
        float px, pz;
        float x, z;
    };
    const Case cases[] = {
        {4000.0f, 0.0f, 1872.0f, 0.0f},     // 128 short of the front at 2000
        {1000.0f, 7000.0f, 1000.0f, 5160.0f},  // z held inside 5160
        {2500.0f, 1000.0f, 1872.0f, 1141.0f},  // at least 3072 from the holder, then capped in x
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        TeamLines[0].foreLine = 2000.0f;
        BallHolder = 5;
        stand(5, 0.0f, 0.0f);
        SupportFour[0] = 7;
        PersonRecord& p = P(7);
        stand(7, c.px, c.pz);
        pitch::refresh();
        p.behaviour = BEH_17_SUPPORT_HOLDER;
        p.behaviourSub = 0;
        aiBehSupportHolder(7);
        EXPECT_EQ(p.behaviour, BEH_17_SUPPORT_HOLDER) << c.px;
        // Directions go through the sine table: a few units off on long lines.
        EXPECT_NEAR(p.targetX, c.x, 64.0f) << c.px << " " << c.pz;
        EXPECT_NEAR(p.targetZ, c.z, 64.0f) << c.px << " " << c.pz;
    }
    // Not one of the four supporters any more: the behaviour ends.
    SupportFour[0] = 0;
    aiBehSupportHolder(7);
    EXPECT_EQ(P(7).behaviour, BEH_8_ATTACK_SHAPE);
}

TEST_F(SupportTest, FreeSpaceRunEndsWhenTheFirstActivePersonChanges) {
    taiSideActivePair[0][0] = 5;
    PickForBehaviour19 = 8;
    PersonRecord& p = P(8);
    stand(8, 0.0f, 2000.0f);
    p.behaviour = BEH_19_FREE_SPACE;
    p.behaviourSub = 0;
    aiBehFreeSpace(8);
    EXPECT_EQ(p.behaviour, BEH_19_FREE_SPACE);
    EXPECT_EQ(p.aiHeldCmd, 5u);
    taiSideActivePair[0][0] = 6;
    aiBehFreeSpace(8);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_EQ(PickForBehaviour19, 0);
}

TEST_F(SupportTest, PartnerRunnerBeyondTheLineIsDrawnBackOnside) {
    TeamLines[1].rearLine2 = 4000.0f;
    TeamLines[0].foreLine = 5000.0f;
    pitch::ballStill(0.0f, -3000.0f);
    PersonRecord& p = P(10);
    stand(10, 5000.0f, 2000.0f);
    p.behaviour = BEH_28_PARTNER_RUN;
    p.behaviourSub = 1;
    aiBehPartnerRun(10);
    EXPECT_EQ(p.behaviour, BEH_28_PARTNER_RUN);
    EXPECT_FLOAT_EQ(p.targetX, 3744.0f);  // 256 onside of the line
    // Out of possession the run ends.
    SideOutOfPossession[p.team & 1] = 1;
    aiBehPartnerRun(10);
    EXPECT_NE(p.behaviour, BEH_28_PARTNER_RUN);
}

TEST_F(SupportTest, TurnBackPointsAroundOnlyBeyondTheLineInModeOne) {
    PersonRecord& p = P(9);
    stand(9, 3000.0f, 0.0f);
    p.moveDir = 0;   // running toward +x
    p.refDir = 0;
    TeamLines[1].rearLine2 = 2000.0f;
    aiPointX = aiPointZ = 7.0f;
    aiTurnBackStep(9, 1);
    // 1024 along the run turned an eighth of a turn toward the way back.
    EXPECT_NEAR(aiPointX, 3724.0f, 2.0f);
    EXPECT_NEAR(std::fabs(aiPointZ), 724.0f, 2.0f);
    TeamLines[1].rearLine2 = 4000.0f;  // onside: mode 1 leaves the point
    aiPointX = aiPointZ = 7.0f;
    aiTurnBackStep(9, 1);
    EXPECT_FLOAT_EQ(aiPointX, 7.0f);
    aiTurnBackStep(9, 0);  // mode 0 always turns
    EXPECT_NEAR(aiPointX, 3724.0f, 2.0f);
    aiPointX = 7.0f;
    aiTurnBackStep(9, 2);
    EXPECT_FLOAT_EQ(aiPointX, 7.0f);
}

TEST_F(SupportTest, WideRunnerKeepsItsPointWithinReachOfTheBallsLane) {
    struct Case {
        float pz, ballZ;
        uint8_t step;
        bool firstNear;
        float z;
    };
    const Case cases[] = {
        {6000.0f, 0.0f, 3, false, 5819.3335f},   // 6681 would be too far from the ball's lane
        {-6000.0f, 0.0f, 2, false, -5819.3335f},
        {3500.0f, 3000.0f, 2, true, 90.3333f},   // toward the first active person: pushed out
        {3500.0f, 3000.0f, 2, false, 2476.0f},   // nobody that way: the step's z
        {1000.0f, -2000.0f, 3, false, 2024.0f},  // 3024 off the ball: kept
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        // The opponents' line at 3000: their keeper alone in play, on it by
        // the far touch line (the line ahead is read off the players).
        TeamLines[1].rearLine2 = 3000.0f;
        for (int i = 13; i <= 22; i++) mtPersons[i].actionState = ACT_255_INACTIVE;
        stand(12, 3000.0f, -9400.0f);
        pitch::ballStill(0.0f, c.ballZ);
        taiSideActivePair[0][0] = c.firstNear ? 5 : 255;
        stand(5, c.firstNear ? 2500.0f : -20000.0f, 2000.0f);  // else out of the keep-apart's reach
        PersonRecord& p = P(9);
        stand(9, -1.0f, c.pz);  // a unit inside his own half: no clear run to widen the step
        pitch::refresh();
        p.behaviour = BEH_34_WIDE_RUN;
        p.behaviourSub = c.step;
        p.fieldZone = 2;
        aiBehWideRun(9);
        EXPECT_NEAR(p.targetZ, c.z, 0.01f) << c.pz << " " << c.ballZ;
        // 2488: 1536 and the 953 by which he stands more than 2048 off the line, from -1.
        EXPECT_FLOAT_EQ(p.targetX, 2488.0f) << c.pz;
    }
}

// Before the run is chosen (step 0, no wide lane taken) the runner heads for
// his attacking shape point, worked out afresh: the point another person's
// step left behind does not move him.
TEST_F(SupportTest, WideRunnerWithoutALaneHeadsForAFreshShapePoint) {
    struct Stale {
        float x, z;
    };
    const Stale stale[] = {{77.0f, 77.0f}, {-9000.0f, -6000.0f}, {11000.0f, 7000.0f}};
    float tx[std::size(stale)], tz[std::size(stale)];
    for (size_t k = 0; k < std::size(stale); k++) {
        SetUp();
        pitch::ballStill(0.0f, 0.0f);
        PersonRecord& p = P(9);
        stand(9, -2000.0f, 3000.0f);
        pitch::refresh();
        p.behaviour = BEH_34_WIDE_RUN;
        p.behaviourSub = 0;
        p.fieldZone = 2;
        mtSetRandomSeed(5);
        aiPointX = stale[k].x;
        aiPointZ = stale[k].z;
        aiBehWideRun(9);
        ASSERT_EQ(p.behaviourSub, 0) << "no lane taken, stale point " << k;
        tx[k] = p.targetX;
        tz[k] = p.targetZ;
        EXPECT_GT(std::hypot(tx[k] - stale[k].x, tz[k] - stale[k].z), 1024.0f) << "stale point " << k;
    }
    for (size_t k = 1; k < std::size(stale); k++) {
        EXPECT_FLOAT_EQ(tx[k], tx[0]) << "stale point " << k;
        EXPECT_FLOAT_EQ(tz[k], tz[0]) << "stale point " << k;
    }
}

TEST_F(SupportTest, WideRunEndsOutOfPossessionWithoutAMove) {
    PersonRecord& p = P(9);
    stand(9, 0.0f, 3000.0f);
    p.targetX = p.targetZ = 77.0f;
    p.behaviour = BEH_34_WIDE_RUN;
    p.behaviourSub = 2;
    SideOutOfPossession[p.team & 1] = 1;
    LastToucherHistory[0] = 14;
    aiBehWideRun(9);
    EXPECT_NE(p.behaviour, BEH_34_WIDE_RUN);
}

}  // namespace
