// The attacker threat rating: levels by the defending line, by the ball and
// by the simple line rules, the hysteresis of a close mark, the pressing
// factor, the decay of the former attackers and the restart rules.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/threat.h"
#include "match/control/motion/personops.h"
#include "match/core/behaviours.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "teamfixture.h"

namespace {

class ThreatTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        TeamLines[1].rearLine2 = 9000.0f;  // the defending line, inside 9241: no extra margin
        TeamLines[0].midLine = 0.0f;
        stand(12, 13000.0f, 0.0f);  // the keeper closes every way to goal
    }
    void zone(uint8_t z) { mtPersons[2].fieldZone = z; }
    void press(uint8_t level, uint8_t shift) {
        SideTactics[mtPersons[13].team].pressLevel = level;
        SideTactics[mtPersons[13].team].pressShift = shift;
    }
};

// Near the defending line (zones 4 and 5): one attacker per row, rated alone.
TEST_F(ThreatTest, ByTheLineRatesTheAttackersInOrder) {
    struct Case {
        float x, z, ballZ;
        uint8_t pressLevel, pressShift;  // k = rating / 7
        uint8_t before;                  // the level of the last run
        int want;
        const char* what;
    };
    const Case cases[] = {
        {9000.0f, 0.0f, 0.0f, 0, 2, 0, 3, "on the line, central"},
        {9000.0f, 6440.0f, 6000.0f, 0, 2, 0, 2, "1280 wide, weighted z 5496"},
        {9000.0f, 6440.0f, 0.0f, 0, 2, 0, 1, "1280 wide, weighted z 5796: only watched"},
        {9000.0f, 0.0f, 0.0f, 0, 2, 0, 3, "central on the line"},
        {7721.0f, 0.0f, 0.0f, 0, 2, 0, 3, "1279 off the line: inside the 1280 margin"},
        {7719.0f, 0.0f, 0.0f, 0, 2, 0, 2, "1281 off it: the central box rule"},
        {6500.0f, 0.0f, 0.0f, 0, 2, 3, 3, "rated 3 before: 1280 more margin (2500 off the line)"},
        {6500.0f, 0.0f, 0.0f, 0, 2, 2, 2, "the same place rated 2 before: the central box rule"},
        {4000.0f, 1000.0f, 0.0f, 0, 2, 0, 2, "past 2960 and central"},
        {4000.0f, 3400.0f, 0.0f, 0, 2, 0, 0, "past 2960 but wide, behind the watch line with k 0"},
        {6545.0f, 3400.0f, 0.0f, 0, 2, 0, 1, "just past the watch line 6544 (k 0)"},
        {6543.0f, 3400.0f, 0.0f, 0, 2, 0, 0, "just short of it"},
        {2000.0f, 4000.0f, 0.0f, 9, 0, 0, 1, "k 14: the watch line is -624"},
        {2000.0f, 4000.0f, 0.0f, 0, 1, 0, 0, "k 4: the watch line is 4496"},
        {4520.0f, 3400.0f, 0.0f, 0, 1, 0, 1, "k 4: just past 4496"},
        {4470.0f, 3400.0f, 0.0f, 0, 1, 0, 0, "k 4: just short of 4496"},
        {-100.0f, 0.0f, 0.0f, 9, 0, 3, 0, "in his own half: never rated"},
    };
    zone(4);
    for (const Case& c : cases) {
        stand(7, c.x, c.z);
        pitch::ballStill(0.0f, c.ballZ);
        press(c.pressLevel, c.pressShift);
        mtPersons[7].threatLevel = c.before;
        aiRateAttackerThreat();
        EXPECT_EQ(mtPersons[7].threatLevel, c.want) << c.what;
    }
}

TEST_F(ThreatTest, ByTheBallInMidfield) {
    struct Case {
        float x, z, velX;
        uint8_t pressShift;  // 2: k 0, 1: k 4
        int want;
        const char* what;
    };
    zone(2);
    TeamLines[1].rearLine2 = 6000.0f;
    pitch::ballStill(2000.0f, 0.0f);
    const Case cases[] = {
        {5000.0f, 500.0f, 0.0f, 2, 3, "ahead of the ball, near the line, central"},
        {6500.0f, 7000.0f, 0.0f, 2, 3, "within 1536 of the line"},
        {3000.0f, 7000.0f, 0.0f, 2, 2, "wide, far from the line, ahead of the ball"},
        {1500.0f, 4000.0f, 0.0f, 2, 2, "a little behind the ball, weighted z 3600"},
        {1500.0f, 7000.0f, 0.0f, 2, 0, "behind the ball and wide"},
        {1500.0f, 7000.0f, 0.5f, 2, 0, "running: predicted 1522, still behind the ball"},
        {1500.0f, 7000.0f, 15.0f, 2, 2, "running: predicted 2160, ahead of the ball"},
        {1500.0f, 6000.0f, 0.0f, 1, 1, "k 4: inside 7168 across and past the watch line 1224"},
        {1200.0f, 6000.0f, 0.0f, 1, 0, "k 4: short of the watch line"},
        {-100.0f, 0.0f, 0.0f, 1, 0, "own half"},
    };
    for (const Case& c : cases) {
        stand(7, c.x, c.z);
        mtPersons[7].vel[0] = c.velX;
        press(0, c.pressShift);
        mtPersons[7].threatLevel = 0;
        aiRateAttackerThreat();
        EXPECT_EQ(mtPersons[7].threatLevel, c.want) << c.what;
    }
}

