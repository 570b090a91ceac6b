// The mark point a defender takes against its target: goal-side by its gap,
// the active attacker's marker a fifth of the way to goal, the depth limit
// by the ball, the pull to the defensive line, and the restart gap.
#include <gtest/gtest.h>

#include "match/ai/markpos.h"
#include "match/ai/marking.h"
#include "match/ai/teamtasks.h"
#include "match/core/openplay.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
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
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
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

// A target running at the marker's goal with pace over him is marked deeper
// by a tenth of the top speeds' difference per unit of his x velocity; a
// slower target, or one running the other way, only by the gap.
TEST_F(MarkPosTest, AFasterTargetRunningAtTheGoalIsMarkedDeeperByHisPace) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    pitch::ballStill(11000.0f, 0.0f);  // the depth limit out of the way
    struct Case {
        const char* what;
        int32_t targetTop, markerTop;
        float velX;
        float deeper;
    };
    const Case cases[] = {
        {"60 faster, running at the goal", 6600, 6000, 20.0f, 1200.0f},
        {"a tenth rounds down", 6609, 6600, 20.0f, 0.0f},
        {"slower", 6000, 6600, 20.0f, 0.0f},
        {"faster, running away from the goal", 6600, 6000, -20.0f, 0.0f},
        {"faster, standing", 6600, 6000, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        stand(5, 5000.0f, 800.0f);
        mtPersons[5].threatLevel = 3;
        mtPersons[5].topSpeed = c.targetTop;
        mtPersons[5].vel[0] = c.velX;
        mtPersons[5].vel[1] = 0.0f;
        stand(15, 6000.0f, 800.0f);
        mtPersons[15].facing = 32768;
        mtPersons[15].topSpeed = c.markerTop;
        aiMarkPosition(5, 15, 768, 0);
        EXPECT_NEAR(MarkPointX, 5000.0f + 768.0f + c.deeper, 0.5f) << c.what;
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
    TeamLines[1].rearLine2 = 13000.0f;  // the defending line deeper than every target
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

// The marker of an unrated attacker keeps 256 goal-side of him wherever he
// stands up the pitch, but drops no more than 256 behind its own side's
// offside line to follow him, unless space opens behind it or a kick is on.
TEST_F(MarkPosTest, UnratedTargetsMarkerFollowsHimButNotFarBehindItsOwnLine) {
    pitch::ballStill(11000.0f, 0.0f);  // the depth limit out of the way
    TeamLines[1].rearLine2 = 8000.0f;          // the defending side's line
    struct Case {
        float ax;
        bool openSpace, kick;
        float x;
    };
    const Case cases[] = {
        {2000.0f, false, false, 2256.0f},   // far ahead of the line: with him
        {7600.0f, false, false, 7856.0f},   // just ahead of it
        {8000.0f, false, false, 8256.0f},   // on it: 256 behind it at the most
        {9500.0f, false, false, 8256.0f},   // behind it: held 256 behind the line
        {9500.0f, true, false, 9756.0f},    // open space behind: with him
        {9500.0f, false, true, 10268.0f},   // a kick on: 768 goal-side of him
    };
    for (const Case& c : cases) {
        stand(5, c.ax, 500.0f);
        stand(15, c.ax + 500.0f, 800.0f);
        mtPersons[15].formationPos = 12;  // a midfielder: no pull to the line
        mtPersons[15].linePull = 0;
        aiOpenSpace = c.openSpace ? 1 : 0;
        mtTeamKickFlag[mtPersons[5].team & 1] = c.kick ? 1 : 0;
        aiMarkPosition(5, 15, 768, 0);
        EXPECT_NEAR(MarkPointX, c.x, 0.5f) << c.ax << " open " << c.openSpace << " kick " << c.kick;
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
        {SIT_1_OPEN_PLAY, 0.0f, 0.0f, false, 768},
        {SIT_4_CORNER, 4000.0f, 2000.0f, false, 896},          // goal-side of the ball for side 1
        {SIT_4_CORNER, 2000.0f, 4000.0f, false, 896 + 1000},   // ahead of it: + half the x gap
        {SIT_2_FREE_KICK, 4000.0f, 2000.0f, false, 896},       // (448 - 0) x 2 at style 0
        {SIT_2_FREE_KICK, 1000.0f, 4000.0f, false, 896 + 1500},
        {SIT_1_OPEN_PLAY, 12000.0f, 0.0f, true, (768 + 128) / 2},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        pitch::ballStill(c.bx, 0.0f);
        stand(15, c.px, c.inBox ? 0.0f : 7000.0f);
        EXPECT_EQ(aiRestartMarkGap(15), c.gap) << c.situation << " " << c.px;
    }
}

TEST_F(MarkPosTest, UpdateSmoothsTheGapAndSkipsAnInactiveTarget) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    stand(5, 3000.0f, 0.0f);
    mtPersons[5].threatLevel = 3;
    stand(15, 4000.0f, 7000.0f);
    mtPersons[15].markGap = 0;
    aiUpdateMarkPoint(15, 5);
    EXPECT_EQ(mtPersons[15].markGap, 896 / 2);
    EXPECT_FLOAT_EQ(MarkPointX, 3000.0f + 448.0f);
}

// The restart marks: side 1 marks the rated attackers of side 0 at a
// restart; persons 21 and 22 (formation codes 10 and 11) stand by them.
class RestartMarkingTest : public MarkPosTest {
protected:
    void SetUp() override {
        MarkPosTest::SetUp();
        SetPieceKicker = SetPiecePartner = 255;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].markTarget = mtPersons[i].markedBy = 0;
            mtPersons[i].markLevel = 0;
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        pitch::ballStill(4000.0f, 0.0f);
    }
    void attacker(int i, float x, float z, uint8_t threat) {
        stand(i, x, z);
        mtPersons[i].threatLevel = threat;
    }
};

