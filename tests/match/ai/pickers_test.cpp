// The small pickers of the team schedule: their common gate, the holding
// midfielder, the screen in front of the own box, the counter-attack holder
// and the follower of a runner, with the random draws they make.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/marking.h"
#include "match/core/behaviours.h"
#include "match/core/random.h"
#include "teamfixture.h"

namespace {

class PickersTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        for (int i = 1; i <= 22; i++) mtPersons[i].currentRating = 0;
    }
    // The seed after n percentage draws from the given seed.
    static uint32_t seedAfter(uint32_t seed, int n) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < n; i++) mtChance(50);
        return mtGetRandomSeed();
    }
};

TEST_F(PickersTest, GateClearsThePicksUntilPossessionAndWarmupAllow) {
    struct Case {
        bool sameFlags, keeperBall, restart;
        uint8_t warmup;
        bool open;
    };
    const Case cases[] = {
        {false, false, false, 200, true}, {true, false, false, 200, false}, {false, true, false, 200, false},
        {false, false, true, 200, false}, {false, false, false, 15, false}, {false, false, false, 16, true},
    };
    for (const Case& c : cases) {
        SideOutOfPossession[mtTeamOfGroup(1)] = c.sameFlags ? 0 : 1;
        ReceptionGuard = (c.keeperBall) ? 1 : 0;
        BallOwner = (c.keeperBall) ? 1 : 0;  // the keeper's ball: the guard with a keeper owning it
        mtPersons[1].formationPos = 0;
        mtSetSeqState(SEQ_1_SITUATION, c.restart ? 2 : 1);
        AiWarmupCount = c.warmup;
        EXPECT_EQ(aiTeamGate(), c.open) << int(c.warmup);
        PickForBehaviour31 = PickForBehaviour50 = 9;
        aiPickRunnerFor31();
        aiPickCoverRunner();
        if (!c.open) {
            EXPECT_EQ(PickForBehaviour31, 0);
            EXPECT_EQ(PickForBehaviour50, 0);
        }
    }
}

TEST_F(PickersTest, ScreenPickTakesTheFirstCandidateUnlessALaterOneWinsItsChance) {
    pitch::ballStill(-7000.0f, 0.0f);  // deep in side 0's own half
    // Candidates by code and lane: persons 3..6 (codes 11..14) within 4364.5 of the ball's z.
    mtPersons[5].currentRating = 100;  // its chance always passes
    const uint32_t seed = 777;
    mtSetRandomSeed(seed);
    aiPickRunnerFor31();
    EXPECT_EQ(PickForBehaviour31, 5);
    EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, 3));  // one draw for each later candidate
    // Somebody already screening ends the step: the pick stays as it was.
    mtPersons[5].currentRating = 0;
    mtPersons[4].behaviour = BEH_31_SCREEN;
    PickForBehaviour31 = 4;
    aiPickRunnerFor31();
    EXPECT_EQ(PickForBehaviour31, 4);
    // The focus leaves the own half: the pick is dropped.
    mtPersons[4].behaviour = BEH_8_ATTACK_SHAPE;
    pitch::ballStill(0.0f, 0.0f);
    aiPickRunnerFor31();
    EXPECT_EQ(PickForBehaviour31, 0);
}

TEST_F(PickersTest, HoldingMidfielderPickFallsBackToTheFirstInTheAttackingShape) {
    pitch::ballStill(4000.0f, 0.0f);  // 3008 and more into the attacked half
    aiPickRunnerFor20();
    EXPECT_EQ(PickForBehaviour20, 2);  // nobody passes the run chance: the first code 10 in behaviour 8
    mtPersons[2].behaviour = BEH_36_DEFEND_SHAPE;
    PickForBehaviour20 = 0;
    aiPickRunnerFor20();
    EXPECT_EQ(PickForBehaviour20, 3);
    mtPersons[3].behaviour = BEH_20_HOLDING_MID;  // still in the behaviour: kept
    aiPickRunnerFor20();
    EXPECT_EQ(PickForBehaviour20, 3);
    mtPersons[3].behaviour = BEH_8_ATTACK_SHAPE;
    SideTacticLevel[mtPersons[2].team] = 4;
    aiPickRunnerFor20();
    EXPECT_EQ(PickForBehaviour20, 0);
    SideTacticLevel[mtPersons[2].team] = 0;
    pitch::ballStill(2000.0f, 0.0f);  // not deep enough
    aiPickRunnerFor20();
    EXPECT_EQ(PickForBehaviour20, 0);
}

TEST_F(PickersTest, CounterHolderIsTheCheapestCandidateOfTheFirstPass) {
    MarkPressure = 1;
    for (int i = 13; i <= 22; i++) mtPersons[i].currentRating = 80;  // chance 100
    stand(21, 1000.0f, 3000.0f);  // code 10: cost 1500 + 1000 + 3000
    stand(22, 1000.0f, 200.0f);   // code 11: only from the second pass
    aiPickDefenderFor53();
    EXPECT_EQ(PickForBehaviour53, 21);
    MarkPressure = 0;
    aiPickDefenderFor53();  // a kept pick stays while it runs the behaviour only
    EXPECT_EQ(PickForBehaviour53, 0);
    MarkPressure = 1;
    mtPersons[21].behaviour = BEH_39_MARK;  // marking: not a first-pass candidate
    aiPickDefenderFor53();
    EXPECT_EQ(PickForBehaviour53, 22);
}