// The rating orders a small attack: the man on the line first, the central
// runner behind him next, the wide man watched, the deep man ignored.
TEST_F(ThreatTest, SmallAttackIsRatedInOrder) {
    zone(5);
    press(0, 2);
    stand(7, 9000.0f, 300.0f);
    stand(8, 4500.0f, -1200.0f);
    stand(9, 7000.0f, -7000.0f);
    stand(10, 1000.0f, 2000.0f);
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[7].threatLevel, 3);
    EXPECT_EQ(mtPersons[8].threatLevel, 2);
    EXPECT_EQ(mtPersons[9].threatLevel, 1);
    EXPECT_EQ(mtPersons[10].threatLevel, 0);
    EXPECT_EQ(aiCountThreatAtLeast(2), 2);
    EXPECT_EQ(aiCountThreatAtLeast(1), 3);
    EXPECT_TRUE(aiAnyUnmarkedThreat());
    mtPersons[7].markedBy = 14;
    EXPECT_FALSE(aiAnyUnmarkedThreat());
}

TEST_F(ThreatTest, ActivePersonAndUnreadyPersonsAreNotRated) {
    zone(2);
    TeamLines[1].rearLine2 = 6000.0f;
    stand(7, 6500.0f, 0.0f);
    stand(8, 6500.0f, 500.0f);
    taiSideActivePair[0][0] = 7;
    mtPersons[8].actionState = ACT_17_DOWN_GET_UP;  // lying down: not ready to act
    mtPersons[7].threatLevel = 3;
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[7].threatLevel, 0);  // and not kept as 3 through the run
    EXPECT_EQ(mtPersons[8].threatLevel, 0);
    // Near the line the active person is rated too, but without the margin
    // of an earlier 3: 2500 off the line he is only marked.
    zone(4);
    TeamLines[1].rearLine2 = 9000.0f;
    stand(7, 6500.0f, 0.0f);
    mtPersons[7].threatLevel = 3;
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[7].threatLevel, 2);
}

TEST_F(ThreatTest, FormerAttackersDecaySlowerNearTheGoal) {
    // Side 1 lost the ball: its ratings fade every third run.
    mtPersons[15].threatLevel = 2;
    stand(15, -100.0f, 0.0f);
    stand(16, -9000.0f, 0.0f);  // side 1 attacks -x: near the goal it attacked
    mtPersons[16].threatLevel = 2;
    pitch::ballStill(-9000.0f, 0.0f);  // the focus 9000 deep: the slow decay applies
    int counts[2] = {0, 0};
    for (int run = 0; run < 6; run++) {
        const uint8_t a = mtPersons[15].threatLevel, b = mtPersons[16].threatLevel;
        aiRateAttackerThreat();
        counts[0] += a != mtPersons[15].threatLevel;
        counts[1] += b != mtPersons[16].threatLevel;
    }
    EXPECT_EQ(counts[0], 2);  // runs 3 and 6
    EXPECT_EQ(counts[1], 1);  // run 6 only
    EXPECT_EQ(AiWarmupCount, 6);
    EXPECT_EQ(ThreatCycle, 6);
}

TEST_F(ThreatTest, RestartsRateTheBoxAndTheCornerRoles) {
    zone(0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    stand(7, 10000.0f, 1000.0f);   // in the attacked penalty area
    stand(8, 10000.0f, -2000.0f);  // the taker, in the area too
    stand(9, 2000.0f, 8000.0f);
    mtPersons[9].behaviour = BEH_3_THROW_IN;
    mtPersons[9].behaviourSub = 3;
    SetPieceKicker = 8;
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[7].threatLevel, 3);
    EXPECT_EQ(mtPersons[8].threatLevel, 0);
    EXPECT_EQ(mtPersons[9].threatLevel, 3);
    mtPersons[9].behaviourSub = 1;  // another step keeps a 3 only as 2
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[9].threatLevel, 0);
    stand(9, 10000.0f, -1000.0f);
    aiRateAttackerThreat();
    EXPECT_EQ(mtPersons[9].threatLevel, 2);
}

// The line rule blends where an attacker stands with the target point he runs
// to, whoever set it last: the action states and their services set it too,
// not only the AI's move step (which stand() stands in for here).
TEST_F(ThreatTest, ByTheLineReadsTheTargetTheActionSet) {
    struct Case {
        float tx, tz;
        int want;
        const char* what;
    };
    const Case cases[] = {
        {5000.0f, 4000.0f, 0, "his own spot: blended 5000, too wide for the box rule"},
        {14000.0f, 0.0f, 3, "a run past the line, kept on the pitch at 13449: blended 7816"},
        {13200.0f, 0.0f, 3, "blended 7733: 1267 off the line"},
        {13100.0f, 0.0f, 0, "blended 7700: 1300 off it"},
        {-4000.0f, 4000.0f, 0, "a run back: blended 2000"},
    };
    zone(4);
    press(0, 2);  // k 0: the watch line 6544 lies ahead of him
    pitch::ballStill(0.0f, 0.0f);
    for (const Case& c : cases) {
        stand(7, 5000.0f, 4000.0f);
        mtPersons[7].threatLevel = 0;
        plSetTargetClamped(7, c.tx, c.tz);
        aiRateAttackerThreat();
        EXPECT_EQ(mtPersons[7].threatLevel, c.want) << c.what;
    }
}

}  // namespace