TEST_F(RestartMarkingTest, DisabledItLeavesEveryMarkAlone) {
    attacker(9, 8000.0f, 1000.0f, 3);
    stand(21, 8600.0f, 1000.0f);
    mtPersons[22].markTarget = 7;  // rated 0: a run would clear it
    mtPersons[22].aiPauseTimer = 1;
    refresh();
    aiRestartMarking(0);
    EXPECT_EQ(mtPersons[21].markTarget, 0);
    EXPECT_EQ(mtPersons[22].markTarget, 7);
    EXPECT_EQ(mtPersons[22].aiPauseTimer, 1);
    aiRestartMarking(1);
    EXPECT_EQ(mtPersons[21].markTarget, 9);
    EXPECT_EQ(mtPersons[21].markMode, 0);
    EXPECT_EQ(mtPersons[22].markTarget, 0);
    EXPECT_EQ(mtPersons[22].aiPauseTimer, 0);
}

TEST_F(RestartMarkingTest, FreeKickMarksOnlyRatedAttackersAheadOfTheSpot) {
    attacker(9, 8000.0f, 1000.0f, 3);
    attacker(10, 7000.0f, -3000.0f, 3);
    attacker(8, 3000.0f, 0.0f, 3);    // behind the free kick's spot
    attacker(7, 9000.0f, 3000.0f, 2);  // not rated 3
    stand(21, 8600.0f, 1000.0f);
    stand(22, 7600.0f, -3000.0f);
    stand(20, 3600.0f, 0.0f);  // nearest to person 8
    refresh();
    aiRestartMarking(1);
    EXPECT_EQ(mtPersons[21].markTarget, 9);
    EXPECT_EQ(mtPersons[22].markTarget, 10);
    for (int d = 13; d <= 20; d++) EXPECT_NE(mtPersons[d].markTarget, 8) << d;
    for (int d = 13; d <= 22; d++) EXPECT_NE(mtPersons[d].markTarget, 7) << d;
    // Far from halfway the attackers must be deep in the attacked half instead.
    for (int d = 13; d <= 22; d++) mtPersons[d].markTarget = 0;
    pitch::ballStill(9500.0f, 0.0f);
    attacker(9, 9300.0f, 1000.0f, 3);  // behind the ball, beyond 9241
    attacker(10, 9200.0f, -3000.0f, 3);
    stand(21, 9900.0f, 1000.0f);
    stand(22, 9800.0f, -3000.0f);
    refresh();
    aiRestartMarking(1);
    EXPECT_EQ(mtPersons[21].markTarget, 9);
    for (int d = 13; d <= 22; d++) EXPECT_NE(mtPersons[d].markTarget, 10) << d;
}

TEST_F(RestartMarkingTest, AKeptMarkSurvivesOnlyForAnAttackerStillRatedThree) {
    attacker(9, 8000.0f, 1000.0f, 3);
    attacker(10, 7000.0f, -3000.0f, 3);
    mtPersons[9].markedBy = 22;  // nobody listed is unmarked
    mtPersons[10].markedBy = 21;
    // Each stands by the other's target, but keeps the mark it had.
    stand(21, 7600.0f, -3000.0f);
    stand(22, 8600.0f, 1000.0f);
    mtPersons[21].markTarget = 9;
    mtPersons[22].markTarget = 10;
    refresh();
    aiRestartMarking(1);
    EXPECT_EQ(mtPersons[21].markTarget, 9);
    EXPECT_EQ(mtPersons[22].markTarget, 10);
    // Once its target is no longer rated 3 the mark goes and the costs decide.
    mtPersons[10].threatLevel = 2;
    mtPersons[9].markedBy = 0;
    mtPersons[21].markTarget = 0;
    mtPersons[22].markTarget = 10;
    aiRestartMarking(1);
    EXPECT_EQ(mtPersons[22].markTarget, 9);
    EXPECT_EQ(mtPersons[21].markTarget, 0);
}

TEST_F(RestartMarkingTest, CornerMarksTheFiveNearestToTheCornerSpot) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    pitch::ballStill(13000.0f, 8000.0f);
    float sx = 0.0f, sz = 0.0f;
    taiGetRestartSpot(&sx, &sz, SetPieceKicker);
    // Six attackers rated 1 down a line from the spot, the nearest first.
    for (int k = 0; k < 6; k++) attacker(2 + k, sx - 600.0f * float(k + 1), sz - 600.0f * float(k + 1), 1);
    refresh();
    aiRestartMarking(1);
    bool marked[23] = {};
    for (int d = 13; d <= 22; d++)
        if (mtPersons[d].markTarget) marked[mtPersons[d].markTarget] = true;
    for (int k = 0; k < 5; k++) EXPECT_TRUE(marked[2 + k]) << "attacker " << 2 + k;
    EXPECT_FALSE(marked[7]);
    // Elsewhere the lateral distance plus twice the depth decides: the
    // sixth, now level with the line in x, is among the five.
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK + 0);
    for (int d = 13; d <= 22; d++) mtPersons[d].markTarget = 0;
    for (int k = 0; k < 6; k++) mtPersons[2 + k].threatLevel = 3;
    TeamLines[1].rearLine2 = mtPersons[7].pos[0];
    aiRestartMarking(1);
    for (int d = 13; d <= 22; d++)
        if (mtPersons[d].markTarget == 7) marked[7] = true;
    EXPECT_TRUE(marked[7]);
}

}  // namespace
