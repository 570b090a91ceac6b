// Plan 1, the computer's dribble: its steps through the plan dispatcher, the
// dribble direction choice with its dash test, and the decision tests, on a
// few persons placed by hand with the octant crowding set by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/dribbledir.h"
#include "match/ai/passopt.h"
#include <cstdint>
#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plandribblechecks.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/planhandlers.h"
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
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/reset.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kHolder = 5;  // side 0, attacks toward +x
constexpr uint32_t kDash = 0x800u;
constexpr uint32_t kNone = 65535u;

// The pad direction bits of octants 0..7.
constexpr uint32_t kOctantBits[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};

class Plan1Test : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        TeamLines[0].midLine = TeamLines[1].midLine = 0.0f;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        aiCaseCountdown = aiOpenSpace = 0;
        AiWarmupCount = 0;
        plSetEscapeLists(255);
        plSetEscapeLists(0);
        holderAt(0.0f, 0.0f, 0);
        BallHolder = kHolder;
        // The opposing keeper on his goal line: a keeper left upfield would
        // make a shot on from anywhere near the box.
        mtPersons[12].pos[0] = 13000.0f;
        mtPersons[12].pos[2] = 0.0f;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
        std::memset(mtPlayCase->sideFlag, 0, 2);
        AiWarmupCount = 0;
    }
    static PersonRecord& holder() { return mtPersons[kHolder]; }
    // The holder at (x, z) with the given facing, the ball just ahead of him.
    static void holderAt(float x, float z, uint16_t facing) {
        PersonRecord& h = holder();
        h.pos[0] = x;
        h.pos[2] = z;
        h.facing = facing;
        h.refDir = 0;
        ballAt(x + 300.0f, z);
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
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    // Senses of every player, then the crowding of the eight octants.
    static void geometry(std::initializer_list<uint8_t> crowding = {0, 0, 0, 0, 0, 0, 0, 0}) {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        int k = 0;
        for (uint8_t c : crowding) ThreatMap[k++ & 7] = c;
    }
    static void ability(int i, int word, int shift, uint32_t value, uint32_t mask = 127u) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(mask << shift)) | (value << shift);
    }
};

// --- plan 1 through the dispatcher ------------------------------------------

