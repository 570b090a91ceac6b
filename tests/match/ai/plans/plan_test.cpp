// The ball holder's plan word and dispatcher, the plan choice and the side's
// attack code, on a few persons placed by hand.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/planhandlers.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/reset.h"

namespace {

constexpr int kHolder = 5;  // side 0, attacks toward +x

class PlanTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    uint32_t runsBefore[19]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        holderAt(0.0f, 0.0f);
        std::memcpy(runsBefore, aiPlanRuns, sizeof runsBefore);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    // The holder at (x, z) facing the attacked goal, the ball 300 ahead of him.
    void holderAt(float x, float z, float ballAhead = 300.0f) {
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = x;
        h.pos[2] = z;
        h.facing = h.refDir = 0;
        ballAt(x + ballAhead, z);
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
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
    }
    // Plans with built bodies: besides the run they leave a mark.
    // The plan whose handler ran on the last dispatch, 0 for none.
    int planRun() {
        int ran = 0;
        for (int k = 0; k < 19; k++)
            if (aiPlanRuns[k] != runsBefore[k]) ran = ran ? -1 : k;
        std::memcpy(runsBefore, aiPlanRuns, sizeof runsBefore);
        return ran;
    }
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
};

// --- the plan word -------------------------------------------------------

TEST_F(PlanTest, RunCommandTakesTheOctantAfterAddingAnEighth) {
    struct Case {
        uint32_t angle;
        int dash;
        uint32_t bits;
    };
    const Case cases[] = {
        {0, 0, 0x20},       {4095, 0, 0x20},    {61440, 0, 0x20},  {4096, 0, 0x30},   {16384, 0, 0x10},
        {24576, 0, 0x90},   {32768, 0, 0x80},   {40960, 0, 0xC0},  {49152, 0, 0x40},  {57344, 0, 0x60},
        {57343, 1, 0x860},  {16384, 1, 0x810},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        EXPECT_EQ(aiSetStickCommand(kHolder, c.angle, c.dash), c.bits) << c.angle;
        EXPECT_EQ(h.heldWord, c.bits) << c.angle;
        EXPECT_EQ(h.aiHeldCmd, c.bits) << c.angle << ": behaviour 12 keeps it as the held command";
        EXPECT_EQ(aiRunOctantDir[0], ((c.angle + 4096) & 0xE000u)) << c.angle;
        EXPECT_EQ(aiDashFlag[0], c.dash) << c.angle;
    }
    aiSetStickCommand(kHolder, 65534, 1);
    EXPECT_EQ(h.heldWord, 0u);
    EXPECT_EQ(h.aiHeldCmd, 0u);
    EXPECT_EQ(aiDashFlag[0], 0);
    h.behaviour = BEH_8_ATTACK_SHAPE;  // outside behaviour 12 the held command stays
    h.aiHeldCmd = 0x30;
    aiSetStickCommand(kHolder, 32768, 0);
    EXPECT_EQ(h.heldWord, 0x80u);
    EXPECT_EQ(h.aiHeldCmd, 0x30u);
}

TEST_F(PlanTest, PlanClassesAnswerTheirPlanSets) {
    const std::vector<int> sets[3] = {
        {0, 1, 2, 5, 10, 11, 14},
        {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 14},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    };
    for (int k = 0; k < 3; k++)
        for (int plan = 0; plan <= 18; plan++) {
            mtPersons[kHolder].plan = uint16_t(plan);
            const bool in = std::find(sets[k].begin(), sets[k].end(), plan) != sets[k].end();
            EXPECT_EQ(PlanClassTests[k](kHolder), in ? 1 : 0) << "class " << k + 1 << " plan " << plan;
        }
}

