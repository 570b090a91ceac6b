// The pace level the AI move steps give a computer player.
#include <gtest/gtest.h>

#include "match/ai/pace.h"
#include "match/core/behaviours.h"
#include "pacekit.h"
#include "support/locked.h"

namespace {

using Pace = PaceScene;

// The step is a size without a sign, and the target decides the direction. From 3 toward 4 by 2
// the sum would be 5, so the value lands on 4; from 6 toward 1 by 2 it comes down to 4. Fractions
// survive, as 3.5 toward 2 by 1 gives 2.5.
TEST_F(Pace, StepTowardMovesByTheStepOrLandsOnTheTarget) {
    struct Case {
        float target, value, step, want;
    };
    const Case cases[] = {{4, 2, 1, 3}, {4, 3, 2, 4}, {1, 6, 2, 4}, {4, 4, 1, 4}, {6, 1, 3, 4}, {2, 3.5f, 1, 2.5f}};
    for (const Case& c : cases)
        EXPECT_EQ(mtStepToward(c.target, c.value, c.step), c.want) << c.target << " " << c.value << " " << c.step;
}

// Behaviours that set or step the level by the distance to the destination
// and the ball, each at the edge where its answer changes.
TEST_F(Pace, BehaviourRulesAtTheirDistanceEdges) {
    // Distances are squared, so adding 1 to d2(n) is the smallest step past the edge at n. The
    // level before the call is from, the level after it want; a rule that steps needs both.
    struct Case {
        uint8_t behaviour, step;
        uint32_t d2, ball2;
        uint8_t from, want;
    };
    const Case cases[] = {
        {1, 0, d2(100), d2(100), 2, 4},
        {6, 0, d2(5000), d2(100), 5, 1},
        {20, 0, d2(100), d2(8729), 2, 4},       // ball near: always 4
        {20, 0, d2(1023), d2(8729) + 1, 4, 1},  // ball far: by distance
        {20, 0, d2(1024), d2(8729) + 1, 4, 2},
        {20, 0, d2(2048), d2(8729) + 1, 1, 4},
        {34, 5, d2(1024) + 1, 0, 1, 4},  // far in step 5 gives 4, in other steps 5
        {34, 2, d2(1024) + 1, 0, 1, 5},
        {34, 2, d2(1024), 0, 6, 3},
        {45, 0, d2(3072), 0, 1, 4},
        {45, 0, d2(3072) + 1, 0, 1, 5},
        {17, 0, d2(4095), 0, 4, 3},
        {17, 0, d2(4096), 0, 4, 4},
        {47, 0, d2(1535), 0, 2, 4},
        {47, 0, d2(1536), 0, 2, 3},
        {47, 0, d2(1536), 0, 5, 5},
        {44, 0, 0, 0, 3, 4},
        {44, 0, 0, 0, 4, 4},
        {50, 0, 0, 0, 5, 6},
        {33, 0, d2(1536) + 1, d2(4095), 2, 4},  // toward 6 by 2
        {33, 0, d2(1536) + 1, d2(4096), 5, 5},
        {33, 0, d2(1023), 0, 6, 4},
        {30, 0, d2(2048) + 1, 0, 2, 4},
    };
    // The rows share one person and SetUp does not run between them, so each field a row varies is
    // written anew. AiWarmupCount stays at the fixture's 255, which keeps the early-play walk out
    // of the results.
    for (const Case& c : cases) {
        me->behaviour = c.behaviour;
        me->behaviourSub = c.step;
        me->distSqToBall = c.ball2;
        me->aiStanceLevel = c.from;
        // The distance reaches the function as c.d2 and is not worked out here from targetX, so a
        // row can claim 5000 units while the target's x equals his own.
        me->targetX = me->pos[0];
        aiSetMovePace(kMe, c.d2);
        EXPECT_EQ(me->aiStanceLevel, c.want) << "behaviour " << int(c.behaviour) << " d2 " << c.d2 << " from "
                                             << int(c.from);
    }
}

TEST_F(Pace, DefaultRuleClimbsBeyondTheLineAndEasesOffNearTheSpot) {
    struct Case {
        float x;
        uint8_t turned, tiredness, state, step;
        uint32_t d2;
        uint8_t from, want;
    };
    // The fixture puts the opponents' rear line at x 8000, so 8001 is the first whole unit beyond
    // it. In the stopping-run pair just the step differs: for state 7, aiRunStepPhase answers 0 at
    // step 4 and 1 at step 9.
    const Case cases[] = {
        {8001, 0, 0, 0, 0, d2(5000), 3, 4},  // beyond the opponents' line
        {8001, 0, 0, 0, 0, d2(5000), 4, 4},  // already at 4: the last rule holds it there
        {0, 0, 0, 0, 0, d2(5000), 1, 3},     // toward 4 by 2
        {0, 1, 0, 0, 0, d2(5000), 6, 5},     // turned attack: toward 4
        {0, 0, 0, 7, 4, d2(2047), 3, 2},     // stopping run near the spot
        {0, 0, 0, 7, 9, d2(2047), 3, 4},     // running on: the last rule
        {0, 0, 1, 0, 0, d2(3071), 4, 3},     // a little tired and near
        {0, 0, 1, 0, 0, d2(3072), 1, 3},
    };
    for (const Case& c : cases) {
        me->behaviour = BEH_0_NONE;
        // Position and target get the same x, so both lie beyond the line or both short of it; the
        // rows do not tell which of them the rule compares.
        me->pos[0] = c.x;
        me->targetX = c.x;
        aiTurnedFlag[0] = c.turned;
        me->tiredness = c.tiredness;
        me->actionState = c.state;
        me->actionStep = c.step;
        me->aiStanceLevel = c.from;
        aiSetMovePace(kMe, c.d2);
        EXPECT_EQ(me->aiStanceLevel, c.want) << "x " << c.x << " d2 " << c.d2;
    }
}

TEST_F(Pace, HeldOrLockedPlayersKeepTheirLevelAndDrawNothing) {
    me->behaviour = BEH_6_PENALTY_WAIT;
    me->aiStanceLevel = 5;
    me->aiNoMove = 1;
    // The seed is read before the held call and compared after the locked one, so one check covers
    // both early exits. The comparison has to come before the unlocked call, which does draw.
    const uint32_t seed = mtGetRandomSeed();
    aiSetMovePace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 5);
    me->aiNoMove = 0;
    c9LockInMotion(kMe);
    aiSetMovePace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 5);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    c9LockInMotion(kMe, false);
    // The same call now takes the level from 5 to 1, which shows that the hold and the lock kept
    // it at 5, not a rule that had nothing to change.
    aiSetMovePace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 1);
}