TEST_F(Plan1Test, StepsAndCommandsThroughTheDispatcher) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t facing;
        uint32_t step;        // the plan step on entry
        int32_t runSpeed;
        uint8_t zone;
        bool playCase;
        uint8_t warmup;       // AiWarmupCount
        uint8_t crowding[8];
        int oppAt;            // an opponent (side 1) placed at ox, oz; 0 none
        float ox, oz;
        uint32_t wantPlan, wantStep;
        uint32_t wantCmd;     // the command word after the frame; 0xFFFFFFFF not checked
        int opp2At = 0;       // a second opponent at o2x, o2z; 0 none
        float o2x = 0, o2z = 0;
    };
    const Case cases[] = {
        // In open space the dribble steering takes over (step 7): it attacks the
        // space ahead with the sprint bit, turning to a freer octant when it can.
        {"open midfield: the steering attacks the space at goal with a dash", 0, 0, 0, 0, 0, 0, false, 0, {}, 0, 0, 0,
         1, 7, 0x20 | kDash},
        {"the forward octant crowded: the steering takes the freer diagonal", 0, 0, 0, 0, 0, 0, false, 0,
         {80, 0, 0, 0, 0, 0, 0, 60}, 0, 0, 0, 1, 7, 0x60 | kDash},
        {"every octant shut: the steering goes on at goal without the dash", 0, 0, 0, 0, 0, 0, false, 0,
         {99, 99, 99, 99, 99, 99, 99, 99}, 0, 0, 0, 1, 7, 0x20},
        // Deep in the own third the dribble's octant must be free within 2048,
        // else he escapes (plan 12). The crowding map watches the nearest
        // opponent: here 15, 1300 beside him, who crowds the +z octants (5, 6,
        // 7: 76, 84, 76) but not the way ahead. 14, 1500 ahead, is beyond him
        // and off the map, so the dribble goes straight on at him and finds
        // him in its sector.
        {"deep in the own third, the way ahead shut: escape plan 12", -10000, 0, 0, 0, 0, 0, false, 0, {}, 14,
         -8500, 0, 12, 0, 0xFFFFFFFFu, 15, -10000, 1300},
        // 14 alone 1500 ahead is the nearest, so the map watches him: 72 ahead
        // and 64 on the forward diagonals, over the forward list's 30 and the
        // open pick's 50; the pick takes the free -z octant (2), whose sector
        // holds nobody: he dribbles on, turned aside.
        {"the one opponent ahead on the map: the dribble turns aside, no escape", -10000, 0, 0, 0, 0, 0, false, 0, {},
         14, -8500, 0, 1, 1, 0x10},
        // 14 2500 ahead: 40 ahead, 34 on the diagonals. The forward list's two
        // (limit 30) are shut; the open pick (limit 50) takes the freer forward
        // diagonal (1), whose sector is free within 2048: dribbles on along it.
        {"same with the way ahead free: dribbles on", -10000, 0, 0, 0, 0, 0, false, 0, {}, 14, -7500, 0, 1, 1,
         0x30},
        // 14 5000 ahead, beyond the map's reach: straight on (no dash this deep).
        {"same with the opponent beyond the map: straight on", -10000, 0, 0, 0, 0, 0, false, 0, {}, 14, -5000, 0, 1,
         1, 0x20},
        // Out by the touch line, beyond the range a shot is tried from.
        {"on the wing near the goal facing in: wing play", 9500, 7500, 16384, 0, 0, 4, false, 0, {}, 0, 0, 0, 3, 0,
         0xFFFFFFFFu},
        {"same on the far wing facing out, short of the line: dribbles", 9000, 6000, 49152, 0, 0, 4, false, 0, {}, 0,
         0, 0, 1, 1, 0xFFFFFFFFu},
        {"cutting in on the wing by the goal line: wing play", 11500, 5000, 0, 2, 0, 4, false, 0, {}, 0, 0, 0, 3, 0,
         0xFFFFFFFFu},
        {"cutting in from the middle: back to the open dribble", 2000, 2000, 0, 2, 0, 0, false, 0, {}, 0, 0, 0, 1, 1,
         0xFFFFFFFFu},
        {"cutting in wide: the forward diagonal toward the middle", 2000, 5000, 0, 2, 0, 0, false, 0, {}, 0, 0, 0, 1,
         2, 0x30},
        {"holding without the hold test: back to the open dribble", 0, 0, 0, 4, 0, 0, false, 0, {}, 0, 0, 0, 1, 1,
         0xFFFFFFFFu},
        {"direct run before the warm-up: back to step 1", 4000, 0, 0, 3, 0, 0, false, 0, {}, 0, 0, 0, 1, 1,
         0xFFFFFFFFu},
        {"direct run after the warm-up: the steering attacks the space", 4000, 0, 0, 3, 0, 0, false, 255, {}, 0, 0, 0,
         1, 7, 0x20 | kDash},
        {"direct run, the goal side crowded: the steering dashes along the free octant", 4000, 6000, 0, 3, 0, 0,
         false, 255, {0, 60, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 7, 0x20 | kDash},
        {"holding up, nobody near: stands still", 5000, 0, 0, 10, 0, 0, false, 0, {}, 0, 0, 0, 1, 10, 0},
        {"holding up, an opponent within 1792: starts over", 5000, 0, 0, 10, 0, 0, false, 0, {}, 14, 6700, 0, 1, 0,
         0xFFFFFFFFu},
        {"holding up on the own goal line facing out: runs out", -12000, 0, 32768, 10, 0, 0, false, 0, {}, 0, 0, 0,
         1, 0, 0x20},
        {"forward diagonal at speed: the centre octant within 50", 2000, -3000, 0, 9, 5000, 0, false, 0,
         {10, 0, 0, 0, 0, 0, 0, 40}, 0, 0, 0, 1, 9, 0x60},
        {"forward diagonal, slow: the dribble choice straight on", 2000, -3000, 0, 9, 4000, 0, false, 0,
         {10, 0, 0, 0, 0, 0, 0, 40}, 0, 0, 0, 1, 3, 0x20},
        {"backing off: the backward diagonal toward the middle", 4000, 3000, 0, 8, 0, 0, false, 255, {}, 0, 0, 0, 1,
         8, 0x90},
        {"backing off, the back-centre octants shut: straight back", 4000, 3000, 0, 8, 0, 0, false, 255,
         {0, 0, 99, 99, 99, 0, 0, 0}, 0, 0, 0, 1, 8, 0x80},
        {"backing off before the warm-up: back to step 1", 4000, 3000, 0, 8, 0, 0, false, 0, {}, 0, 0, 0, 1, 1,
         0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        PersonRecord& h = holder();
        h.runSpeed = c.runSpeed;
        h.fieldZone = c.zone;
        mtPlayCase->sideFlag[0] = c.playCase ? 1 : 0;
        AiWarmupCount = c.warmup;
        if (c.oppAt) place(c.oppAt, c.ox, c.oz);
        if (c.opp2At) place(c.opp2At, c.o2x, c.o2z);
        geometry({c.crowding[0], c.crowding[1], c.crowding[2], c.crowding[3], c.crowding[4], c.crowding[5],
                  c.crowding[6], c.crowding[7]});
        h.plan = 1;
        h.aiPlanStep = c.step;
        h.heldWord = h.aiHeldCmd = 0x1234;  // the previous frame's command
        bool crowded = false;
        for (uint8_t v : c.crowding) crowded = crowded || v != 0;
        if (crowded) holderPlanOnMap(kHolder);
        else aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(h.plan, c.wantPlan) << c.name;
        if (c.wantPlan == 1) {
            EXPECT_EQ(h.aiPlanStep, c.wantStep) << c.name;
        }
        if (c.wantCmd != 0xFFFFFFFFu) {
            EXPECT_EQ(h.heldWord, c.wantCmd) << c.name;
        }
        TearDown();
    }
}

// The map another person's decision left shut does not hold the dribbler:
// the dispatcher looks around him first, finds the space ahead free and the
// steering attacks it with the dash.
TEST_F(Plan1Test, AShutMapLeftBehindDoesNotHoldTheDribbler) {
    holderAt(0, 0, 0);
    geometry({99, 99, 99, 99, 99, 99, 99, 99});
    PersonRecord& h = holder();
    h.plan = 1;
    h.aiPlanStep = 0;
    h.heldWord = h.aiHeldCmd = 0x1234;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.plan, PLAN_1_DRIBBLE);
    EXPECT_EQ(h.aiPlanStep, 7u);
    EXPECT_EQ(h.heldWord, 0x20u | kDash);
}

