// The forward ball, the shooting approach and the wing play, each run through
// the ball holder's plan dispatcher on a few persons placed by hand.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <vector>

#include "match/actions/basic/geometry.h"
#include "match/actions/command/command.h"
#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/passsearch.h"     // aiTryForwardPass
#include "match/ai/plans/plan.h"
#include "match/control/padcommand.h"
#include "match/ai/plans/planshoot.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/plans/planwing.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/reset.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kHolder = 5;  // side 0, attacks toward +x
constexpr int kMate = 9;
constexpr uint32_t kShot = 0x8000, kLong = 0x2000;

class HolderPlans : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        mtFrameCounter = 1;  // off the escape lists' refresh period
        SideTactics[0] = SideTactics[1] = SideTacticsRecord{50, 1, 0, 50, 50, 50};
        holderAt(0.0f, 0.0f);
        aiCaseCountdown = 0;
        plSetEscapeLists(255);
        PassLockTimer[0] = PassLockTimer[1] = 0;
        aiWallPassReset();
        BallHolder = kHolder;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
        aiWingTurnDir[0] = aiWingTurnDir[1] = 0;  // a case's turn would steer a later match's first wing carry
    }
    void holderAt(float x, float z, uint16_t facing = 0) {
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = x;
        h.pos[2] = z;
        h.facing = facing;
        h.refDir = 0;
        ballAt(x + 150.0f, z);
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = z;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
    // Geometry of everybody, and the octant pressure all at one value.
    static void geometry(uint8_t pressure = 0) {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        std::memset(ThreatMap, pressure, sizeof ThreatMap);
    }
    static void ability(int i, int word, int shift, uint32_t value, uint32_t width = 127) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(width << shift)) | (value << shift);
    }
    // One dispatcher frame for the holder in plan / step.
    void dispatch(uint16_t plan, uint32_t step) {
        PersonRecord& h = mtPersons[kHolder];
        h.plan = plan;
        h.aiPlanStep = step;
        aiStepBallHolderPlan(kHolder);
    }
    static uint32_t draws(uint32_t seed) {
        // The draws since the seed was set: replay the stream until it meets the seed word.
        const uint32_t now = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        uint32_t n = 0;
        while (mtGetRandomSeed() != now && n < 1000) {
            mtRandom(2);
            n++;
        }
        return n;
    }
};

// --- plan 14 ---------------------------------------------------------------

TEST_F(HolderPlans, ForwardBallStepThreeTable) {
    struct Case {
        const char* name;
        uint16_t facing;    // the run direction (the run aim follows the facing)
        float mx, mz;       // the receiver
        float ox, oz;       // an opponent, x > 20000 for none
        uint32_t timer;
        uint16_t wantPlan;
        uint32_t wantStep;
        uint32_t wantKick;  // kickRequest
    };
    const Case cases[] = {
        {"receiver toward goal, way free: on-ball move first", 0, 6000, 500, 99999, 0, 5, 14, 4, 0},
        {"receiver along the run off the goal line: long pass", 0, 3000, -4000, 99999, 0, 5, 0, 0, kLong},
        {"receiver toward goal with an opponent at 1800: long pass", 0, 6000, 500, -1800, 0, 5, 0, 0, kLong},
        {"receiver just inside 12288 of the run", 0, 3000, -6200, 99999, 0, 5, 0, 0, kLong},
        {"receiver square, lane blocked: pass under 16384", 0, 3000, -9000, 1200, -1800, 5, 0, 0, kLong},
        {"receiver square, lane free, plan timer on: carry toward him", 0, 3000, -9000, 99999, 0, 5, 14, 3, 0},
        {"receiver square, timer out, no one-two: plan 0", 0, 3000, -9000, 99999, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0, c.facing);
        place(kMate, c.mx, c.mz);
        if (c.ox < 20000) place(15, c.ox, c.oz);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.aiTargetPerson = kMate;
        h.aiPlanTimer = c.timer + 1;  // the dispatcher lowers it first
        dispatch(14, 3);
        EXPECT_EQ(h.plan, c.wantPlan) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.wantStep) << c.name;
        EXPECT_EQ(h.kickRequest, c.wantKick) << c.name;
        if (c.wantKick) {
            EXPECT_EQ(h.passTarget, kMate) << c.name;
            EXPECT_NE(h.commandWord & kLong, 0u) << c.name << ": the interpreter sees the long-pass press";
        }
        if (c.wantStep == 3) {
            EXPECT_NE(h.heldWord & 0xF0u, 0u) << c.name << ": a run command";
        }
        TearDown();
    }
}