TEST_F(PlanTest, SettersKeepTheHeldCommandAndRaiseTheChangedFlag) {
    PersonRecord& h = mtPersons[kHolder];
    h.aiHeldCmd = 0x90;
    aiPlanAge[0] = 40;
    aiSetPlan(kHolder, PLAN_12_ESCAPE);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE);
    EXPECT_EQ(h.heldWord, 0x90u) << "an empty command word takes the held command";
    EXPECT_EQ(aiPlanAge[0], 0u) << "plans 9..15 restart the age";
    EXPECT_EQ(aiPlanChanged[0], 1);
    aiPlanChanged[0] = 0;
    aiPlanAge[0] = 40;
    aiSetPlan(kHolder, PLAN_3_WING_PLAY);
    EXPECT_EQ(aiPlanAge[0], 40u);
    h.heldWord = 0x10;
    aiSetPlanStep(kHolder, 7);
    EXPECT_EQ(h.aiPlanStep, 7u);
    EXPECT_EQ(h.heldWord, 0x10u);
    aiSetPassPlan(kHolder, 9, 64, 1);
    EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(h.aiPlanStep, 64u);
    EXPECT_EQ(h.aiTargetPerson, 9u);
    EXPECT_EQ(h.heldWord, 0x90u) << "the pass plan re-applies the held command";
    h.callLevel = 2;
    h.callPerson = 9;
    h.callCounter = 4;
    aiRecordCallDone(kHolder);
    EXPECT_EQ(h.lastCallLevel, 2);
    EXPECT_EQ(h.lastCallPerson, 9);
    EXPECT_EQ(h.lastCallDone, 1);
    EXPECT_EQ(h.callLevel + h.callPerson + h.callCounter, 0);
}

// --- the dispatcher ------------------------------------------------------

TEST_F(PlanTest, EveryPlanNumberReachesItsTableEntry) {
    const AiPlanHandler want[19] = {nullptr,        aiPlanDribble,   aiPlan2,           aiPlan3,
                                    aiPlan4,        aiPlan5,         aiPlan6,           aiPlan7,
                                    aiPlanStepFromCode, aiPlan9,     aiPlan10,          aiPlanTurnAndPass,
                                    aiPlanEscape,   aiPlan13,        aiPlan14,          aiPlan15,
                                    nullptr,        aiPlanKickOutWide, aiPlanKickOutDeep};
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    for (int plan = 1; plan <= 18; plan++) {
        EXPECT_EQ(aiPlanHandler(plan), want[plan]) << plan;
        if (plan == 16) continue;
        h.plan = uint16_t(plan);
        h.aiPlanStep = 0;
        h.heldWord = h.aiHeldCmd = 0;
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(planRun(), plan) << "plan " << plan << " ran another handler";
        // Every plan leaves its mark: a new step, another plan or a command.
        EXPECT_TRUE(h.plan != plan || h.aiPlanStep != 0 || h.heldWord != 0) << "plan " << plan << " did nothing";
    }
    EXPECT_EQ(aiPlanHandler(19), nullptr);
    EXPECT_EQ(aiPlanHandler(-1), nullptr);
}

TEST_F(PlanTest, NonPlanWordsGoBackToZeroAndRunNothing) {
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    for (int plan : {16, 19, 200}) {
        h.plan = uint16_t(plan);
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(h.plan, PLAN_0_NONE) << plan;
        EXPECT_EQ(planRun(), 0) << plan;
    }
}

TEST_F(PlanTest, LevelZeroReceiverGetsNoCommand) {
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    LevelSetting = 0;
    h.controlByte = 1;
    h.actionState = ACT_11_PASS_RECEIVER;
    h.heldWord = h.aiHeldCmd = 0x20;
    h.plan = 1;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.heldWord, 0u);
    EXPECT_EQ(h.aiHeldCmd, 0u);
    EXPECT_EQ(planRun(), 0);
    h.controlByte = 2;  // the computer's own players play at level 3 whatever the option
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(aiHolderLevel, 3);
}