TEST_F(Pace, EveryMoveStepDrawsOnceForTheEarlyPlayRule) {
    me->behaviour = BEH_1_CORNER_SETUP;
    // One mtRandom(8) from seed 99 gives the seed to expect. A missing or second draw in
    // aiSetMovePace would leave another seed and shift the random numbers that follow, even for a
    // behaviour whose level is fixed.
    mtSetRandomSeed(99);
    mtRandom(8);
    const uint32_t after = mtGetRandomSeed();
    mtSetRandomSeed(99);
    aiSetMovePace(kMe, d2(100));
    EXPECT_EQ(mtGetRandomSeed(), after);
}

TEST_F(Pace, EarlyInPlayTheSideWithoutTheBallWalksAndSkipsTheCaps) {
    mtBall->pos[0] = 6000.0f;  // the focus lies in the half person 5 attacks
    me->behaviour = BEH_50_FOLLOW_RUNNER;
    me->aiStanceLevel = 5;
    me->tiredness = 30;
    me->distSqToBall = d2(5000);
    AiWarmupCount = 0;  // below any draw of 0..7 frames but 0
    SideOutOfPossession[me->team & 1] = 1;
    int walked = 0;
    for (int i = 0; i < 16; i++) {
        // A walk leaves the level at 1, so it goes back to 5 before the next try. With one draw in
        // eight being 0, about 14 of the 16 tries should walk; asking for more than 8 leaves room
        // for an uneven run.
        me->aiStanceLevel = 5;
        aiSetMovePace(kMe, d2(5000));
        // With a draw of 0 the rule does not apply and behaviour 50 climbs, then the caps pull down.
        EXPECT_TRUE(me->aiStanceLevel == 1 || me->aiStanceLevel == 3) << int(me->aiStanceLevel);
        walked += me->aiStanceLevel == 1;
    }
    EXPECT_GT(walked, 8);
    // With the rule out of reach the usual path runs: behaviour 50 lifts 5 to 6, then three
    // tiredness caps take one each, giving 3.
    AiWarmupCount = 255;
    me->aiStanceLevel = 5;
    aiSetMovePace(kMe, d2(5000));
    EXPECT_EQ(me->aiStanceLevel, 3);
}