TEST_F(HolderPlans, ForwardBallIntoSpaceTakesTheChanceDraw) {
    // The runner is far up through the middle, square to the run (facing -z).
    for (const bool succeed : {true, false}) {
        SetUp();
        holderAt(0, 0, 16384);
        place(kMate, 7000, 3000);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.aiTargetPerson = kMate;
        h.aiPlanTimer = 5;
        // The draws at the edge of the 20 % chance.
        const uint32_t seed = seedForDraws({succeed ? drawIs(100, 19) : drawIs(100, 20)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        dispatch(14, 3);
        EXPECT_EQ(draws(seed), 1u) << "plan 14 runs no call check: one draw, the chance";
        if (succeed) {
            EXPECT_EQ(h.plan, PLAN_0_NONE);
            EXPECT_EQ(h.kickRequest, kLong);
            EXPECT_NE(h.heldWord & 0x400u, 0u) << "no receiver: the pass goes into space";
        } else {
            EXPECT_EQ(h.plan, PLAN_14_FORWARD_BALL) << "the chance failed: carry on";
            EXPECT_EQ(h.kickRequest, 0u);
        }
        TearDown();
    }
    // 4095 in x short of the runner: no pass into space whatever the draw.
    holderAt(3000, 0, 16384);
    place(kMate, 7095, 3000);
    geometry();
    mtPersons[kHolder].aiTargetPerson = kMate;
    mtPersons[kHolder].aiPlanTimer = 5;
    mtSetRandomSeed(seedForDraws({chanceOk(20)}));
    dispatch(14, 3);
    EXPECT_EQ(mtPersons[kHolder].kickRequest, 0u);
}

TEST_F(HolderPlans, ForwardBallStepZeroWalksByLeadAndFreedom) {
    struct Case {
        const char* name;
        uint8_t zone;
        float mx, mz;
        bool marked;     // an opponent within 1792 of the receiver
        int want;        // aiTargetPerson after step 3 is set, 0 for plan 0
    };
    const Case cases[] = {
        {"free receiver far ahead", 0, 4000, 2000, false, kMate},
        {"receiver 70 degrees off the heading", 0, 2100, 6000, false, kMate},
        {"free receiver square to the heading is taken", 4, 100, 6000, false, kMate},
        {"zone 0 wants 2048 ahead: 2000 is short", 0, 2000, 3000, false, 0},
        {"zone 3 wants 1024 ahead: 1100 will do", 3, 1100, 3000, false, kMate},
        {"zone 4 wants no lead", 4, 10, 3100, false, kMate},
        {"marked receiver square to the heading is not", 4, 100, 6000, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0, 0);
        TeamLines[0].foreLine = 0;  // no forward receiver of the plan chooser's kind
        for (int i = 2; i <= 11; i++)
            if (i != kHolder) place(i, -10000, float(-5000 + 1000 * i));  // the others stay behind
        place(kMate, c.mx, c.mz);
        if (c.marked) place(15, c.mx + 1000, c.mz);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = c.zone;
        dispatch(14, 0);
        if (c.want) {
            EXPECT_EQ(h.plan, PLAN_14_FORWARD_BALL) << c.name;
            EXPECT_EQ(h.aiPlanStep, 3u) << c.name;
            EXPECT_EQ(h.aiTargetPerson, uint32_t(c.want)) << c.name;
            EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(100))) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name;
        }
        TearDown();
    }
}