TEST_F(PlanTest, OnBallMoveCountsDownBeforeAnyPlan) {
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    h.plan = 1;
    h.aiHeldCmd = 0x200;
    h.runSpeed = 3000;  // the burst (move 11) at a run holds the run button
    aiMoveCountdown[0] = 2;
    aiMoveCode[0] = 11;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(aiMoveCountdown[0], 1);
    EXPECT_EQ(h.aiHeldCmd, 0x200u);
    EXPECT_EQ(planRun(), 0);
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(aiMoveCountdown[0], 0);
    EXPECT_EQ(h.aiHeldCmd, 0u) << "the move's end clears the held command";
    EXPECT_EQ(planRun(), 0);
    EXPECT_EQ(h.aiPlanStep, 0u);
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 1);
}

TEST_F(PlanTest, ActionStateGateStopsOrGoesOn) {
    struct Case {
        int state, step;
        uint32_t held;
        bool planRuns;
        uint32_t heldWordAfter;  // 0xFFFFFFFF: not checked
    };
    const Case cases[] = {
        {0, 0, 0x20, true, 0xFFFFFFFFu},  {1, 0, 0x20, true, 0xFFFFFFFFu},
        {4, 0, 0x20, false, 0xFFFFFFFFu}, {9, 0, 0x230, false, 0x230u},
        {9, 0, 0x30, false, 0u},          {14, 144, 0x40, false, 0x40u},
        {14, 0, 0x40, true, 0xFFFFFFFFu}, {11, 0, 0x20, true, 0xFFFFFFFFu},
    };
    geometry();
    BallHolder = kHolder;  // a held ball is playable
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        h.actionState = uint8_t(c.state);
        h.actionStep = uint16_t(c.step);
        h.plan = 1;
        h.aiPlanStep = 0;
        h.aiHeldCmd = c.held;
        h.heldWord = 0;
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(planRun(), c.planRuns ? 1 : 0) << "state " << c.state << " step " << c.step;
        if (c.heldWordAfter != 0xFFFFFFFFu) {
            EXPECT_EQ(h.heldWord, c.heldWordAfter) << "state " << c.state;
        }
    }
}

TEST_F(PlanTest, ReactionDelayHoldsByLevelAndAChangedPlanLetsThrough) {
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_1_RUN;
    h.controlByte = 1;
    struct Case {
        int level;
        uint32_t frames;
    };
    for (const Case c : {Case{0, 100}, Case{1, 48}, Case{2, 34}, Case{3, 20}, Case{4, 3}, Case{5, 2}, Case{9, 34}}) {
        LevelSetting = uint8_t(c.level);
        h.plan = 11;  // not one of the quick starters
        h.aiPlanStep = 1;
        h.aiReactTimer = 0;
        aiPlanChanged[0] = 0;
        aiHolderLevel = uint8_t(c.level);
        EXPECT_EQ(aiPlanPaceGate(kHolder), 0) << c.level << ": arming lets this frame through";
        EXPECT_EQ(h.aiReactTimer, c.frames) << "level " << c.level;
        EXPECT_EQ(aiPlanPaceGate(kHolder), 1) << c.level;
    }
    aiPlanChanged[0] = 1;
    EXPECT_EQ(aiPlanPaceGate(kHolder), 0);
    EXPECT_EQ(aiPlanChanged[0], 0);
    h.plan = 9;
    h.aiPlanStep = 0;
    EXPECT_EQ(aiPlanPaceGate(kHolder), 0) << "plan 9 at step 0 is never held";
    // Skilled players re-decide sooner.
    ability(kHolder, 2, 14, 100);
    ability(kHolder, 3, 0, 100);
    h.plan = 11;
    h.aiPlanStep = 1;
    h.aiReactTimer = 0;
    aiHolderLevel = 0;
    aiPlanPaceGate(kHolder);
    EXPECT_EQ(h.aiReactTimer, 100u - 20u - 10u);
}