TEST_F(Pace, TiredPlayersAreCappedStepByStep) {
    SquadParamRecord* sq = mtPersonSquad(me);
    sq->ability[0] = 100u << 16;  // F1 = (100 + 50) / 10 = 15 for the side with the ball
    struct Case {
        uint8_t tiredness;
        uint32_t d2, ball2;
        uint8_t want;
    };
    // The first cap's threshold follows the step rate, so it is computed and not written as a
    // number. It must stay below F1 = 15, or the rows could not tell the first cap from the
    // second.
    const int half = taiFramesToSteps(20) / 2;
    const Case cases[] = {
        {uint8_t(half - 1), d2(5000), d2(5000), 6},
        {uint8_t(half), d2(5000), d2(5000), 5},       // first cap
        {16, d2(5000), d2(5000), 4},                  // and above F1
        {15, d2(5000), d2(5000), 5},
        {23, d2(5000), d2(5000), 3},                  // above F2 = 50 / 5 + 12 on a long run
        {23, d2(3072), d2(5000), 4},
        {23, d2(5000), d2(4096), 4},
        {22, d2(5000), d2(5000), 4},
    };
    ASSERT_LT(half, 15);
    for (const Case& c : cases) {
        me->behaviour = BEH_50_FOLLOW_RUNNER;
        // Each row starts at 5 and climbs to 6 before the caps. Tiredness 16 passes the first cap
        // and F1, giving 4; 23 also passes F2 = 22, giving 3, but just when both the run and the
        // ball are far enough.
        me->aiStanceLevel = 5;
        me->tiredness = c.tiredness;
        me->distSqToBall = c.ball2;
        aiSetMovePace(kMe, c.d2);
        EXPECT_EQ(me->aiStanceLevel, c.want) << "tiredness " << int(c.tiredness) << " d2 " << c.d2;
    }
}

TEST_F(Pace, RestartPaceByBehaviourAndDistance) {
    struct Case {
        uint8_t behaviour, step;
        uint16_t plan;
        float x;
        uint32_t d2;
        uint8_t want;
    };
    // Here the edge itself belongs to the nearer band: d2(2048) gives 1 for behaviour 9, and one
    // more gives 2. In the open-play rows for behaviour 20, 2048 exactly already counts as far.
    const Case cases[] = {
        {2, 0, 16, 0, d2(100), 3},  {2, 0, 16, 0, d2(9000), 3}, {2, 0, 17, 0, d2(100), 4},
        {2, 0, 0, 0, d2(2048), 1},  {2, 0, 0, 0, d2(2048) + 1, 2}, {2, 0, 0, 0, d2(4096) + 1, 4},
        {9, 0, 0, 0, d2(2048), 1},  {9, 0, 0, 0, d2(2048) + 1, 2}, {9, 0, 0, 0, d2(3072), 2},
        {9, 0, 0, 0, d2(3072) + 1, 3}, {9, 0, 0, 0, d2(4096) + 1, 4},
        {4, 0, 0, 0, d2(4096) + 1, 5}, {4, 0, 0, 0, d2(4096), 3},
        {1, 2, 0, 9240, d2(2048) + 1, 6}, {1, 2, 0, 9241, d2(2048) + 1, 4}, {1, 2, 0, 0, d2(2048), 4},
        {1, 0, 0, 0, d2(4096) + 1, 4}, {1, 0, 0, 0, d2(2048) + 1, 3}, {1, 0, 0, 0, d2(2048), 1},
    };
    for (const Case& c : cases) {
        me->behaviour = c.behaviour;
        me->behaviourSub = c.step;
        me->plan = c.plan;
        me->pos[0] = c.x;
        // Starting from 0 shows that the level is set outright: a single call reaches 6, with no
        // climb from the old value.
        me->aiStanceLevel = 0;
        aiSetRestartPace(kMe, c.d2);
        EXPECT_EQ(me->aiStanceLevel, c.want) << "behaviour " << int(c.behaviour) << " d2 " << c.d2;
    }
}