TEST_F(Plan1Test, FirstFrameLoadsTheStepTimer) {
    // Deep in the own half the dribble steering takes no fresh decision, so
    // the first frame's own steps show; further up it takes over (below).
    holderAt(-5000, 0, 0);
    geometry();
    PersonRecord& h = holder();
    h.plan = 1;
    h.aiPlanStep = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(16)));
    // With the warm-up done and a forced long run the first frame takes step 3 for 128 frames.
    // (the opposing keeper out within 3584 keeps the steering from a fresh decision)
    SetUp();
    holderAt(4000, 0, 0);
    place(12, 7000.0f, 0.0f);
    AiWarmupCount = 255;
    aiSideCode[0] = 13;  // the side's code 13 makes the long run sure
    geometry();
    h.plan = 1;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.aiPlanStep, 3u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(128)));
    // In midfield the open pitch is the steering's: step 7 for 16 frames.
    SetUp();
    geometry();
    h.plan = 1;
    h.aiPlanStep = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.aiPlanStep, 7u);
    EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(16)));
}

TEST_F(Plan1Test, BackingOffTurnedWithoutAReceiverFallsToTheDirectRunBlock) {
    // The receiver search is a least body here: without a receiver the step-3
    // block runs and, the warm-up not done, the holder goes back to step 1.
    aiTurnedFlag[0] = 1;
    holderAt(6000, 3000, 32768);
    geometry();
    PersonRecord& h = holder();
    h.plan = 1;
    h.aiPlanStep = 8;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(h.plan, PLAN_1_DRIBBLE);
    EXPECT_EQ(h.aiPlanStep, 1u);
    EXPECT_EQ(WallPassRecord[0][0].person, 255) << "no receiver, no follow-up";
    aiTurnedFlag[0] = 0;
}

