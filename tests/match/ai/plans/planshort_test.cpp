// The short plans through the plan dispatcher: plan 8's step from the attack
// code, plan 11's receiver search, turn window and pass, and the forced long
// kicks of plans 17 and 18.
#include <vector>
#include "match/core/actionstates.h"

#include "match/ai/passtries.h"
#include "match/ai/plans/planshort.h"
#include "match/ai/plans/planhandlers.h"
#include "match/actions/command/command.h"
#include "match/core/plans.h"
#include "plansafetyfixture.h"

namespace {

using Plan8Test = HolderPlanTest;

// Runs the holder's plan once through the dispatcher at the given plan step.
void dispatch(PersonRecord& h, int plan, uint32_t step) {
    h.plan = uint16_t(plan);
    h.aiPlanStep = step;
    h.aiReactTimer = 0;
    aiStepBallHolderPlan(h.index);
}

TEST_F(Plan8Test, StepComesFromTheAttackCodeOnce) {
    struct Case {
        uint8_t code;
        uint32_t step;
    };
    const Case cases[] = {{16, 1}, {17, 2}, {20, 5}, {26, 11}, {27, 1}, {0, 1}, {13, 1}};
    geometry();
    PersonRecord& h = holder();
    for (const Case& c : cases) {
        aiSideCode[0] = c.code;
        aiSideCodeTimer[0] = 200;
        dispatch(h, 8, 0);
        EXPECT_EQ(h.plan, PLAN_8_STEP_FROM_CODE) << int(c.code);
        EXPECT_EQ(h.aiPlanStep, c.step) << "code " << int(c.code);
        // A chosen step is left alone.
        aiSideCode[0] = 17;
        dispatch(h, 8, c.step);
        EXPECT_EQ(h.aiPlanStep, c.step) << "code " << int(c.code);
    }
}

TEST_F(Plan8Test, TurnWindowByStateDistancePaceAndLane) {
    struct Case {
        const char* name;
        uint8_t state;
        float dist;
        int32_t targetSpeed;
        uint8_t rating, lane;
        uint16_t want;
    };
    const Case cases[] = {
        {"standing, 1000 away", 0, 1000, 0, 50, 1, 14336},
        {"2047 away", 0, 2047, 0, 50, 1, 14336},
        {"2048 away: next band", 0, 2048, 0, 50, 1, 10240},
        {"3071 away", 0, 3071, 0, 50, 1, 10240},
        {"3072 away", 0, 3072, 0, 50, 1, 9216},
        {"4096 away", 0, 4096, 0, 50, 1, 8192},
        {"6144 away", 0, 6144, 0, 50, 1, 6144},
        {"receiving, 1000 away", 11, 1000, 0, 50, 1, 8192},
        {"first touch, 4096 away", 2, 4096, 0, 50, 1, 6144},
        {"state 14, 6144 away", 14, 6144, 0, 50, 1, 4096},
        {"target at the cap does not run", 0, 1000, 6400, 50, 1, 14336},
        {"running target halves", 0, 1000, 6401, 50, 1, 17408},
        {"running target, floor 6144 holds", 0, 5000, 6401, 50, 1, 14336},
        {"poor rating, lane behind: a quarter", 0, 1000, 0, 19, 0, 18944},
        {"poor rating, oblique lane: a quarter", 0, 1000, 0, 19, 4, 18944},
        {"poor rating, lane ahead: five eighths", 0, 1000, 0, 19, 1, 16640},
        {"poor rating, other lane: unchanged", 0, 1000, 0, 19, 2, 14336},
        {"rating 20 is not poor", 0, 1000, 0, 20, 0, 14336},
        {"poor rating, lane behind, 3500 away: a half", 0, 3500, 0, 19, 0, 14848},
        {"poor rating, lane behind, 5000 away: three quarters", 0, 5000, 0, 19, 0, 11264},
    };
    PersonRecord& h = holder();
    const int t = 7;
    for (const Case& c : cases) {
        place(t, c.dist, 0.0f);
        mtPersons[t].runSpeed = c.targetSpeed;
        mtPersons[t].passRating = c.rating;
        mtPersons[t].laneClass = c.lane;
        h.actionState = c.state;
        h.aiTargetPerson = t;
        geometry();
        EXPECT_EQ(aiPassTurnWindow(kHolder, h.angleTo[t], h.distTo[t]), c.want) << c.name;
    }
    // An opponent in the 24-wide lane within 1536 takes a third off the penalty.
    place(t, 1000, 0);
    mtPersons[t].runSpeed = 0;
    mtPersons[t].passRating = 50;
    h.actionState = ACT_0_STAND;
    place(14, 1300, 0);
    geometry();
    EXPECT_EQ(aiPassTurnWindow(kHolder, h.angleTo[t], h.distTo[t]), 20480 - 4096);
}

TEST_F(Plan8Test, TurnAndPassPlaysOnceTheRunLinesUp) {
    // The edge case: a receiver 1000 away with clear lanes who does not run is
    // passed to once the run angle is within 14336 of him.
    struct Case {
        uint16_t off;  // facing (the run angle) off the receiver
        bool passes;
    };
    PersonRecord& h = holder();
    const int t = 7;
    for (const Case c : {Case{0, true}, Case{14335, true}, Case{14336, false}, Case{20000, false}}) {
        SetUp();
        place(t, 0, -1000);  // at angle 16384 from the holder
        mtPersons[t].passRating = 50;
        h.aiTargetPerson = t;
        h.facing = h.refDir = uint16_t(16384 - c.off);
        h.aiPlanTimer = 40;
        geometry();
        dispatch(h, 11, 2);
        EXPECT_EQ(kicksTowardAMate(), c.passes ? 1u : 0u) << c.off;
        if (c.passes) {
            EXPECT_EQ(uint32_t(holder().targetPerson), uint32_t(t));
            EXPECT_EQ(holder().kickRequest, 0x4000u);
            EXPECT_EQ(holder().kickChoice, 0);
            EXPECT_EQ(h.plan, PLAN_0_NONE) << "the kick request ends the plan";
        } else {
            EXPECT_EQ(h.plan, PLAN_11_TURN_AND_PASS);
            EXPECT_EQ(h.heldWord, runBits(16384)) << c.off << ": turns straight at him, the lanes being free";
        }
    }
    // With the timer run out the turn is the facing turned by at most 8192.
    SetUp();
    place(t, 0, -1000);
    mtPersons[t].passRating = 50;
    h.aiTargetPerson = t;
    h.facing = h.refDir = 49152;
    h.aiPlanTimer = 0;
    geometry();
    dispatch(h, 11, 2);
    EXPECT_EQ(h.heldWord, runBits(uint16_t(mtAngleApproach(16384, 49152, 8192))));
    // A receiver whose rating fell to 1 is searched for again.
    mtPersons[t].passRating = 1;
    h.aiPlanTimer = 40;
    dispatch(h, 11, 2);
    EXPECT_EQ(h.aiPlanStep, 1u);
    mtPersons[t].passRating = 2;
    dispatch(h, 11, 2);
    EXPECT_EQ(h.aiPlanStep, 2u);
}

TEST_F(Plan8Test, ReceiverSearchRunsItsTriesInOrder) {
    PersonRecord& h = holder();
    holderAt(-2000, 3000, 40000);  // facing, heading and goal all differ
    h.refDir = 20000;
    LastToucherHistory[0] = 9;
    PassLockTimer[0] = 7;
    geometry();
    dispatch(h, 11, 0);
    EXPECT_EQ(PassLockTimer[0], 0) << "the pass lock is cleared every frame";
    EXPECT_EQ(h.plan, PLAN_1_DRIBBLE) << "nobody found with the ball held: plan 1";
    // The last passer, rated 60, along the facing: the tries at 80 miss him and
    // the early 50 tries skip him; the fifth, which does not, finds him: step 2
    // with the timer at 64 frames.
    struct Case {
        const char* name;
        int mate;
        uint8_t rating;
        bool found;
    };
    const Case cases[] = {
        {"the last passer rated 60: found by the try that does not skip him", 9, 60, true},
        {"another mate rated 60: found", 8, 60, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(-2000, 3000, 40000);
        h.refDir = 20000;
        LastToucherHistory[0] = 9;
        const float fx = float(mtCosMul(40000, 2000)), fz = float(mtNegSinMul(40000, 2000));
        place(c.mate, -2000 + fx, 3000 + fz);
        geometry();
        mtPersons[c.mate].passRating = c.rating;
        mtPersons[c.mate].laneClass = 1;
        dispatch(h, 11, 1);
        if (c.found) {
            EXPECT_EQ(h.aiTargetPerson, uint32_t(c.mate)) << c.name;
            EXPECT_EQ(h.aiPlanStep, 2u) << c.name;
            EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(64))) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_1_DRIBBLE) << c.name;
        }
    }
    // A loose ball still rolling to him: nobody found, he waits without a command.
    SetUp();
    holderAt(-2000, 3000, 40000);
    BallHolder = 0;
    ballAt(-2000, 3400);
    geometry();
    dispatch(h, 11, 0);
    EXPECT_EQ(h.plan, PLAN_11_TURN_AND_PASS);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(32)));
    EXPECT_EQ(h.heldWord, 0u);
    ballAt(-2000, 3255);  // 255 away: at his feet
    geometry();
    dispatch(h, 11, 1);
    EXPECT_EQ(h.plan, PLAN_1_DRIBBLE);
}