// Step 2's second walk (nobody ahead within 8729 in z) grades like step 0
// over the whole walk, from the highest index down: the first team-mate in
// the 12288 window is taken at once (step 0's words; the short list "6144..
// 10239 with chance 1/3" is read as its replacement bands), a later one 6144
// or more off the heading replaces him on a 1-in-3 (below 10240) or 1-in-5
// draw, one nearer the heading never does. The holder stands at (-10000,
// -4500) heading +x: (5000, 4500) lies 5636 off the heading, (-2000, 4500)
// 8806, (-5000, 4500) 11096, (-7000, 4500) 13030.
TEST_F(HolderPlans, ForwardBallStepTwoGradesTheWholeSecondWalk) {
    struct Case {
        const char* name;
        float x10, z10, x8, z8;  // team-mates 10 and 8; the others stay behind
        std::vector<ScriptedDraw> script;
        int want;   // aiTargetPerson at step 3, 0 for plan 0
        int draws;
    };
    const Case cases[] = {
        {"near the heading first, the wider one wins his draw", 5000, 4500, -2000, 4500, {drawIs(3, 0)}, 8, 1},
        {"near the heading first, the wider one loses his draw", 5000, 4500, -2000, 4500, {drawNot0(3)}, kMate + 1, 1},
        {"the wider one first is taken without a draw; the nearer never replaces", -2000, 4500, 5000, 4500, {}, kMate + 1, 0},
        {"the widest band replaces on a 1-in-5 draw", 5000, 4500, -5000, 4500, {drawIs(5, 0)}, 8, 1},
        {"the widest band keeps the first on the other four", 5000, 4500, -5000, 4500, {drawNot0(5)}, kMate + 1, 1},
        {"past the window nobody", -7000, 4500, -9000, 6000, {}, 0, 0},
        {"the first walk's team-mate within 8729 in z is taken", 5000, 4500, 0, 0, {}, 8, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(-10000, -4500, 0);
        for (int i = 2; i <= 11; i++)
            if (i != kHolder) place(i, -12000, float(-5000 + 1000 * i));
        place(kMate + 1, c.x10, c.z10);
        place(8, c.x8, c.z8);
        geometry();
        const uint32_t seed = c.script.empty() ? 77u : seedForDraws(c.script);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        PersonRecord& h = mtPersons[kHolder];
        dispatch(14, 2);
        if (c.want) {
            EXPECT_EQ(h.plan, PLAN_14_FORWARD_BALL) << c.name;
            EXPECT_EQ(h.aiPlanStep, 3u) << c.name;
            EXPECT_EQ(h.aiTargetPerson, uint32_t(c.want)) << c.name;
        } else {
            EXPECT_EQ(h.plan, PLAN_0_NONE) << c.name;
        }
        EXPECT_EQ(c9DrawsSince(seed, 50), c.draws) << c.name;
        TearDown();
    }
}

TEST_F(HolderPlans, ForwardBallStepZeroStartsTheWideWaitByDraws) {
    // Running 8192 off the heading out wide: the style draw may halve the
    // chance (29, or 14 when the draw is below styleC 50), a zero second draw
    // starts the long-ball wait.
    struct Case {
        float z;
        int32_t style, second;
        bool wait;
        uint8_t level = 3;
    };
    const Case cases[] = {
        {6000, 49, 0, true},  {6000, 50, 0, true}, {6000, 49, 13, false},
        {5820, 50, 0, true},  {5819, 50, 0, false},
        {6000, 50, 128, false, 1}, {6000, 50, 0, true, 1},  // below level 2: 100 more, 129
    };
    for (const Case& c : cases) {
        SetUp();
        SideTactics[0].styleC = 50;
        LevelSetting = c.level;
        if (c.level < 3) mtPersons[kHolder].controlByte = 0;
        holderAt(0, c.z, 8192);
        TeamLines[0].foreLine = 0;
        geometry();
        const int32_t chance = (c.style < 50 ? 14 : 29) + (c.level < 2 ? 100 : 0);
        const uint32_t seed = seedForDraws({drawIs(150, c.style), drawIs(chance, c.second)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        dispatch(14, 0);
        PersonRecord& h = mtPersons[kHolder];
        EXPECT_EQ(h.plan == 14 && h.aiPlanStep == 16, c.wait) << "z " << c.z << " draws " << c.style << ", " << c.second;
        if (c.wait) {
            EXPECT_EQ(draws(seed), 2u);
            EXPECT_EQ(aiLongBallWait[0], uint8_t(taiFramesToSteps(255)));
        }
        TearDown();
    }
}

TEST_F(HolderPlans, ForwardBallWaitsThenPassesAtTheMoment) {
    PersonRecord& h = mtPersons[kHolder];
    place(kMate, 6000, 0);
    geometry();
    h.aiTargetPerson = kMate;
    h.runSpeed = 0;
    h.aiPlanTimer = 0;
    // Standing: step 5 at once, whose test passes with the timer out? it was just set.
    dispatch(14, 4);
    EXPECT_EQ(h.plan, PLAN_14_FORWARD_BALL);
    EXPECT_EQ(h.aiPlanStep, 5u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(80)));
    EXPECT_EQ(h.kickRequest, 0u);
    h.aiPlanTimer = 1;  // runs out this frame: the pass moment
    dispatch(14, 5);
    EXPECT_EQ(h.plan, PLAN_0_NONE);
    EXPECT_EQ(h.kickRequest, kLong);
}

// --- plan 13 ---------------------------------------------------------------

TEST_F(HolderPlans, ShootingApproachStepTable) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing;
        uint8_t zone;
        uint8_t pressure;  // every octant
        bool turned;
        float ox, oz;      // an opponent, x > 20000 none
        uint32_t step;
        uint16_t wantPlan;
        uint32_t wantStep;
        bool shot;
    };
    const Case cases[] = {
        {"step 11 facing off goal, lane free: turn to goal", 9000, 2000, 16384, 3, 0, false, 99999, 0, 11, 13, 11, false},
        {"step 11 with an opponent at 400: shoot", 9000, 2000, 16384, 3, 0, false, 9000, 2400, 11, 13, 12, true},
        {"step 11 facing goal: shoot", 9000, 2000, 4000, 3, 0, false, 99999, 0, 11, 13, 12, true},
        {"step 3 shoots", 9000, 0, 0, 3, 0, false, 99999, 0, 3, 13, 12, true},
        {"carry without a free octant: shoot", 6000, 0, 0, 3, 99, false, 99999, 0, 1, 13, 12, true},
        {"carry without a free octant, turned: carry on", 6000, 0, 0, 3, 99, true, 99999, 0, 1, 13, 1, false},
        {"wing carry takes an octant at pressure 50", 6000, 3000, 0, 4, 50, false, 99999, 0, 1, 13, 1, false},
        {"wing carry at pressure 51: shoot", 6000, 3000, 0, 4, 51, false, 99999, 0, 1, 13, 12, true},
        {"central carry takes an octant at pressure 30", 6000, 0, 0, 4, 30, false, 99999, 0, 1, 13, 1, false},
        {"central carry at pressure 31: shoot", 6000, 0, 0, 4, 31, false, 99999, 0, 1, 13, 12, true},
        {"wide beyond the bound: plan 0", 9180, 5200, 0, 3, 0, false, 99999, 0, 1, 0, 0, false},
        {"wide inside the bound: stays", 9195, 5200, 0, 3, 0, false, 99999, 0, 1, 13, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        if (c.ox < 20000) place(15, c.ox, c.oz);
        geometry(c.pressure);
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = c.zone;
        aiTurnedFlag[0] = c.turned ? 1 : 0;
        if (c.pressure) {
            h.plan = 13;
            h.aiPlanStep = c.step;
            holderPlanOnMap(kHolder);
        } else {
            dispatch(13, c.step);
        }
        EXPECT_EQ(h.plan, c.wantPlan) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.wantStep) << c.name;
        EXPECT_EQ(h.kickRequest == kShot, c.shot) << c.name;
        if (c.shot) {
            EXPECT_NE(h.heldWord & kShot, 0u) << c.name << ": the shot bit reaches the interpreter";
        }
        TearDown();
    }
}