// The delay does not run down while the holder, more than 512 from the ball,
// moves away from it. Both distances are taken on whole units: a holder
// standing still by a ball lying still, both off whole points, is not moving
// away, and his delay runs down (measured unrounded against the whole
// distance it never did, and the match stood still with the ball at his feet).
TEST_F(PlanTest, ReactionDelayHeldOnlyWhileTheHolderMovesAwayFromTheBall) {
    struct Case {
        const char* what;
        float ballX;  // the ball on his line, ahead along +x
        float velX;
        uint32_t after;  // the delay after one frame, from 10
    };
    const Case cases[] = {
        {"standing still, the ball 800 off", 800.75f, 0.0f, 9},
        {"moving away", 800.75f, -4.0f, 10},
        {"moving toward it", 800.75f, 4.0f, 9},
        {"moving away within 512", 400.75f, -4.0f, 9},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        holderAt(0.5f, 0.25f, c.ballX - 0.5f);
        mtBall->pos[2] = mtBall->predZ[0] = mtBall->predZ[1] = 0.5f;
        geometry();
        h.actionState = ACT_64_DRIBBLE_MOVE;
        h.plan = 1;
        h.aiPlanStep = 3;
        h.vel[0] = c.velX;
        h.vel[1] = 0.0f;
        h.aiReactTimer = 10;
        aiPlanChanged[0] = 0;
        EXPECT_EQ(aiPlanPaceGate(kHolder), 1) << c.what;
        EXPECT_EQ(h.aiReactTimer, c.after) << c.what;
    }
    h.vel[0] = 0.0f;
}

// A running holder still turning onto the command he gave last frame (the word
// the control step keeps after his decision) waits with his delay standing;
// it is dropped when that direction is crowded. Only the word's direction
// counts, and outside the run state or without a plan nobody waits on the
// turn.
TEST_F(PlanTest, ReactionDelayStandsWhileTheRunnerTurnsOntoHisLastCommand) {
    struct Case {
        const char* what;
        float x;             // his own goal line behind him closes the octant at his back
        uint16_t facing;
        uint32_t lastCmd;  // the command kept after last frame's decision
        int state;
        uint32_t plan;
        uint32_t after;      // the delay after one frame, from 10
    };
    const Case cases[] = {
        {"turning round, his back free", 0.0f, 0, 0x80, 1, 1, 10},
        {"turning round toward his crowded back", -12300.0f, 0, 0x80, 1, 1, 0},
        {"running along his command", 0.0f, 0, 0x20, 1, 1, 9},
        {"an eighth and a bit off", 0.0f, 2047, 0x30, 1, 1, 10},
        {"three sixteenths off: not more", 0.0f, 2048, 0x30, 1, 1, 9},
        {"turning round with a button held", 0.0f, 0, 0x880, 1, 1, 10},
        {"up and down at once: no direction", 0.0f, 32768, 0x50, 1, 1, 9},
        {"no command", 0.0f, 32768, 0x800, 1, 1, 9},
        {"not in the run state", 0.0f, 0, 0x80, 64, 1, 9},
        {"no plan yet", 0.0f, 0, 0x80, 1, 0, 9},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        holderAt(c.x, 0.0f);
        geometry();
        plThreatMapForget();  // each case is a decision of its own
        h.facing = c.facing;
        h.actionState = uint8_t(c.state);
        h.plan = c.plan;
        h.aiPlanStep = 3;
        h.heldCopy = c.lastCmd;
        h.aiHeldCmd = 0x90;
        h.heldWord = 0;
        h.aiReactTimer = 10;
        aiPlanChanged[0] = 0;
        EXPECT_EQ(aiPlanPaceGate(kHolder), 1) << c.what;
        EXPECT_EQ(h.aiReactTimer, c.after) << c.what;
        EXPECT_EQ(h.heldWord, 0x90u) << c.what << ": the held command is given again";
        EXPECT_EQ(ThreatMap[4], c.x < 0.0f ? 99 : 0) << c.what << ": the map read is his own";
    }
    h.heldCopy = 0;
}