TEST_F(Plan8Test, TurnAndPassHoldsStillWhileALongBallComesIn) {
    PersonRecord& h = holder();
    h.actionState = ACT_11_PASS_RECEIVER;
    h.heldWord = h.aiHeldCmd = 0x20;
    geometry();
    mtBall->possessionCountdown = uint16_t(taiFramesToSteps(24) + 1);
    h.plan = 11;
    h.aiPlanStep = 0;
    aiPlanTurnAndPass(kHolder);
    EXPECT_EQ(h.heldWord, 0u);
    EXPECT_EQ(h.aiPlanStep, 0u);
    mtBall->possessionCountdown = uint16_t(taiFramesToSteps(24));
    aiPlanTurnAndPass(kHolder);
    EXPECT_TRUE(h.plan != 11 || h.aiPlanStep != 0) << "step 1 runs at once";
}

TEST_F(Plan8Test, ForcedLongKicksAimAndKick) {
    struct Case {
        const char* name;
        int person;
        float x, z;
        bool footBit;
        bool deep;
        float aimX, aimZ, fromX, fromZ;  // the aim is the direction from (from) to (aim)
    };
    const Case cases[] = {
        {"wide, side 0, +z, right foot: short", kHolder, 0, 2000, false, false, 7680, 2000, 0, 8729},
        {"wide, side 0, +z, left foot: long", kHolder, 0, 2000, true, false, 10240, 2000, 0, 8729},
        {"wide, side 0, -z, left foot: short", kHolder, 0, -2000, true, false, 7680, -2000, 0, -8729},
        {"wide, side 1, +z, right foot: long", 16, 0, 2000, false, false, -10240, 2000, 0, 8729},
        {"deep, side 0, +z", kHolder, 1000, 500, false, true, 13465, 3752, 1000, 500},
        {"deep, side 1 aims at -13465", 16, 1000, -500, false, true, -13465, -3752, 1000, -500},
        {"deep, side 1, z = 0 counts as +", 16, 1000, 0, false, true, -13465, 3752, 1000, 0},
    };
    for (const Case& c : cases) {
        place(c.person, c.x, c.z);
        ability(c.person, 0, 0, c.footBit ? 1 : 0);
        const uint16_t aim = c.deep ? aiKickOutDeepAim(c.person) : aiKickOutWideAim(c.person);
        const int32_t want = int32_t(mtAngleTo(c.fromX, c.fromZ, c.aimX, c.aimZ));
        // The wide aim goes through a point placed with the sine table (1/512 turn steps).
        EXPECT_LE(int32_t(mtAngleDiff(aim, uint32_t(want))), c.deep ? 0 : 128) << c.name;
    }
}

