// Plan 12 and its two tests: the danger check, the back pass check (with
// its one draw) and the plan's steps through the dispatcher.
#include "match/ai/plans/plansafety.h"
#include "match/core/actionstates.h"
#include "match/actions/command/command.h"
#include "match/ai/plans/planhandlers.h"
#include "match/core/plans.h"
#include "match/teamai/refcalls.h"
#include "plansafetyfixture.h"

namespace {

using Plan12Test = HolderPlanTest;

constexpr int kOpp = 14;
constexpr int kMate = 7;

void dispatch(PersonRecord& h, uint32_t step) {
    h.plan = 12;
    h.aiPlanStep = step;
    h.aiReactTimer = 0;
    aiStepBallHolderPlan(h.index);
}

// The seed after n draws from seed.
uint32_t seedAfterDraws(uint32_t seed, int n) {
    const uint32_t keep = mtGetRandomSeed();
    mtSetRandomSeed(seed);
    for (int i = 0; i < n; i++) mtRandom(100);
    const uint32_t after = mtGetRandomSeed();
    mtSetRandomSeed(keep);
    return after;
}

TEST_F(Plan12Test, DangerCheckByPlaceAndPressure) {
    struct Case {
        const char* name;
        int person;
        float x, z;
        float ox, oz;   // the opponent's offset
        float mx, mz;   // a team-mate's offset (0, 0: none)
        int want;
    };
    const Case cases[] = {
        {"keeper, opponent 2000 away", 1, -12000, 0, 0, 2000, 0, 0, 1},
        {"keeper, opponent 2047 away", 1, -12000, 0, 0, 2047, 0, 0, 1},
        {"keeper, opponent 2100 away: free", 1, -12000, 0, 0, 2100, 0, 0, 0},
        {"keeper, opponent 4000 ahead in his facing lane", 1, -12000, 0, 4000, 0, 0, 0, 1},
        {"near the goal line centre, opponent 900 away", kHolder, 9000, 1000, 0, 900, 0, 0, 1},
        {"same, opponent 1100 away", kHolder, 9000, 1000, 0, 1100, 0, 0, 0},
        {"same, a team-mate right ahead", kHolder, 9000, 1000, 0, 900, 300, 0, 0},
        {"by the box, opponent 2500 ahead", kHolder, 9500, 5000, 2500, 0, 0, 0, 1},
        {"by the box, opponent 2600 ahead", kHolder, 9500, 5000, 2600, 0, 0, 0, 0},
        {"own half, opponent 1000 away", kHolder, -7000, 0, 0, 1000, 0, 0, 1},
        {"own half, opponent 1100 away", kHolder, -7000, 0, 0, 1100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[c.person];
        place(c.person, c.x, c.z);
        p.facing = p.refDir = 0;
        place(kOpp, c.x + c.ox, c.z + c.oz);
        if (c.mx != 0.0f || c.mz != 0.0f) place(kMate, c.x + c.mx, c.z + c.mz);
        geometry();
        EXPECT_EQ(aiClearDangerCheck(c.person), c.want) << c.name;
    }
}

class BackPassTest : public Plan12Test {
protected:
    // Pressed from behind near his own goal, facing his keeper.
    void pressedFacingKeeper(float facingOff = 0.0f) {
        PersonRecord& h = holder();
        mtPersons[1].pos[0] = -12800.0f;
        mtPersons[1].pos[2] = 0.0f;
        holderAt(-9000, 2500, uint16_t(mtAngleTo(-9000, 2500, -12800, 0) + int32_t(facingOff)));
        h.refDir = 0;
        place(kOpp, -7600, 2500);
        geometry();
    }
};

TEST_F(BackPassTest, StrictAndPressedRulesWithTheirDraw) {
    struct Case {
        const char* name;
        int strict;
        bool turned;
        float facingOff;
        int mateRating;
        int want;
        int draws;
    };
    const Case cases[] = {
        {"strict, in reach and in view", 1, false, 0, 0, 1, 0},
        {"strict, 14335 off the facing", 1, false, 14335, 0, 1, 0},
        {"strict, 14336 off the facing", 1, false, 14336, 0, 0, 0},
        {"the draw gives way, not turned: no press", 0, false, 0, 0, 0, 1},
        {"the draw gives way, turned: pressed", 0, true, 0, 0, 1, 1},
        {"pressed, 16383 off", 0, true, 16383, 0, 1, 1},
        {"pressed, 16384 off", 0, true, 16384, 0, 0, 1},
        {"pressed, a team-mate rated 50", 0, true, 0, 50, 0, 1},
        {"pressed, a team-mate rated 49", 0, true, 0, 49, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        pressedFacingKeeper(c.facingOff);
        aiTurnedFlag[0] = c.turned ? 1 : 0;
        mtPersons[kMate].passRating = uint8_t(c.mateRating);
        mtSetRandomSeed(777);
        EXPECT_EQ(aiBackPassCheck(kHolder, c.strict), c.want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seedAfterDraws(777, c.draws)) << c.name << ": draws";
    }
}

TEST_F(BackPassTest, EligibilityNeedsRoomPressureAndAFreeKeeper) {
    pressedFacingKeeper();
    EXPECT_EQ(aiBackPassCheck(kHolder, 1), 1);
    mtPersons[1].actionState = GK_157_COME_OUT;  // the keeper is saving
    EXPECT_EQ(aiBackPassCheck(kHolder, 1), 0);
    mtPersons[1].actionState = ACT_0_STAND;
    place(kOpp, -5000, 2500);  // nobody within 2048
    geometry();
    EXPECT_EQ(aiBackPassCheck(kHolder, 1), 0);
    // Too close to his own goal to pass back.
    SetUp();
    mtPersons[1].pos[0] = -12800.0f;
    holderAt(-10500, 1500, uint16_t(mtAngleTo(-10500, 1500, -12800, 0)));
    place(kOpp, -9500, 1500);
    geometry();
    EXPECT_EQ(aiBackPassCheck(kHolder, 1), 0);
    // A loose ball rolling toward the heading is never passed back.
    SetUp();
    pressedFacingKeeper();
    BallHolder = 0;
    mtBall->dir = 0;
    ballAt(-8900, 2500);
    geometry();
    EXPECT_EQ(aiBackPassCheck(kHolder, 1), 0);
}

TEST_F(BackPassTest, StepsOfThePlanThroughTheDispatcher) {
    PersonRecord& h = holder();
    // Step 0 arms the timer and goes on with step 1: the back pass is on.
    pressedFacingKeeper();
    aiTurnedFlag[0] = 1;
    dispatch(h, 0);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE);
    EXPECT_EQ(h.aiPlanStep, 2u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(48)));
    // Step 2 with the keeper in view: the pass plan to him at step 1, flag 1.
    dispatch(h, 2);
    EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(h.aiTargetPerson, 1u);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(aiPassPlanFlag[0], 1);
    // Keeper behind him: he turns toward him by at most a quarter.
    SetUp();
    pressedFacingKeeper(20000);
    dispatch(h, 2);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE);
    EXPECT_EQ(h.heldWord, runBits(mtAngleApproach(h.angleTo[1], h.facing, 16384)));
    // Step 3 clears: deep in his half, the plan ends on the clearing kick.
    dispatch(h, 3);
    EXPECT_EQ(h.plan, PLAN_0_NONE);
    EXPECT_NE(h.commandWord & (CMD_KICK9 | CMD_SHOOT), 0u);
}