TEST_F(PlanTest, DownedPlayerForcesPlan17OverAnyOther) {
    geometry();
    PersonRecord& h = mtPersons[kHolder];
    mtPersons[15].actionState = ACT_70_FOULED_PLAYER;
    mtPersons[15].actionStep = 12;
    h.plan = 10;
    h.resumeState = ACT_5_KICK;  // a buffered action does not hold the forced plan back
    BallHolder = kHolder;
    aiSetPlan(kHolder, PLAN_17_KICK_OUT_WIDE);
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.plan, PLAN_17_KICK_OUT_WIDE);
    EXPECT_EQ(h.aiPlanStep, 1u) << "plan 17's first step ran: the holder has the ball";
    h.resumeState = MT_RESUME_NONE;
    h.plan = 1;
    h.aiPlanStep = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 17) << "plan 17 ran again, not plan 1";
    EXPECT_EQ(h.plan, PLAN_17_KICK_OUT_WIDE);
    EXPECT_EQ(h.aiPlanStep, 1u);
}

// The kick out toward the attacked goal line is forced by the stoppage for a
// downed player while it is armed in one of its first three phases, and by
// nothing else: a foul's pending injury record alone does not ask for it.
TEST_F(PlanTest, ArmedStoppageForcesPlan18InItsFirstThreePhases) {
    struct Case {
        const char* what;
        uint8_t armed, phase, fouled;
        uint32_t plan;  // the plan after one dispatch from plan 1
    } cases[] = {
        {"armed, own side lying", 1, 1, 0, 18},
        {"armed, other side lying", 1, 2, 0, 18},
        {"armed, both sides lying", 1, 3, 0, 18},
        {"armed, a later phase", 1, 4, 0, 1},
        {"armed, no phase", 1, 0, 0, 1},
        {"not armed, phase left over", 0, 2, 0, 1},
        {"not armed, a foul's injury pending", 0, 0, 15, 1},
    };
    for (const Case& c : cases) {
        taiStoppageReset();
        geometry();
        PersonRecord& h = mtPersons[kHolder];
        BallHolder = kHolder;
        stoppageArmed = c.armed;
        stoppagePhase = c.phase;
        FouledPerson = c.fouled;
        h.resumeState = MT_RESUME_NONE;
        h.plan = 1;
        h.aiPlanStep = 0;
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(h.plan, c.plan) << c.what;
        if (c.plan == 18) {
            EXPECT_EQ(h.aiPlanStep, 1u) << c.what << ": plan 18's first step ran";
        }
        FouledPerson = 0;
    }
    taiStoppageReset();
}

// --- the attack code -----------------------------------------------------

TEST_F(PlanTest, AttackCodeTimerFallsEveryFourthFrameUnlessPressed) {
    PersonRecord& h = mtPersons[kHolder];
    (void)h;
    geometry();
    aiSideCodeTimer[0] = 10;
    aiSideCode[0] = 5;
    int lowered = 0;
    for (uint32_t f = 0; f < 8; f++) {
        mtFrameCounter = f;
        const uint8_t before = aiSideCodeTimer[0];
        EXPECT_EQ(aiChooseSideCode(kHolder), 5);
        lowered += before - aiSideCodeTimer[0];
    }
    EXPECT_EQ(lowered, 2);
    aiOpenSpace = 1;
    for (uint32_t f = 1; f < 4; f++) {
        mtFrameCounter = f;
        aiChooseSideCode(kHolder);
    }
    EXPECT_EQ(aiSideCodeTimer[0], 5);
}