TEST_F(Plan8Test, ForcedLongKickStepsTurnThenKick) {
    PersonRecord& h = holder();
    holderAt(0, 0, 0);
    geometry();
    const uint16_t aim = aiKickOutDeepAim(kHolder);
    // Step 0: without the ball, run at it; with it, step 1.
    BallHolder = 0;
    dispatch(h, 18, 0);
    EXPECT_EQ(h.aiPlanStep, 0u);
    EXPECT_EQ(h.heldWord, runBits(h.angleToBall));
    BallHolder = kHolder;
    dispatch(h, 18, 0);
    EXPECT_EQ(h.aiPlanStep, 1u);
    // Step 1: the kick waits until the facing is within 8192 of the aim.
    h.facing = uint16_t(aim + 8192);
    dispatch(h, 18, 1);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(h.heldWord, runBits(aim));
    h.facing = uint16_t(aim + 8191);
    dispatch(h, 18, 1);
    EXPECT_EQ(h.aiPlanStep, 2u);
    // Step 2: the long kick is pressed; the plan stays while he is the last toucher.
    LastToucherHistory[0] = kHolder;
    h.heldWord = 0;
    dispatch(h, 18, 2);
    EXPECT_NE(h.heldWord & CMD_KICK9, 0u);
    EXPECT_EQ(h.aimDir, aim);
    EXPECT_EQ(h.plan, PLAN_18_KICK_OUT_DEEP);
    LastToucherHistory[0] = 9;  // the ball has gone to another player
    dispatch(h, 18, 2);
    EXPECT_EQ(h.plan, PLAN_0_NONE);
    // Once the kick shows on the ball the plan ends too.
    LastToucherHistory[0] = kHolder;
    mtBall->touchKind = 2;
    dispatch(h, 17, 2);
    EXPECT_EQ(h.plan, PLAN_0_NONE);
}

}  // namespace