// The wide holder's way out of the approach: beyond 5160 off the middle and
// farther from the goal than 6732.5, compared as squares (6732.5 squared is
// 45326556.25): the holder on the bound itself stays in the plan.
TEST_F(HolderPlans, ShootingApproachWideBoundIsASquare) {
    struct Case {
        const char* name;
        float z;
        uint32_t goalDist2;
        uint16_t wantPlan;
    };
    const Case cases[] = {
        {"on the bound", 5200, 45326556u, 13},
        {"one past it", 5200, 45326557u, 0},
        {"6732 squared", 5200, 45319824u, 13},
        {"6733 squared", 5200, 45333289u, 0},
        {"at 5160 off the middle, far out", 5160, 60000000u, 13},
        {"at 5161, far out", 5161, 60000000u, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(9195, c.z, 0);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = 3;
        h.oppGoalDist2 = c.goalDist2;
        dispatch(13, 1);
        EXPECT_EQ(h.plan, c.wantPlan) << c.name;
        TearDown();
    }
}

// Step 7 waits for the moment to let the ball go: the timer out, an
// opponent on him, the ball by the goal line, or the other side's chaser
// nearer the ball than him by less than 2048. A further opponent that is not
// the chaser does not hurry him.
TEST_F(HolderPlans, ShootingApproachStepSevenShootsAtTheReleaseMoment) {
    struct Case {
        const char* name;
        float bx;          // the ball's x (the holder stands 150 behind it)
        uint32_t timer;
        float ox, oz;      // opponent 15, x > 20000 none
        bool chaser;       // he is the other side's first active person
        bool shot;
    };
    const Case cases[] = {
        {"nobody near, time left: waits", 9150, 50, 99999, 0, false, false},
        {"the timer is out", 9150, 0, 99999, 0, false, true},
        {"an opponent within 1024", 9150, 50, 9000, 900, false, true},
        {"the chaser 1500 off, nearer the ball than 150 + 2048", 9150, 50, 9000, 1500, true, true},
        {"the same man not chasing", 9150, 50, 9000, 1500, false, false},
        {"the chaser farther than 150 + 2048 from the ball", 9150, 50, 9000, 2500, true, false},
        {"the ball by the goal line", 13250, 50, 99999, 0, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.bx - 150.0f, 0.0f, 0);
        if (c.ox < 20000) place(15, c.ox, c.oz);
        taiSideActivePair[1][0] = c.chaser ? 15 : 255;
        taiSideActivePair[1][1] = 255;
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = 5;
        h.aiPlanTimer = c.timer;
        dispatch(13, 7);
        EXPECT_EQ(h.aiPlanStep != 7 || h.kickRequest != 0, c.shot) << c.name;
        taiSideActivePair[1][0] = 255;
        TearDown();
    }
}

// The keeper duel: after the feint (on-ball move 11, the keeper 1280 to 2560
// off in the goal direction) the duel goes on only while the keeper still
// rushes out (play case set, running faster than 4352, moving more than 12288
// off the goal direction); a keeper who stopped is met by a fresh approach
// (step 0; no lob fits) from level 3. Without the feint the holder runs on.
TEST_F(HolderPlans, KeeperDuelGoesOnAfterTheFeintOnlyWhileTheKeeperRushes) {
    struct Case {
        const char* name;
        float keeperX;     // straight ahead of the holder at 7800
        int32_t speed;     // the keeper's
        uint16_t moveDir;  // the keeper's
        uint8_t playCase;
        int level;         // 3 the computer's own, else the match level
        bool feint;
        uint32_t step;
    };
    const Case cases[] = {
        {"keeper stopped: a fresh approach", 10100, 0, 0, 1, 3, true, 0},
        {"keeper still rushing out: the duel goes on", 10100, 5000, 32768, 1, 3, true, 9},
        {"keeper at the rush's edge speed 4352: stopped", 10100, 4352, 32768, 1, 3, true, 0},
        {"keeper running 12288 off the goal direction: not out", 10100, 5000, 12288, 1, 3, true, 0},
        {"keeper running out without the play case: stopped", 10100, 5000, 32768, 0, 3, true, 0},
        {"keeper stopped, level 2: the duel goes on", 10100, 0, 0, 1, 2, true, 9},
        {"keeper rushing from beyond 2560: no feint, run on", 10500, 5000, 32768, 1, 3, false, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(7800.0f, 0.0f, 0);  // short of the zone where the duel shoots at once
        place(12, c.keeperX, 0.0f);
        PersonRecord& k = mtPersons[12];
        k.runSpeed = c.speed;
        k.moveDir = c.moveDir;
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        const uint8_t control = h.controlByte;
        const uint8_t level = LevelSetting;
        if (c.level != 3) {
            h.controlByte = 1;
            LevelSetting = uint8_t(c.level);
        }
        mtPlayCase->sideFlag[0] = c.playCase;
        h.aiPlanTimer = 100;
        aiMoveCode[0] = 0;
        dispatch(13, 9);
        EXPECT_EQ(h.plan, PLAN_13_SHOOTING_APPROACH) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.step) << c.name;
        EXPECT_EQ(aiMoveCode[0] == 11, c.feint) << c.name;
        EXPECT_EQ(h.kickRequest, 0u) << c.name << ": no shot while the timer runs";
        h.controlByte = control;
        LevelSetting = level;
        mtPlayCase->sideFlag[0] = 0;
        k.runSpeed = 0;
        TearDown();
    }
}

// The feint's draw bound 5 - 7 x (E bit 28) - 3 x ((99 - G0) / 10) goes
// negative for a gifted dribbler: the draw stays signed (values -1..0 for
// -2), so he feints on half his chances, not never (an unsigned bound) nor
// always (a bound clamped to 1). One draw, two when he feints.
TEST_F(HolderPlans, DribbleFeintDrawsWithItsSignedBound) {
    struct Case {
        const char* name;
        uint32_t e28;
        int lo, hi;  // feints in 200 seeds
    };
    const Case cases[] = {
        {"bit 28 clear: bound 5", 0, 20, 65},
        {"bit 28 set: bound -2", 1, 70, 130},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(9000.0f, 0.0f);
        place(13, 10200.0f, 0.0f);  // in the goal lane, beyond 1024
        ability(kHolder, 6, 0, 99);  // G0 98: (99 - 98) / 10 = 0
        ability(kHolder, 6, 7, 40);
        ability(kHolder, 4, 28, c.e28, 1);
        geometry();
        aiHolderLevel = 3;
        int feints = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            mtSetRandomSeed(seed);
            aiMoveCountdown[0] = 0;
            const int acted = aiDribbleFeint(kHolder);
            feints += acted;
            EXPECT_EQ(draws(seed), acted ? 2u : 1u) << c.name << " seed " << seed;
        }
        EXPECT_GE(feints, c.lo) << c.name;
        EXPECT_LE(feints, c.hi) << c.name;
    }
}