TEST_F(PlanTest, AttackCodeByTacticsHoldTimeAndPlace) {
    struct Case {
        const char* name;
        uint8_t holdTime, stored;
        float x, z;
        SideTacticsRecord t;
        uint8_t want;
    };
    const SideTacticsRecord noDirect{0, 2, 0, 0, 0, 0};  // never direct, never a fast code
    const Case cases[] = {
        {"early possession keeps a code 1..6", 10, 4, 0, 0, {50, 1, 50, 50, 50, 50}, 4},
        {"early, indirect (own half: no +10), no style: 6", 10, 9, -2000, 0, noDirect, 6},
        {"early, direct by bias: 3", 10, 9, 0, 0, {99, 1, 0, 0, 0, 0}, 3},
        {"early, direct, styleB 100: 2", 10, 9, 0, 0, {99, 1, 0, 100, 0, 0}, 2},
        {"early, indirect, styleB 100: 5", 10, 9, -2000, 0, {0, 2, 0, 100, 0, 0}, 5},
        {"own half, wide, styleC 100: 8", 100, 9, -5000, 6000, {0, 1, 0, 100, 100, 0}, 8},
        {"own half, central: 2", 100, 9, -5000, 0, {0, 1, 0, 100, 100, 0}, 2},
        {"own half, styleD 100 and no countdown: 7 (two thirds of draws)", 100, 9, -5000, 0,
         {0, 1, 0, 100, 0, 100}, 7},
        {"attacked half later: 2", 100, 9, 5000, 6000, {0, 1, 0, 100, 100, 100}, 2},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        SideTactics[0] = c.t;
        aiHoldTime = c.holdTime;
        aiSideCodeTimer[0] = 0;
        aiSideCode[0] = c.stored;
        holderAt(c.x, c.z);
        geometry();
        h.formationPos = 5;
        // Code 7 draws mtRandom(150) < 100: a seed whose first draw is below 100.
        uint32_t seed = 1;
        for (; seed < 1000; seed++) {
            mtSetRandomSeed(seed);
            if (mtRandom(150) < 100) break;
        }
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiChooseSideCode(kHolder), c.want) << c.name;
        EXPECT_GT(aiSideCodeTimer[0], 0) << c.name;
    }
}

TEST_F(PlanTest, CodeWeightsSumTheSideAndHalveNearTheFront) {
    struct Case {
        int code;
        SideTacticsRecord t;
        bool gFlag;
        float frontLine;
        uint8_t want;
    };
    const Case cases[] = {
        {13, {0, 1, 0, 40, 0, 0}, false, 9000, 30},  // (100 - 40) / 2
        {10, {0, 1, 0, 0, 0, 60}, false, 9000, 30},  // styleD / 2
        {10, {0, 1, 0, 0, 0, 60}, true, 9000, 85},   // + 5 per active person (11)
        {11, {0, 1, 0, 0, 0, 0}, true, 9000, 100},   // 10 per active person, capped
        {15, {0, 1, 80, 0, 0, 0}, false, 9000, 40},  // styleA / 2
        {12, {0, 1, 0, 0, 0, 0}, false, 9000, 0},
        {3, {0, 1, 90, 90, 90, 90}, true, 9000, 0},  // codes without a weight
    };
    holderAt(0, 0);
    geometry();
    for (const Case& c : cases) {
        SideTactics[0] = c.t;
        TeamLines[0].foreLine = c.frontLine;
        ability(kHolder, 6, 28, c.gFlag ? 1 : 0);
        EXPECT_EQ(aiSideCodeWeight(kHolder, c.code), c.want) << "code " << c.code;
    }
    // Code 12 with the F flag: 10 per active person, halved within 2048 of the front line.
    ability(kHolder, 5, 29, 1);
    ability(kHolder, 6, 28, 0);
    TeamLines[0].foreLine = 9000;
    EXPECT_EQ(aiSideCodeWeight(kHolder, 12), 100);
    SideTactics[0] = SideTacticsRecord{0, 1, 0, 0, 0, 0};
    mtPersons[kHolder].pos[0] = 8000;
    for (int i = 3; i <= 11; i++) ctrl[i].active = 0;  // two active: the keeper and the holder
    EXPECT_EQ(aiSideCodeWeight(kHolder, 12), 10) << "20 halved near the front line";
}

// --- plan choice ---------------------------------------------------------