TEST_F(Pace, RestartMarkerMatchesAFastMark) {
    PersonRecord& m = mtPersons[15];
    me->behaviour = BEH_39_MARK;
    me->markTarget = 15;
    me->moveDir = 0;
    // A full turn is 65536, so 12288 is three sixteenths of a turn, or 67.5 degrees. One unit less
    // still counts as running the same way.
    m.moveDir = 12287;
    m.runSpeed = 6401;
    aiSetRestartPace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 5);
    m.moveDir = 12288;  // running another way: only as fast as him
    me->runSpeed = 6000;
    aiSetRestartPace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 4);
    // His own speed now exceeds the mark's 6401, where 6000 fell short of it. Both men still stand
    // where the fixture put them, person 5 at x -3500 and his mark at 4500.
    me->runSpeed = 7000;
    aiSetRestartPace(kMe, d2(100));
    EXPECT_EQ(me->aiStanceLevel, 3);  // goal-side of him already
    me->markTarget = 0;
    aiSetRestartPace(kMe, d2(768));
    EXPECT_EQ(me->aiStanceLevel, 4);
}

TEST_F(Pace, RunPaceKeepsAFastLongRun) {
    // Keeping level 5 takes both the level and the distance: at 2047 it drops to 4, and a level of
    // 3 becomes 4 even at 5000.
    me->aiStanceLevel = 5;
    aiSetRunPace(kMe, d2(2048));
    EXPECT_EQ(me->aiStanceLevel, 5);
    aiSetRunPace(kMe, d2(2047));
    EXPECT_EQ(me->aiStanceLevel, 4);
    me->aiStanceLevel = 3;
    aiSetRunPace(kMe, d2(5000));
    EXPECT_EQ(me->aiStanceLevel, 4);
}

TEST_F(Pace, RunStepPhaseByTheRunStatesStep) {
    struct Case {
        uint8_t state;
        uint16_t step;
        int32_t speed;
        uint8_t want;
    };
    // Speed decides in the rows for steps 0 and 1, with the edge between 2132 and 2133. The later
    // steps have speed 0 and still give 0, 1 or 2, so there the step itself picks the answer.
    const Case cases[] = {{1, 4, 0, 1},   {7, 0, 2133, 1}, {7, 1, 2132, 0}, {7, 4, 0, 0}, {7, 13, 0, 0},
                          {7, 40, 0, 0},  {7, 7, 0, 2},    {7, 8, 0, 2},    {7, 9, 0, 1}, {7, 30, 0, 1}};
    for (const Case& c : cases) {
        me->actionState = c.state;
        me->actionStep = c.step;
        me->runSpeed = c.speed;
        me->tiredness = 0;
        EXPECT_EQ(aiRunStepPhase(kMe), c.want) << int(c.state) << " " << c.step;
    }
}

TEST_F(Pace, StaminaFigureGainsTenInTheBonusSlotAndStopsAt99) {
    EXPECT_EQ(aiStaminaFigure(me), 50);
    teamBonusSlot[me->team & 1] = me->squadSlot;
    EXPECT_EQ(aiStaminaFigure(me), 60);
    // The bonus slot is still set here, so the ten points come on top of the highest ability tried
    // and the limit of 99 shows. It is cleared before the last check, where ten more would hide
    // the zero.
    stamina(me, 100);
    EXPECT_EQ(aiStaminaFigure(me), 99);
    stamina(me, 60);
    teamBonusSlot[me->team & 1] = 255;
    EXPECT_EQ(aiStaminaFigure(me), 0);
}

}  // namespace