TEST_F(HolderPlans, ShotUnderWayEndsAfterOneSecondOfCarry) {
    PersonRecord& h = mtPersons[kHolder];
    geometry();
    aiPlanAge[0] = 59;  // the dispatcher adds one: 60, the frame rate
    h.kickAlter = 7;
    dispatch(13, 12);
    EXPECT_EQ(h.plan, PLAN_13_SHOOTING_APPROACH);
    EXPECT_EQ(h.kickRequest, kShot);
    EXPECT_EQ(h.kickAlter, 0) << "kinds above 2 go back to 0";
    EXPECT_NE(h.heldWord & kShot, 0u);
    EXPECT_NE(h.commandWord & kShot, 0u) << "the request is pressed";
    dispatch(13, 12);
    EXPECT_EQ(h.plan, PLAN_0_NONE) << "61 frames of carry";
}

// The shot step keeps the chip and the placed shot the shot start asked for
// and drops a dribble move left from an on-ball move, which would turn the
// shot into the move.
TEST_F(HolderPlans, ShotStepKeepsTheShotKindsAndDropsALeftoverMove) {
    struct Case {
        uint8_t before, after;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}};
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        geometry();
        aiPlanAge[0] = 0;
        h.kickAlter = c.before;
        dispatch(13, 12);
        EXPECT_EQ(h.aiPlanStep, 12u) << int(c.before);
        EXPECT_EQ(h.kickAlter, c.after) << int(c.before);
    }
}

// The request is pressed until the shot state has it; a press left over
// would start a shot the next time the player meets the ball.
TEST_F(HolderPlans, ShotPressIsSpentOnceTheShotStateRuns) {
    PersonRecord& h = mtPersons[kHolder];
    geometry();
    h.plan = 13;
    h.aiPlanStep = 12;
    h.actionState = ACT_4_SHOT;
    h.commandWord = kShot;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.commandWord & kShot, 0u);
    EXPECT_EQ(h.aiPlanStep, 12u) << "the shot state stops the plans";
}

TEST_F(HolderPlans, ShotAimFollowsLevelAndFoot) {
    struct Case {
        uint8_t level;
        bool left;
        float z;
        uint16_t want;
    };
    // From (9000, z) the goal centre lies a little off +x; the octant edges
    // beside it are 61440 and 4096.
    const Case cases[] = {
        {2, false, 600, 0}, {2, true, 600, 0}, {3, false, 600, 61440}, {3, true, 600, 4096},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(9000, c.z);
        ability(kHolder, 0, 0, c.left ? 1 : 0, 1);
        geometry();
        aiHolderLevel = c.level;
        const uint16_t goal = mtPersons[kHolder].oppGoalDir;
        const uint16_t aim = aiShotAim(kHolder, goal);
        if (c.level < 3) EXPECT_EQ(aim, goal) << "level " << int(c.level);
        else EXPECT_EQ(aim, c.want) << "level 3, left " << c.left;
        TearDown();
    }
}