TEST_F(Plan1Test, EarlyBallChanceDrawsInOrder) {
    // A loose ball still travelling 16 frames or more: the early-ball chance T
    // (the passing ability halved, + 30 at level 3) is drawn first; when it
    // fails the instruction chance is drawn as well.
    struct Case { const char* name; uint8_t level; int travel; std::vector<ScriptedDraw> draws; int want; };
    const Case cases[] = {
        {"level 3, T 30 passes: one draw", 3, 16, {chanceOk(30)}, 1},
        {"level 3, T 30 fails: the instruction draw too", 3, 16, {chanceFails(30), anyChance()}, 2},
        {"level 2, T 0: always both draws", 2, 16, {anyChance(), anyChance()}, 2},
        {"the ball arrives within 15 frames: no draw", 3, 15, {anyChance()}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 0;
        geometry();
        mtBall->possessionCountdown = uint16_t(taiFramesToSteps(c.travel));
        aiHolderLevel = c.level;
        // Only the early-ball draws are counted: the tries around them stay
        // silent (a holder counted as facing back with the play case set
        // tries no shot and no fixed pattern; the side's pass cooldown stops
        // the pass menu and the wing run).
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 1;
        PassLockTimer[0] = 5;
        PersonRecord& h = holder();
        h.plan = 1;
        h.aiPlanStep = 1;
        const uint32_t seed = seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        for (int i = 0; i < c.want; i++) mtRandom(100);
        const uint32_t want = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        aiPlanDribble(kHolder);
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
        EXPECT_EQ(h.plan, PLAN_1_DRIBBLE) << c.name;
        EXPECT_NE(h.heldWord & 0xF0u, 0u) << c.name << ": a run command";
        aiTurnedFlag[0] = 0;
        PassLockTimer[0] = 0;
        TearDown();
    }
}

// --- the dribble direction and the dash test --------------------------------

TEST_F(Plan1Test, TouchLineCarryRunsOnWithDash) {
    struct Case { float x, z; uint8_t state; uint16_t facing; uint8_t level; bool direct; };
    const Case cases[] = {
        {5000, 8000, 3, 0, 2, true},     {5000, -7800, 3, 7, 2, true},  {5000, 7600, 3, 0, 2, false},
        {10200, 8000, 3, 0, 2, true},    {10300, 8000, 3, 0, 2, false}, {5000, 8000, 1, 0, 2, false},
        {5000, 8000, 3, 8, 2, false},    {5000, 8000, 3, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        ballAt(0, c.z);  // the focus far from the attacked goal
        holder().actionState = c.state;
        geometry({99, 99, 99, 99, 99, 99, 99, 99});
        aiHolderLevel = c.level;
        aiRunOctantDir[0] = 12345;
        const uint32_t seed = mtGetRandomSeed();
        const uint16_t r = aiChooseDribbleDir(kHolder);
        const char* what = c.direct ? "runs on along the heading" : "searches the octants";
        if (c.direct) {
            EXPECT_EQ(r, 0) << what << " x " << c.x << " z " << c.z;
            EXPECT_EQ(aiRunOctantDir[0], 0) << what;
            EXPECT_EQ(aiDashFlag[0], 1) << what;
        } else {
            // Every octant shut: the search finds nothing and keeps the old direction.
            EXPECT_EQ(r, kNone) << what << " x " << c.x << " z " << c.z << " state " << int(c.state);
            EXPECT_EQ(aiRunOctantDir[0], 12345) << what;
            EXPECT_EQ(aiDashFlag[0], 0) << what;
        }
        EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw";
        TearDown();
    }
}

TEST_F(Plan1Test, CrowdedDirectionGivesWayToTheFreerNeighbour) {
    struct Case { const char* name; uint8_t d, up, down; uint16_t want; };
    const Case cases[] = {
        {"both neighbours freer and equal: d - 8192", 72, 10, 10, 8192},
        {"the upper one freer", 72, 5, 10, 24576},
        {"only the lower one freer", 72, 80, 10, 8192},
        {"neither freer: d stays", 72, 80, 72, 16384},
        {"below 70: d stays", 69, 10, 10, 16384},
    };
    for (const Case& c : cases) {
        SetUp();
        // Deep on the right in the final zone with a play case: the across
        // list's first octant (16384, toward the long axis) within 75 is taken.
        holderAt(11000, 3000, 16384);
        ballAt(0, 0);  // the focus away from the goal
        holder().fieldZone = 5;
        mtPlayCase->sideFlag[0] = 1;
        TeamLines[1].rearLine2 = 9000.0f;  // beyond the offside line: limit 50 (+25)
        geometry({0, c.down, c.d, c.up, 0, 0, 0, 0});
        aiHolderLevel = 2;
        EXPECT_EQ(aiChooseDribbleDir(kHolder), 0) << c.name;
        EXPECT_EQ(aiRunOctantDir[0], c.want) << c.name;
        TearDown();
    }
    // On the offside line the limit is 30 (+25): the across octant at 72 is too
    // crowded and the centre list's diagonal (8192) is taken instead.
    SetUp();
    holderAt(11000, 3000, 16384);
    ballAt(0, 0);
    holder().fieldZone = 5;
    mtPlayCase->sideFlag[0] = 1;
    TeamLines[1].rearLine2 = 12000.0f;
    geometry({0, 10, 72, 10, 0, 0, 0, 0});
    aiHolderLevel = 2;
    EXPECT_EQ(aiChooseDribbleDir(kHolder), 0);
    EXPECT_EQ(aiRunOctantDir[0], 8192);
}

TEST_F(Plan1Test, SideStepDrawsByTheDribbleAbility) {
    // Only octant 4 (straight back) is open; zone 3 facing along the heading:
    // the side step is tried, and with both sides free the second (facing -
    // 16384) wins. The draw is mtRandom((99 - C) / 10), C the dribble ability
    // rescaled; F bit 30 clear lets only a draw of 0 or below through.
    struct Case { const char* name; uint32_t c; int32_t n; ScriptedDraw draw; bool eFlag; uint16_t want; bool draws; };
    const Case cases[] = {
        {"C 0, draw 0: side step", 0, 9, drawIs(9, 0), false, 49152, true},
        {"C 0, draw above 0: straight back", 0, 9, drawNot0(9), false, 32768, true},
        {"the E flag: side step without a draw", 0, 9, anyChance(), true, 49152, false},
        // 127 rescales to 145: a bound of -4 draws -3..0, never above 0.
        {"C past 100: a negative bound, always the side step", 127, -4, drawIn(-4, -3, 0), false, 49152, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0, 0);
        holder().fieldZone = 3;
        ability(kHolder, 2, 14, c.c);
        ability(kHolder, 4, 28, c.eFlag ? 1 : 0, 1);
        geometry({99, 99, 99, 99, 0, 99, 99, 99});
        aiHolderLevel = 2;
        for (uint32_t seed : {seedForDraws({c.draw}), 12345u}) {
            ASSERT_NE(seed, 0u);
            if (seed == 12345u && c.n > 0 && !c.eFlag) continue;  // the second seed only where any draw does
            mtSetRandomSeed(seed);
            EXPECT_EQ(aiChooseDribbleDir(kHolder), 0) << c.name;
            EXPECT_EQ(aiRunOctantDir[0], c.want) << c.name << " seed " << seed;
            mtSetRandomSeed(seed);
            if (c.draws) mtRandom(c.n);
            const uint32_t want = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            aiChooseDribbleDir(kHolder);
            EXPECT_EQ(mtGetRandomSeed(), want) << c.name << ": draws in order";
        }
        TearDown();
    }
}

TEST_F(Plan1Test, DashCheckAtItsThresholds) {
    struct Case { const char* name; float x; uint8_t level; uint8_t formPos; uint8_t crowd; uint16_t dir; bool held; bool want; };
    const Case cases[] = {
        {"all met", 9241, 2, 12, 0, 8191, true, true},
        {"past 9241", 9242, 2, 12, 0, 0, true, false},
        {"level 1", 0, 1, 12, 0, 0, true, false},
        {"no formation place", 0, 2, 0, 0, 0, true, false},
        {"crowding 1", 0, 2, 12, 1, 0, true, false},
        {"8192 off the facing", 0, 2, 12, 0, 8192, true, false},
        {"nobody holds the ball", 0, 2, 12, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0, 0);
        holder().formationPos = c.formPos;
        geometry({c.crowd, c.crowd, 0, 0, 0, 0, 0, 0});
        aiHolderLevel = c.level;
        BallHolder = c.held ? kHolder : 0;
        EXPECT_EQ(aiDashCheck(kHolder, c.dir), c.want) << c.name;
        TearDown();
    }
}

// --- the decision tests -------------------------------------------------------

TEST_F(Plan1Test, RetreatCheck) {
    struct Case { const char* name; bool turned; uint32_t dir; uint8_t zone; float z; uint16_t facing; bool held; bool want; };
    const Case cases[] = {
        {"turned without a direction", true, kNone, 0, 0, 0, false, true},
        {"wide in the final zone running back", false, 32768, 5, 3000, 0, true, true},
        {"not the final zone", false, 32768, 4, 3000, 0, true, false},
        {"central", false, 32768, 5, 2343, 0, true, false},
        {"at |z| 2344", false, 32768, 5, -2344, 0, true, true},
        {"run only 16383 off the heading", false, 16383, 5, 3000, 0, true, false},
        {"facing away from the heading", false, 32768, 5, 3000, 8192, true, false},
        {"loose ball", false, 32768, 5, 3000, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(11000, c.z, c.facing);
        holder().fieldZone = c.zone;
        aiTurnedFlag[0] = c.turned ? 1 : 0;
        BallHolder = c.held ? kHolder : 0;
        geometry();
        EXPECT_EQ(aiRetreatCheck(kHolder, c.dir), c.want) << c.name;
        aiTurnedFlag[0] = 0;
        TearDown();
    }
}

TEST_F(Plan1Test, HoldUpCheckDrawsItsChance) {
    // C = 100 rescaled 100: chance 100/20 = 5, + 25 with the E flag, + 25 with both run-style bits.
    struct Case { const char* name; bool eFlag, style; ScriptedDraw draw; bool want; };
    const Case cases[] = {
        {"chance 5 passes", false, false, chanceOk(5), true},
        {"chance 5 fails", false, false, chanceFails(5), false},
        {"chance 30 with the E flag", true, false, chanceOk(30), true},
        {"chance 55 with the style too", true, true, drawIn(100, 50, 54), true},
        {"55 fails at 55", true, true, chanceFails(55), false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(4000, 0, 0);
        PersonRecord& h = holder();
        h.runSpeed = 4096;
        ability(kHolder, 2, 14, 100);
        ability(kHolder, 4, 29, c.eFlag ? 1 : 0, 1);
        ability(kHolder, 0, 8, c.style ? 3 : 0, 3);
        geometry();
        const uint32_t seed = seedForDraws({c.draw});
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        h.plan = 1;
        h.aiPlanStep = 1;
        EXPECT_EQ(aiHoldUpCheck(kHolder), c.want) << c.name;
        EXPECT_EQ(h.aiPlanStep, c.want ? 10u : 1u) << c.name;
        if (c.want) {
            EXPECT_EQ(h.aiPlanTimer, uint32_t(taiFramesToSteps(256))) << c.name;
        }
        mtSetRandomSeed(seed);
        mtRandom(100);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        h.aiPlanStep = 1;
        aiHoldUpCheck(kHolder);
        EXPECT_EQ(mtGetRandomSeed(), after) << c.name << ": one draw";
        TearDown();
    }
    // Slower than 4096 or a loose ball: no draw, no.
    holderAt(4000, 0, 0);
    geometry();
    holder().runSpeed = 4095;
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_FALSE(aiHoldUpCheck(kHolder));
    holder().runSpeed = 5000;
    BallHolder = 0;
    EXPECT_FALSE(aiHoldUpCheck(kHolder));
    EXPECT_EQ(mtGetRandomSeed(), seed);
}

TEST_F(Plan1Test, LongRunCheckThresholds) {
    struct Case { const char* name; float x; uint8_t warmup; int force; uint8_t code; bool want; };
    const Case cases[] = {
        {"warm, forced", 4000, 11, 1, 2, true},
        {"warm-up at 10 frames: not yet", 4000, 10, 1, 2, false},
        {"code 13 is sure", 4000, 255, 0, 13, true},
        {"code 3 is sure", 4000, 255, 0, 3, true},
        {"past 9241", 9241, 255, 1, 2, false},
        {"near the other side's offside line", 11500, 255, 1, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0, 0);
        ballAt(c.x < 8000 ? c.x + 300 : 8000, 0);  // the ball itself inside 9241
        AiWarmupCount = c.warmup;
        aiSideCode[0] = c.code;
        geometry();
        aiHolderLevel = 3;
        EXPECT_EQ(aiLongRunCheck(kHolder, c.force), c.want) << c.name;
        EXPECT_EQ(aiDashFlag[0], 0) << c.name << ": the dash flag is cleared either way";
        TearDown();
    }
    // Chance 5 (no flags): a draw below 5 passes, 5 fails.
    for (const ScriptedDraw& d : {chanceOk(5), chanceFails(5)}) {
        SetUp();
        holderAt(4000, 0, 0);
        AiWarmupCount = 255;
        geometry();
        aiHolderLevel = 3;
        const uint32_t seed = seedForDraws({d});
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiLongRunCheck(kHolder, 0), d.lo == 0) << "draw " << d.lo << ".." << d.hi;
        TearDown();
    }
    // In the own half the run needs two team-mates covering behind.
    SetUp();
    holderAt(-2000, 0, 0);
    AiWarmupCount = 255;
    geometry();
    aiHolderLevel = 3;
    EXPECT_FALSE(aiLongRunCheck(kHolder, 1)) << "nobody behind";
    place(3, -6000, 0);
    place(4, -8000, 100);
    geometry();
    EXPECT_TRUE(aiLongRunCheck(kHolder, 1)) << "two team-mates toward the own goal";
}

TEST_F(Plan1Test, CutInsideCheck) {
    // Wide at z = 5000, the across list (toward -z) free.
    // Facing 1 off the heading: the rule of the exact heading stays out.
    struct Case { const char* name; float z; uint16_t facing; int mateAt; float mx, mz; bool want; };
    const Case cases[] = {
        {"a team-mate ahead inside, none outside", 5000, 1, 8, 3000, 2000, true},
        {"one outside too", 5000, 1, 9, 3000, 6000, false},
        {"inside but behind", 5000, 1, 8, -1000, 2000, false},
        {"not wide enough (4136)", 4136, 1, 8, 3000, 2000, false},
        {"a team-mate ahead on the other half only", 5000, 1, 8, 3000, -2000, false},
        {"facing the heading exactly, nobody ahead on his half", 5000, 0, 8, 3000, -2000, true},
        {"wide past 6681 facing the middle, the plan old", 7000, 16384, 8, 3000, -2000, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, c.z, c.facing);
        if (c.mateAt == 9) place(8, 3000, 2000);  // inside as well
        if (c.mateAt) place(c.mateAt, c.mx, c.mz);
        geometry();
        aiHolderLevel = 3;
        aiPlanAge[0] = c.z > 6681 ? 4 * 60 + 3 : 0;  // past 4 seconds, and not on the 2-second beat
        EXPECT_EQ(aiCutInsideCheck(kHolder, 0), c.want) << c.name;
        TearDown();
    }
}

TEST_F(Plan1Test, AttackOptionsShootOrTurnToWingPlay) {
    struct Case { const char* name; float x, z; uint16_t facing; uint32_t dir; uint8_t zone; uint32_t wantPlan; uint32_t wantStep; };
    const Case cases[] = {
        // Level 3: x beyond 10265 - 768 = 9497 and |z| below 3880, run at goal, dir 8192+ off the run.
        {"close to goal, the run at goal: shooting approach", 9600, 0, 0, 16384, 0, 13, 0},
        {"not close enough", 9400, 0, 0, 16384, 0, 1, 1},
        {"dir along the run", 9600, 0, 0, 4096, 0, 1, 1},
        {"wide", 9600, 3880, 0, 16384, 0, 1, 1},
        {"zone 4 facing in, dir out: wing play", 6000, 5000, 16384, 49152, 4, 3, 0},
        {"zone 4 facing in, dir in: nothing", 6000, 5000, 16384, 16384, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z, c.facing);
        holder().fieldZone = c.zone;
        holder().plan = 1;
        holder().aiPlanStep = 1;
        geometry();
        aiHolderLevel = 3;
        aiPlan1RunAngle = c.facing;
        aiPlanAge[0] = 0;
        const bool took = aiAttackOptions(kHolder, c.dir);
        EXPECT_EQ(took, c.wantPlan != 1) << c.name;
        EXPECT_EQ(holder().plan, c.wantPlan) << c.name;
        EXPECT_EQ(holder().aiPlanStep, c.wantStep) << c.name;
        TearDown();
    }
}

// With the side's play case on and the holder facing the goal, a run off the
// facing turns him away (on-ball move 13) when at most one opponent stands in
// the narrow cone toward goal now but two will in 16 frames: the keeper is in
// it, the case's opponent runs across into it or stands beside it.
TEST_F(Plan1Test, AttackOptionsTurnAwayWhenTheWayToGoalCloses) {
    struct Case { const char* name; float ox, oz, ovz; bool turn; };
    const Case cases[] = {
        {"an opponent running into the cone", 9000, 2600, -100, true},
        {"the same opponent standing beside it", 9000, 2600, 0, false},
        {"running in too slowly to arrive in 16 frames", 9000, 2600, -20, false},
        {"already in the cone with the keeper: two now", 9000, 1000, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(5000, 1000, 0);
        holder().plan = 1;
        holder().aiPlanStep = 1;
        mtPlayCase->sideFlag[0] = 1;
        place(14, c.ox, c.oz);
        mtPersons[14].vel[0] = 0.0f;
        mtPersons[14].vel[1] = c.ovz;
        geometry();
        aiHolderLevel = 3;
        aiPlan1RunAngle = 0;
        aiPlanAge[0] = 0;
        aiMoveCode[0] = 0;
        const bool took = aiAttackOptions(kHolder, 16384);
        EXPECT_EQ(took && aiMoveCode[0] == 13, c.turn) << c.name << ": took " << took << " move " << int(aiMoveCode[0]);
        if (c.turn) {
            EXPECT_EQ(holder().plan, PLAN_1_DRIBBLE) << c.name << ": the move, not a new plan";
        }
        mtPersons[14].vel[1] = 0.0f;
        TearDown();
    }
}

// The dribble direction on the threat map the holder's surroundings build:
// a holder in midfield with nobody near heads for the goal his side attacks
// whichever way he faces, on either side; pressed from in front while turned
// back he carries away from the presser, the mirror image on the other side.
TEST_F(Plan1Test, MidfieldHolderCarriesTowardTheGoalHisSideAttacks) {
    struct Case {
        const char* name;
        int holder;
        float x, z;
        uint16_t facing;
        int presser;  // an opponent 400 ahead of him, 0 none
        uint16_t want;
    };
    const Case cases[] = {
        {"side 0 free, facing across", 5, -2000, 1000, 16384, 0, 0},
        {"side 0 free, turned back", 5, -2000, 1000, 32768, 0, 0},
        {"side 1 free, facing across", 16, 2000, 1000, 49152, 0, 32768},
        {"side 1 free, turned back", 16, 2000, 1000, 0, 0, 32768},
        // The forward octant and its diagonals are shut: the forward list's
        // first octant within 50 is the back diagonal on the -z side.
        {"side 0 pressed, turned back", 5, -2000, 1000, 32768, 14, 24576},
        {"side 1 pressed, turned back", 16, 2000, -1000, 0, 3, 8192},
    };
    for (const Case& c : cases) {
        holderPitchReset(ctrl, c.holder);
        TeamLines[0].midLine = TeamLines[1].midLine = 0.0f;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        aiCaseCountdown = aiOpenSpace = 0;
        plSetEscapeLists(255);
        plSetEscapeLists(0);
        PersonRecord& h = mtPersons[c.holder];
        const int s = h.side & 1;
        const float ahead = s ? -1.0f : 1.0f;
        h.pos[0] = c.x;
        h.pos[2] = c.z;
        h.facing = c.facing;
        h.refDir = s ? 32768 : 0;
        ballAt(c.x + 300.0f * ahead, c.z);
        BallHolder = c.holder;
        if (c.presser) {
            place(c.presser, c.x + 400.0f * ahead, c.z);
            taiSideActivePair[s ^ 1][0] = uint8_t(c.presser);
        }
        geometry();
        aiHolderLevel = 2;
        plBuildThreatMap(c.holder);
        EXPECT_EQ(aiChooseDribbleDir(c.holder), 0) << c.name;
        EXPECT_EQ(aiRunOctantDir[s], c.want) << c.name;
        EXPECT_EQ(aiDashFlag[s], 0) << c.name;
        TearDown();
    }
}

}  // namespace