TEST_F(Plan12Test, StepFourReturnsToStepOneOrRetreats) {
    PersonRecord& h = holder();
    // Timer out and nobody within 2048: back to step 1 with 32 frames.
    holderAt(-5000, 0, 0);
    place(kOpp, -5000, 2100);
    geometry();
    h.aiPlanTimer = 0;
    dispatch(h, 4);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(32)));
    // An opponent 1500 ahead, the way back free: he retreats toward his own goal.
    SetUp();
    holderAt(-5000, 0, 0);
    place(kOpp, -3500, 0);
    geometry();
    h.aiPlanTimer = 20;
    dispatch(h, 4);
    EXPECT_EQ(h.aiPlanStep, 4u);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE) << "no clearance ended the plan";
    EXPECT_EQ(h.commandWord & (CMD_KICK9 | CMD_SHOOT), 0u);
    EXPECT_EQ(h.heldWord, runBits(mtAngleApproach(h.ownGoalDir, h.facing, 16384)));
    // The same with an opponent 1000 ahead: no retreat, he dribbles on.
    SetUp();
    holderAt(-5000, 0, 0);
    place(kOpp, -4000, 0);
    geometry();
    h.aiPlanTimer = 20;
    dispatch(h, 4);
    EXPECT_NE(h.heldWord, runBits(mtAngleApproach(h.ownGoalDir, h.facing, 16384)));
}

TEST_F(Plan12Test, DribbleWithNoWayOutAlwaysTriesAClearance) {
    PersonRecord& h = holder();
    holderAt(2000, 0, 0);
    geometry();
    for (uint8_t& t : ThreatMap) t = 100;
    h.plan = 12;
    h.aiPlanStep = 5;
    h.commandWord = 0;
    aiPlanEscape(kHolder);
    EXPECT_EQ(h.plan, PLAN_0_NONE) << "the clearance ends the plan";
    EXPECT_NE(h.commandWord & (CMD_KICK9 | CMD_SHOOT), 0u);
    // A free way: the run command along it with the side's dash flag, no clearance.
    geometry();
    h.plan = 12;
    h.aiPlanStep = 5;
    h.commandWord = 0;
    aiPlanEscape(kHolder);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE);
    EXPECT_EQ(h.commandWord & (CMD_KICK9 | CMD_SHOOT), 0u);
    EXPECT_EQ(h.heldWord, runBits(aiRunOctantDir[0], aiDashFlag[0] != 0));
}

}  // namespace