// A keeper who stopped after the feint is lobbed when he stands off his line
// alone in the lane to goal (the lob's chance certain here); with a defender
// on the line behind him the holder starts a fresh approach instead.
TEST_F(HolderPlans, KeeperDuelLobsAStoppedKeeperOnlyOverAFreeLane) {
    for (const bool blocked : {false, true}) {
        SetUp();
        holderAt(7800.0f, 0.0f, 0);
        place(12, 10100.0f, 0.0f);
        if (blocked) place(13, 12800.0f, 100.0f);
        for (const int shift : {0, 14}) ability(kHolder, 4, shift, 127);
        ability(kHolder, 6, 0, 127);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        mtPlayCase->sideFlag[0] = 1;
        h.aiPlanTimer = 100;
        aiMoveCode[0] = 0;
        dispatch(13, 9);
        EXPECT_EQ(aiMoveCode[0], 11) << "blocked " << blocked << ": the feint first";
        EXPECT_EQ(h.aiPlanStep, blocked ? 0u : 4u) << "blocked " << blocked;
        mtPlayCase->sideFlag[0] = 0;
        TearDown();
    }
}

// --- plan 3 ----------------------------------------------------------------

TEST_F(HolderPlans, WingPlayEndsByRoleWhenTheTimerRunsOut) {
    struct Case {
        const char* name;
        uint8_t role;
        float z;
        uint32_t timer;
        uint16_t wantPlan;
        uint32_t wantStep;
    };
    const Case cases[] = {
        {"role 2 leaves for plan 1", 2, 6500, 0, 1, 0},
        {"role 2 with the timer on stays", 2, 6500, 2, 3, 9},
        {"role 3 inside 5160 leaves for plan 1 step 2", 3, 5160, 0, 1, 2},
        {"role 3 out wide stays", 3, 5200, 0, 3, 9},
        {"role 5 central leaves", 5, 2300, 0, 1, 0},
        {"role 5 at 2344 stays", 5, 2344, 0, 3, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(9000, c.z);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = c.role;
        h.aiPlanTimer = c.timer;
        // Step 9 with nobody marking: on to step 3 when the plan goes on.
        dispatch(3, 9);
        EXPECT_EQ(h.plan, c.wantPlan) << c.name;
        const uint32_t step = c.wantStep == 9 ? 3u : c.wantStep;
        EXPECT_EQ(h.aiPlanStep, step) << c.name;
        if (c.wantStep == 2) {
            EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(48))) << c.name;
        }
        TearDown();
    }
}

// Step 4 with the holder running at the near touch line: the turn step
// starts the quarter turn with the ball, and the frames after it steer him
// round toward the goal line with the turn bit held. Already running at
// the goal (within 8192 of its direction) he just runs on along his facing.
TEST_F(HolderPlans, WingStepFourTurnsARunAtTheTouchLineTowardGoal) {
    for (const uint16_t facing : {uint16_t(16384), uint16_t(60000)}) {
        SetUp();
        holderAt(9000, -6000, facing);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = 4;
        h.aiPlanTimer = 10;
        h.actionState = ACT_1_RUN;
        h.runSpeed = 5000;
        aiMoveCode[0] = aiMoveCountdown[0] = 0;
        dispatch(3, 4);
        const bool turns = facing == 16384;
        EXPECT_EQ(aiMoveCode[0], turns ? 5 : 0) << facing;
        EXPECT_EQ(h.aiPlanStep, 4u) << facing;
        h.heldWord = 0;
        dispatch(3, 4);
        EXPECT_EQ((h.heldWord & CMD_TURN) != 0, turns) << facing << ": the turn bit";
        EXPECT_EQ(h.heldWord & ~CMD_TURN, taiAngleToPadDir(turns ? 0 : 57344)) << facing << ": the way he is steered";
        aiMoveCode[0] = aiMoveCountdown[0] = 0;
        TearDown();
    }
}

TEST_F(HolderPlans, WingStepOneEndsOnTheCommittedDribbleRun) {
    // Out wide with nobody to play, step 1's last starter is the dribble
    // steering. With the opposing keeper near it takes no fresh run, but a
    // run the side committed to toward goal (its second frame) steers at
    // the goal with the sprint bit and ends the frame; without one the plan
    // goes on to its default run along the same octant, no sprint.
    struct Case {
        uint8_t memory;
        uint32_t held;
    };
    const Case cases[] = {{49, 0x830u}, {0, 0x30u}};
    for (const Case& c : cases) {
        SetUp();
        holderAt(2000, 6000);
        place(12, 2000, 3000);  // the opposing keeper within 3584
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = 3;
        h.aiPlanTimer = 10;
        h.heldWord = 0;
        aiMoveMemory[0] = c.memory;
        dispatch(3, 1);
        EXPECT_EQ(h.plan, PLAN_3_WING_PLAY) << int(c.memory);
        EXPECT_EQ(h.aiPlanStep, 1u) << int(c.memory);
        EXPECT_EQ(h.heldWord, c.held) << int(c.memory);
        TearDown();
    }
}