TEST_F(PlanTest, PlanChoiceByPlacePressureAndAttackCode) {
    struct Case {
        const char* name;
        float x, z;
        int oppAt;       // person of side 1 placed near the holder, 0 none
        float ox, oz;    // its offset from the holder
        uint8_t code;
        int holderByte;  // BallHolder
        int want;
    };
    const Case cases[] = {
        {"code 1 dribbles", 2000, 0, 0, 0, 0, 1, kHolder, 1},
        {"code 2 dribbles", 2000, 0, 0, 0, 0, 2, kHolder, 1},
        {"code 3 without the skill dribbles", 5000, 0, 0, 0, 0, 3, kHolder, 1},
        {"code 4 deep in the own half: plan 2", -10000, 0, 14, 1500, 0, 4, kHolder, 2},
        {"code 4 short of the own box: plan 9", -7500, 0, 14, 1500, 0, 4, kHolder, 9},
        {"code 5 in midfield: plan 9", 2000, 0, 0, 0, 0, 5, kHolder, 9},
        // (with the ball loose plan 11 waits for it: a held ball and no receiver would go on to plan 1)
        {"code 7: plan 11", 2000, 0, 0, 0, 0, 7, 0, 11},
        {"code 8: the long ball wait of plan 14", 2000, 0, 0, 0, 0, 8, kHolder, 14},
        {"code 9: plan 9", 2000, 0, 0, 0, 0, 9, kHolder, 9},
        {"code 10 without skill: plan 9", 2000, 0, 0, 0, 0, 10, kHolder, 9},
        {"code 12 near the front line: plan 2", 2000, 0, 0, 0, 0, 12, kHolder, 2},
        {"code 13 dribbles", 2000, 0, 0, 0, 0, 13, kHolder, 1},
        {"code 9 in the own half with free lanes: plan 1", -2000, 0, 0, 0, 0, 9, kHolder, 1},
        {"code 9 in the own half, lane blocked: plan 9", -2000, 0, 14, 1500, 0, 9, kHolder, 9},
        {"loose ball far off, opponent at 400: plan 11", 2000, 0, 14, 0, 400, 9, 0, 11},
        {"same with the ball held: plan 9", 2000, 0, 14, 0, 400, 9, kHolder, 9},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        SetUp();
        TeamLines[0].foreLine = c.x + 1000.0f;  // the holder leads the line
        holderAt(c.x, c.z, c.holderByte ? 300.0f : 1500.0f);
        if (c.oppAt) {
            mtPersons[c.oppAt].pos[0] = c.x + c.ox;
            mtPersons[c.oppAt].pos[2] = c.z + c.oz;
        }
        BallHolder = uint8_t(c.holderByte);
        aiSideCode[0] = c.code;
        aiCaseCountdown = 0;
        aiHoldTime = 255;
        geometry();
        h.plan = 0;
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(planRun(), c.want) << c.name;
        TearDown();
    }
}

TEST_F(PlanTest, ShotChanceNearGoalStartsTheShootingApproach) {
    holderAt(10500, 0, 1500);  // ball 1500 ahead: between 1024 and 2048
    BallHolder = 0;
    aiSideCode[0] = 2;
    geometry();
    mtPersons[kHolder].plan = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 13);
    // An opponent in the shooting lane leaves the dribble.
    SetUp();
    holderAt(10500, 0, 1500);
    mtPersons[14].pos[0] = 11300;
    mtPersons[14].pos[2] = 0;
    BallHolder = 0;
    geometry();
    aiStepBallHolderPlan(kHolder);
    EXPECT_NE(planRun(), 13);
}