TEST_F(PickersTest, CoverRunnerIsTheAttackerNearestThePointGoalSideOfTheKicker) {
    stand(15, 0.0f, 0.0f);
    mtPersons[15].actionState = ACT_5_KICK;
    mtPersons[15].actionStep = 129;
    stand(7, -1400.0f, 100.0f);
    stand(8, -3000.0f, 0.0f);
    aiPickCoverRunner();
    EXPECT_EQ(PickForBehaviour50, 7);
    taiSideActivePair[0][0] = 7;  // the active persons are never sent
    aiPickCoverRunner();
    EXPECT_EQ(PickForBehaviour50, 8);
    mtPersons[15].markedBy = 4;  // a marked kicker needs no cover
    aiPickCoverRunner();
    EXPECT_EQ(PickForBehaviour50, 0);
}


// The screen's candidates: behaviour 8, codes 10 to 14, 17, 19 or 21, and
// less than 4364.5 from the ball in z. One candidate alone is the pick.
TEST_F(PickersTest, ScreenCandidatesByCodeAndLane) {
    struct Case {
        uint8_t code;
        float z;
        bool picked;
    };
    const Case cases[] = {{10, 0.0f, true},   {14, 0.0f, true},    {15, 0.0f, false},   {17, 0.0f, true},
                          {18, 0.0f, false},  {21, 0.0f, true},    {9, 0.0f, false},    {12, 4364.0f, true},
                          {12, 4364.5f, false}, {12, -4364.0f, true}, {12, -4364.5f, false}};
    for (const Case& c : cases) {
        SetUp();
        pitch::ballStill(-7000.0f, 0.0f);  // deep in side 0's own half
        for (int i = 2; i <= 11; i++) mtPersons[i].behaviour = BEH_36_DEFEND_SHAPE;
        stand(5, -5000.0f, c.z);
        mtPersons[5].behaviour = BEH_8_ATTACK_SHAPE;
        mtPersons[5].formationPos = c.code;
        PickForBehaviour31 = 0;
        aiPickRunnerFor31();
        EXPECT_EQ(PickForBehaviour31, c.picked ? 5 : 0) << "code " << int(c.code) << " z " << c.z;
    }
}

// The counter holder of the side without the ball: nobody while that side
// has an active person (any of 1 to 22); in the first pass a person in
// behaviour 53 or in an interruptible one (24) qualifies as one in 36 does;
// a person forward of his side's middle line is taken only in the last pass.
TEST_F(PickersTest, CounterHolderByTheActivePersonBehaviourAndLine) {
    struct Case {
        const char* what;
        uint8_t active;      // the side's active person, 255 none
        uint8_t behaviour;   // person 21's
        bool forward;        // person 21 forward of the middle line
        bool secondAway;     // person 22 no candidate at all
        uint8_t pick;
    };
    const Case cases[] = {
        {"no active person", 255, BEH_36_DEFEND_SHAPE, false, false, 21},
        {"person 1 active", 1, BEH_36_DEFEND_SHAPE, false, false, 0},
        {"person 22 active", 22, BEH_36_DEFEND_SHAPE, false, false, 0},
        {"in the counter-hold behaviour", 255, BEH_53_COUNTER_HOLD, false, false, 21},
        {"in an interruptible behaviour", 255, 24, false, false, 21},
        {"forward of the middle line: the last pass", 255, BEH_36_DEFEND_SHAPE, true, true, 21},
    };
    for (const Case& c : cases) {
        SetUp();
        MarkPressure = 1;
        for (int i = 13; i <= 22; i++) mtPersons[i].currentRating = 80;  // chance 100
        const float s = aiSignOf(21);
        stand(21, c.forward ? 1000.0f * s : -1000.0f * s, 3000.0f);  // code 10
        stand(22, -1000.0f * s, 200.0f);                              // code 11: only from the second pass
        mtPersons[21].behaviour = c.behaviour;
        if (c.secondAway) mtPersons[22].behaviour = BEH_39_MARK;      // marking a threat: never a candidate here
        mtPersons[22].markTarget = 5;
        mtPersons[5].threatLevel = 3;
        taiSideActivePair[mtPersons[13].side & 1][0] = c.active;
        PickForBehaviour53 = 0;
        aiPickDefenderFor53();
        EXPECT_EQ(PickForBehaviour53, c.pick) << c.what;
        taiSideActivePair[mtPersons[13].side & 1][0] = 255;
    }
}

// Of two attackers equally near the point ahead of the kicker the first in
// order is sent.
TEST_F(PickersTest, CoverRunnerTieGoesToTheFirst) {
    stand(15, 0.0f, 0.0f);
    mtPersons[15].actionState = ACT_5_KICK;
    mtPersons[15].actionStep = 129;
    stand(7, -1536.0f, 300.0f);
    stand(8, -1536.0f, -300.0f);
    aiPickCoverRunner();
    EXPECT_EQ(PickForBehaviour50, 7);
}

}  // namespace