TEST_F(HolderPlans, WingEntryFinishTestByDraw) {
    // On the wing by the goal line with nobody in the box: one chance of
    // G7 / 2 + C14 / 2 decides between the run at goal (3) and step 1.
    ability(kHolder, 6, 7, 100);  // G7 rescaled 100
    ability(kHolder, 2, 14, 70);  // C14 (70 - 40) x 100 / 60 = 50
    const int32_t p = 100 / 2 + 50 / 2;
    for (const bool succeed : {true, false}) {
        holderAt(10000, 6500);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.fieldZone = 4;
        const uint32_t seed = seedForDraws({drawIn(11, 0, 10), drawIs(100, succeed ? p - 1 : p)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        dispatch(3, 0);
        EXPECT_EQ(draws(seed), 2u) << "the call check's draw, then the chance";
        EXPECT_EQ(h.plan, PLAN_3_WING_PLAY);
        EXPECT_EQ(h.aiPlanStep, succeed ? 3u : 1u);
        EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(32)));
    }
}

TEST_F(HolderPlans, WingQuarterTurnAlternatesCommandFrames) {
    PersonRecord& h = mtPersons[kHolder];
    holderAt(10000, 6500);
    place(kMate, 10900, 6500);  // a team-mate along the facing
    geometry();
    h.fieldZone = 4;
    aiWingTurnDir[0] = 0x40;  // 16384
    const int every = taiFramesToSteps(2);
    ASSERT_GT(every, 0);
    std::vector<bool> commanded;
    h.aiPlanTimer = uint32_t(3 * every) + 1;
    h.plan = 3;
    h.aiPlanStep = 15;
    for (int f = 0; f < 3 * every; f++) {
        aiStepBallHolderPlan(kHolder);
        ASSERT_EQ(h.plan, 3);
        ASSERT_EQ(h.aiPlanStep, 15u);
        commanded.push_back(h.heldWord != 0);
        EXPECT_EQ(h.kickRequest, h.heldWord) << "frame " << f;
    }
    for (int f = 0; f < 3 * every; f++)
        EXPECT_EQ(commanded[size_t(f)], (3 * every - f) % every == 0) << "frame " << f;
    aiStepBallHolderPlan(kHolder);  // the timer is out: the turn is over
    EXPECT_EQ(h.aiPlanStep, 9u);
}

TEST_F(HolderPlans, WingCornerRunHeadsForTheCornerPoint) {
    PersonRecord& h = mtPersons[kHolder];
    holderAt(11000, 6000, 0);
    geometry();
    h.fieldZone = 4;
    dispatch(3, 16);
    EXPECT_EQ(h.aiPlanStep, 16u);
    const uint32_t toCorner = mtAngleTo(11000, 6000, 13337, 8601);
    EXPECT_EQ(aiRunOctantDir[0], (toCorner + 4096) & 0xE000u);
    // A defender in the way: back to step 1.
    place(15, 11800, 6800);
    geometry();
    dispatch(3, 16);
    EXPECT_EQ(h.aiPlanStep, 1u);
}