TEST_F(PlanTest, LongBallModeAndFollowUpQueue) {
    // Forced long ball with code 1: mtRandom(0) is 0, so plan 14 whenever nobody is within 2048.
    holderAt(2000, 0);
    aiForceLongBall = 1;
    aiSideCode[0] = 1;
    geometry();
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 14);
    mtPersons[14].pos[0] = 3500;  // 1500 away: the long ball waits
    mtPersons[14].pos[2] = 0;
    geometry();
    mtPersons[kHolder].plan = 0;  // plan 14 keeps its word: choose afresh
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 1);
    aiForceLongBall = 0;
    mtPersons[kHolder].plan = 0;  // the dribble keeps its plan: hand back to the chooser
    // An agreed follow-up: wing play for the holder, then the queue moves on.
    WallPassRecord[0][0] = {kHolder, 5, 9};
    WallPassRecord[0][1] = {7, 3, 9};
    mtPersons[kHolder].plan = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(planRun(), 3);
    EXPECT_EQ(WallPassRecord[0][0].person, 7);
    EXPECT_EQ(WallPassRecord[0][4].person, 255);
    mtPersons[kHolder].plan = 0;
    aiStepBallHolderPlan(kHolder);  // entry 0 names someone else: the queue empties
    EXPECT_EQ(WallPassRecord[0][0].person, 255);
}

TEST_F(PlanTest, CallsTurnThePlanIntoAPassOrALongBall) {
    holderAt(0, 0);
    PersonRecord& h = mtPersons[kHolder];
    mtPersons[8].pos[0] = 2000;  // a free team-mate close ahead
    mtPersons[8].pos[2] = 500;
    mtPersons[8].requestLevel = 1;
    geometry();
    h.plan = 1;
    aiCheckCalls(kHolder);
    EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(h.aiTargetPerson, 8u);
    EXPECT_EQ(h.callPerson, 8);
    EXPECT_EQ(h.callCounter, 1);
    // For ten frames no call is looked at.
    h.plan = 1;
    for (int f = 0; f < 9; f++) aiCheckCalls(kHolder);
    EXPECT_EQ(h.plan, PLAN_1_DRIBBLE);
    EXPECT_EQ(h.callCounter, 10);
    aiCheckCalls(kHolder);  // the eleventh frame: the count ends and the call is answered again
    EXPECT_EQ(h.callCounter, 1);
    EXPECT_EQ(h.plan, PLAN_10_TARGET_PASS);
    // A plan outside the caller's class: the call is noted, the plan stays.
    h.callCounter = 0;
    h.plan = 12;
    aiCheckCalls(kHolder);
    EXPECT_EQ(h.plan, PLAN_12_ESCAPE);
    EXPECT_EQ(h.lastCallPerson, 8);
    EXPECT_EQ(h.lastCallDone, 1);
    // A far caller gets the long ball.
    h.lastCallDone = 0;
    h.plan = 1;
    mtPersons[8].pos[0] = 10000;
    geometry();
    aiCheckCalls(kHolder);
    EXPECT_EQ(h.plan, PLAN_14_FORWARD_BALL);
    EXPECT_EQ(h.aiPlanStep, 3u);
}

TEST_F(PlanTest, SeededSituationReplaysTheSameDrawsAndPlans) {
    const auto play = [&](uint32_t seed) {
        SetUp();
        holderAt(-3000, 2000);
        mtPersons[14].pos[0] = -1800;
        mtPersons[14].pos[2] = 2500;
        aiSideCodeTimer[0] = 0;
        aiHoldTime = 100;
        geometry();
        mtSetRandomSeed(seed);
        std::vector<int> plans;
        for (uint32_t f = 0; f < 40; f++) {
            mtFrameCounter = f;
            aiStepBallHolderPlan(kHolder);
            plans.push_back(planRun() * 100 + aiSideCode[0]);
        }
        const uint32_t after = mtGetRandomSeed();
        int draws = 0;
        mtSetRandomSeed(seed);
        while (mtGetRandomSeed() != after && draws < 5000) {
            mtRandom(2);
            ++draws;
        }
        TearDown();
        return std::make_pair(plans, draws);
    };
    const auto a = play(0x1234u), b = play(0x1234u);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(a.second, 0);
    EXPECT_LT(a.second, 5000);
}

}  // namespace
