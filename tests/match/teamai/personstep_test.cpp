// The person step's own work: the latched mark target and the AI counters
// of every player, and who gets a control and action step.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/teamai/personstep.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

struct PersonStep : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    }
};

TEST_F(PersonStep, MarkTargetIsLatchedOnlyWhenItNamesAPlayer) {
    PersonRecord& p = mtPersons[6];
    struct Case {
        uint8_t target, want;
    };
    const Case cases[] = {{14, 14}, {0, 14}, {23, 14}, {255, 14}, {1, 1}, {22, 22}, {200, 22}};
    for (const Case& c : cases) {
        p.markTarget = c.target;
        taiLatchMarkTargets();
        EXPECT_EQ(p.lastMarkTarget, c.want) << int(c.target);
    }
}

// The count of steps since the last kick rises while it is at most 500, so
// it stops at 501; a kick's negative count rises by one a step.
TEST_F(PersonStep, StepsSinceKickStopsAt501) {
    struct Case {
        float before, after;
    };
    const Case cases[] = {{499.0f, 500.0f}, {500.0f, 501.0f}, {501.0f, 501.0f}, {-3.0f, -2.0f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        BallTouchTimer = c.before;
        taiStepAllPersons();
        EXPECT_EQ(BallTouchTimer, c.after) << c.before;
    }
}

TEST_F(PersonStep, CountersSaturate) {
    PersonRecord& p = mtPersons[6];
    p.aiAge = 254;
    p.aiPauseTimer = 1;
    p.aiCooldown = 2;
    taiTickPersonCounters(6);
    EXPECT_EQ(p.aiAge, 255);
    EXPECT_EQ(p.aiPauseTimer, 0);
    EXPECT_EQ(p.aiCooldown, 1);
    taiTickPersonCounters(6);
    EXPECT_EQ(p.aiAge, 255) << "held at 255";
    EXPECT_EQ(p.aiPauseTimer, 0) << "stops at 0";
    EXPECT_EQ(p.aiCooldown, 0);
}

// The whole step runs the counters of the players, never of the referee;
// a person whose motion controller is inactive keeps his state and his
// countdowns (no action step) but still moves by his velocity.
TEST_F(PersonStep, InactivePersonsGetNoActionStep) {
    PersonRecord& ref = mtPersons[0];
    ref.aiAge = 3;
    PersonRecord& p = mtPersons[7];
    p.aiAge = 3;
    p.motion->active = 0;
    p.actionState = ACT_1_RUN;
    p.actionStep = 5;
    p.stateTimer = 4;
    p.runSpeed = 0;
    taiStepAllPersons();
    EXPECT_EQ(ref.aiAge, 3);
    EXPECT_EQ(p.aiAge, 4);
    EXPECT_EQ(p.actionState, ACT_1_RUN);
    EXPECT_EQ(p.actionStep, 5);
    EXPECT_EQ(p.stateTimer, 4);
    p.motion->active = 1;
}

// The referee gets no geometry or counters but his action step, countdowns
// included; a player with an active controller gets both.
TEST_F(PersonStep, TheRefereeGetsHisActionStepOnly) {
    PersonRecord& ref = mtPersons[0];
    PersonRecord& p = mtPersons[8];
    ASSERT_TRUE(ref.motion && ref.motion->active);
    ref.aiAge = 9;
    ref.aiCooldown = 4;
    ref.chaseHold = 5;
    p.aiCooldown = 4;
    p.chaseHold = 5;
    taiStepAllPersons();
    EXPECT_EQ(ref.aiAge, 9);
    EXPECT_EQ(ref.aiCooldown, 4) << "no counters for the referee";
    EXPECT_EQ(ref.chaseHold, 4) << "his action step's countdowns";
    EXPECT_EQ(p.aiCooldown, 3);
    EXPECT_EQ(p.chaseHold, 4);
}

}  // namespace