// The plan's cross attempt: not before the plan is 128 frames old, never
// from the stand, run or pass states, only with a team-mate in the box and
// out on the wing by the goal line; then the cross check (here the goal
// line's, which draws nothing) and the release.
TEST_F(HolderPlans, WingCrossTryTable) {
    struct Case {
        const char* name;
        uint8_t state, zone;
        int ageLess;       // frames short of the 128
        bool mateInBox, manOnGoalLine, want;
    };
    const Case cases[] = {
        {"all set: crossed", 3, 4, 0, true, false, true},
        {"from zone 5 as well", 3, 5, 0, true, false, true},
        {"the plan a frame too young", 3, 4, 1, true, false, false},
        {"nobody in the box", 3, 4, 0, false, false, false},
        {"zone 3", 3, 3, 0, true, false, false},
        {"standing", 0, 4, 0, true, false, false},
        {"running", 1, 4, 0, true, false, false},
        {"state 2", 2, 4, 0, true, false, false},
        {"in a kick", 5, 4, 0, true, false, false},
        {"in a pass", 8, 4, 0, true, false, false},
        {"a man on the way to goal is reported", 3, 4, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(11300, 4000, 0);
        if (c.mateInBox) place(kMate, 11000, 0);
        if (c.manOnGoalLine) place(15, 12000, 2700);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = 0;  // the ball runs along his facing
        h.actionState = c.state;
        h.fieldZone = c.zone;
        h.commandWord = 0;
        aiHolderLevel = 3;
        aiPlanAge[0] = uint32_t(taiFramesToSteps(128) - c.ageLess);
        const uint32_t seed = mtGetRandomSeed();
        bool blocked = !c.manOnGoalLine;
        EXPECT_EQ(aiWingCrossTry(kHolder, &blocked), c.want ? 1 : 0) << c.name;
        EXPECT_EQ(blocked, c.manOnGoalLine) << c.name;
        EXPECT_EQ((h.commandWord & (CMD_KICK5 | CMD_KICK9)) != 0, c.want) << c.name << ": the cross pressed";
        if (!c.want) {
            EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": refused before any draw";
        }
        TearDown();
    }
}

// Out wide facing along his run, a turn toward the middle is kept off for
// the cross when someone is in the box; a turn along the touchline is not.
TEST_F(HolderPlans, WingTurnTowardTheMiddleCrossesInstead) {
    struct Case {
        const char* name;
        uint16_t turn;
        bool mateInBox, want;
    };
    const Case cases[] = {
        {"toward the middle: crossed", 16384, true, true},
        {"toward the middle, nobody in the box", 16384, false, false},
        {"a quarter turn from the touchline: no", 0, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(11300, 4000, 0);
        if (c.mateInBox) place(kMate, 11000, 0);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = 0;
        h.actionState = ACT_3_DRIBBLE;
        h.commandWord = 0;
        aiHolderLevel = 3;
        EXPECT_EQ(aiWingTurnBlocked(kHolder, c.turn), c.want ? 1 : 0) << c.name;
        EXPECT_EQ((h.commandWord & (CMD_KICK5 | CMD_KICK9)) != 0, c.want) << c.name << ": the cross pressed";
        TearDown();
    }
}

// Near the goal line with the way to goal blocked, the winger heels the ball
// back or turns back with it only when he cannot turn toward goal himself:
// a man running at him, or one within 1024, takes the turn away.
TEST_F(HolderPlans, WingCutBackOnlyWhenTheTurnIsOff) {
    struct Case {
        const char* name;
        float oppDist;     // along the line to goal; 0 none
        bool oppRunsAtHim;
        int32_t speed;
        bool want;
    };
    const Case cases[] = {
        {"way to goal open: nothing", 0, false, 3000, false},
        {"blocked, the man moving off: he may turn, no cut-back", 1300, false, 3000, false},
        {"blocked, the man running at him: turned back", 1300, true, 3000, true},
        {"blocked, the man within 1024: turned back", 900, false, 3000, true},
        {"blocked, too slow to turn: turned back", 1300, false, 2048, true},
        {"blocked, running fast: heeled back", 1300, true, 5000, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(10000, 6000, 60000);  // facing his run, a quarter-plus off the goal
        ability(kHolder, 0, 0, 1, 1);  // left-footed on the z > 0 wing: his own side
        ability(kHolder, 8, 0, 0, 7);
        const uint16_t toGoal = uint16_t(mtAngleTo(10000.0f, 6000.0f, 13465.0f, 0.0f));
        const float ux = 3465.0f / 6928.2f, uz = -6000.0f / 6928.2f;
        if (c.oppDist > 0) {
            place(15, 10000 + ux * c.oppDist, 6000 + uz * c.oppDist);
            mtPersons[15].moveDir = c.oppRunsAtHim ? uint16_t(toGoal + 32768) : toGoal;
        }
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = 60000;
        h.fieldZone = 3;
        h.runSpeed = c.speed;
        h.plan = 3;
        h.aiPlanStep = 1;
        h.aiPlanTimer = 0;
        aiMoveCode[0] = 0;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(aiWingCutBack(kHolder), c.want ? 1 : 0) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": no draws";
        if (c.want && c.speed > 4096) {
            EXPECT_EQ(aiMoveCode[0], 11) << c.name << ": the back-heel";
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name;
        } else if (c.want) {
            EXPECT_EQ(h.plan, PLAN_3_WING_PLAY) << c.name;
            EXPECT_EQ(h.aiPlanStep, 2u) << c.name << ": the turn back";
            EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(32))) << c.name;
            EXPECT_EQ(h.heldWord, taiAngleToPadDir(((60000u + 32768u) + 4096u) & 0xE000u)) << c.name << ": runs back";
        } else {
            EXPECT_EQ(h.aiPlanStep, 1u) << c.name << ": the plan goes on";
            EXPECT_EQ(aiMoveCode[0], 0) << c.name;
        }
        TearDown();
    }
}

// The shooting approach's wing cross: out on the wing (zone 4), or wide in
// zone 5 with a man on the ball's line to goal, the holder crosses when the
// cross check holds (here on the goal line facing his run, no draws before
// the release) and goes on in the wing plan.
TEST_F(HolderPlans, ShootingApproachCrossesFromTheWing) {
    struct Case {
        const char* name;
        uint8_t zone;
        float z;
        bool manOnLine;      // an opponent between the ball and the goal
        bool crossed;
    };
    const Case cases[] = {
        {"zone 4 on the goal line: crossed", 4, 4000, false, true},
        {"zone 4 within the goal area's width: no cross", 4, 2000, false, false},
        {"zone 5 with a man on the line: crossed", 5, 4000, true, true},
        {"zone 5 with the line to goal open: no cross", 5, 4000, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(11300, c.z, 0);
        place(kMate, 11000, 0);
        if (c.manOnLine) place(15, 12000, 2700);
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        h.refDir = 0;
        h.actionState = ACT_3_DRIBBLE;
        h.fieldZone = c.zone;
        h.plan = 13;
        h.commandWord = 0;
        aiHolderLevel = 3;
        mtBall->goalwardAngle = uint16_t(mtAngleTo(mtBall->pos[0], mtBall->pos[2], 13465.0f, 0.0f));
        const int r = aiWingCross(kHolder, 0);
        EXPECT_EQ((h.commandWord & (CMD_KICK5 | CMD_KICK9)) != 0, c.crossed) << c.name << ": the cross pressed";
        if (c.crossed) {
            EXPECT_EQ(r, 1) << c.name;
            EXPECT_EQ(h.plan, PLAN_3_WING_PLAY) << c.name << ": on in the wing plan";
        }
        TearDown();
    }
}

}  // namespace
