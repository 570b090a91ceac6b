// The mark point a defender takes against its target: goal-side by its gap,
// the active attacker's marker a fifth of the way to goal, the depth limit
// by the ball, the pull to the defensive line, and the restart gap.
#include <gtest/gtest.h>

#include "match/ai/markpos.h"
#include "match/camera/pending_pace.h"
#include "match/core/situation.h"
#include "teamfixture.h"

namespace {

// Side 0 (persons 1..11) attacks toward +x; side 1 defends the goal at x 13465.
class MarkPosTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        SideHoldLineX[0] = SideHoldLineX[1] = 0;
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        for (int i = 1; i <= 22; i++) mtPersons[i].threatLevel = 0;
    }
};

TEST_F(MarkPosTest, ActiveAttackersMarkerStandsAFifthOfTheWayToItsGoal) {
    pitch::ballStill(11000.0f, 0.0f);
    taiSideActivePair[0][0] = 5;
    stand(5, 6000.0f, 1000.0f);
    stand(15, 7000.0f, 1000.0f);
    aiMarkPosition(5, 15, 768, 0);
    EXPECT_NEAR(MarkPointX, 0.8f * 6000.0f + 0.2f * 13465.0f, 0.5f);
    EXPECT_FLOAT_EQ(MarkPointZ, 1000.0f);
}

TEST_F(MarkPosTest, RatedTargetIsMarkedGoalSideByTheGapAtARestart) {
    mtSetSeqState(1, SIT_FREE_KICK);
    pitch::ballStill(11000.0f, 0.0f);  // the depth limit out of the way
    struct Case {
        float ax;
        int gap;
    };
    for (const Case& c : {Case{5000.0f, 768}, Case{5000.0f, 1536}, Case{-2000.0f, 768}}) {
        stand(5, c.ax, 800.0f);
        mtPersons[5].threatLevel = 3;
        stand(15, c.ax + 1000.0f, 800.0f);
        mtPersons[15].facing = 32768;  // toward the target
        aiMarkPosition(5, 15, c.gap, 0);
        EXPECT_FLOAT_EQ(MarkPointX, c.ax + float(c.gap)) << c.ax << " gap " << c.gap;
        // Z leans from the target's z toward the ball on the middle of the pitch.
        EXPECT_LT(MarkPointZ, 800.0f);
        EXPECT_GT(MarkPointZ, 400.0f);
    }
}

TEST_F(MarkPosTest, NoMarkPointIsDeeperThanHalfwayFromTheBallToTheDeepLimit) {
    struct Case {
        float bx, ax;
        float deepest;  // side-1 x the point may not pass
    };
    const Case cases[] = {
        {11000.0f, 12000.0f, 11528.5f},
        {0.0f, 9000.0f, 6028.5f},
        {12500.0f, 13000.0f, 12057.0f},
    };
    for (const Case& c : cases) {
        pitch::ballStill(c.bx, 0.0f);
        for (int threat : {0, 3}) {
            stand(5, c.ax, 500.0f);
            mtPersons[5].threatLevel = uint8_t(threat);
            stand(15, c.ax, 800.0f);
            mtPersons[15].fieldZone = 5;  // no pull to the line
            aiMarkPosition(5, 15, 768, 0);
            EXPECT_LE(MarkPointX, c.deepest + 0.01f) << c.bx << " threat " << threat;
            EXPECT_GE(MarkPointX, c.deepest - 0.01f) << "the deep target holds the point at the limit";
        }
    }
}

TEST_F(MarkPosTest, LinePullGrowsByATenthTowardItsWeight) {
    struct Case {
        float markX;
        int threat, formPos, zone;
        int pull;  // linePull after one step from 0
    };
    // The line L is 0 (hold line and offside line both 0).
    const Case cases[] = {
        {0.0f, 3, 12, 0, 10},     // weight 114 capped at 100
        {3072.0f, 3, 12, 0, 5},   // at the far end of the ramp: 50
        {6000.0f, 3, 12, 0, 5},   // beyond it: 50
        {0.0f, 0, 12, 0, 0},      // unrated target of a midfielder: no pull
        {0.0f, 0, 9, 0, 10},      // a back pulls for any target
        {0.0f, 3, 12, 4, 5},      // zone 4 halves
        {0.0f, 3, 12, 5, 0},      // zone 5 none
    };
    for (const Case& c : cases) {
        mtPersons[5].threatLevel = uint8_t(c.threat);
        PersonRecord& d = mtPersons[15];
        d.formationPos = uint8_t(c.formPos);
        d.fieldZone = uint8_t(c.zone);
        d.linePull = 0;
        MarkPointX = c.markX;
        aiLinePull(5, 15);
        EXPECT_EQ(d.linePull, c.pull) << c.markX << " " << c.threat << " " << c.formPos << " " << c.zone;
        EXPECT_NEAR(MarkPointX, c.markX * (1.0f - float(c.pull) / 100.0f), 0.01f);
    }
}

TEST_F(MarkPosTest, RestartGapBySituationAndBox) {
    struct Case {
        int situation;
        float px, bx;
        bool inBox;
        int gap;
    };
    const Case cases[] = {
        {SIT_OPEN_PLAY, 0.0f, 0.0f, false, 768},
        {SIT_CORNER, 4000.0f, 2000.0f, false, 896},          // goal-side of the ball for side 1
        {SIT_CORNER, 2000.0f, 4000.0f, false, 896 + 1000},   // ahead of it: + half the x gap
        {SIT_FREE_KICK, 4000.0f, 2000.0f, false, 896},       // (448 - 0) x 2 at style 0
        {SIT_FREE_KICK, 1000.0f, 4000.0f, false, 896 + 1500},
        {SIT_OPEN_PLAY, 12000.0f, 0.0f, true, (768 + 128) / 2},
    };
    for (const Case& c : cases) {
        mtSetSeqState(1, uint8_t(c.situation));
        pitch::ballStill(c.bx, 0.0f);
        stand(15, c.px, c.inBox ? 0.0f : 7000.0f);
        EXPECT_EQ(aiRestartMarkGap(15), c.gap) << c.situation << " " << c.px;
    }
}

TEST_F(MarkPosTest, UpdateSmoothsTheGapAndSkipsAnInactiveTarget) {
    mtSetSeqState(1, SIT_FREE_KICK);
    stand(5, 3000.0f, 0.0f);
    mtPersons[5].threatLevel = 3;
    stand(15, 4000.0f, 7000.0f);
    mtPersons[15].markGap = 0;
    aiUpdateMarkPoint(15, 5);
    EXPECT_EQ(mtPersons[15].markGap, 896 / 2);
    EXPECT_FLOAT_EQ(MarkPointX, 3000.0f + 448.0f);
}

}  // namespace
