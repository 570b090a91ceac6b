// Plan 9 (switching play) and the carry and dribble plans 2, 4, 5, 6, 7 and
// 15, run through the plan dispatcher on a few persons placed by hand: where
// the holder stands, who presses him and which team-mates are free decide the
// command he is given and the plan step he goes to.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "match/actions/basic/geometry.h"
#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"
#include "match/ai/passlane.h"
#include "match/ai/passopt.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"   // aiTryReleasePass
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/plans/planswitch.h"
#include "match/ai/plans/plancarry.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/core/backline.h"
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
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/holdersit.h"
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/secondactive.h"
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/reset.h"
#include "support/scripteddraws.h"
#include "support/goallinemap.h"

namespace {

constexpr int kHolder = 5;  // side 0, attacks toward +x
constexpr int kMate = 9;
constexpr int kOpp = 14;
constexpr uint32_t kKeep = 0xFFFFFFFFu;  // a field the case does not check

// Run command bits of the eight octants (0 is +x, 2 is -z, 4 is -x, 6 is +z).
constexpr uint32_t kOct[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};

class CarryPlanTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        mtFrameCounter = 1;  // off the octant lists' refresh frame
        TeamLines[0].foreLine = TeamLines[1].foreLine = 0.0f;
        // The real pass choice for this holder, unlocked.
        PassHolderBySide[0] = uint8_t(kHolder);
        PassHolderBySide[1] = 0;
        PassLockWord[0] = PassLockWord[1] = 0;  // cleared, as after any pick
        taiHolderMarksReset();
        mtBackLineAnswer = 0;
        taiTeamStrategy[0] = taiTeamStrategy[1] = 0;
        aiPassChain = 0;
        for (int s = 0; s < 2; s++) {
            aiWingLane[s] = PassLockTimer[s] = 0;
            aiTurnedFlag[s] = aiTakeOnFlag[s] = aiMoveMemory[s] = 0;
            aiSideCode[s] = 9;
            aiPlanAge[s] = 0;
        }
        aiOpenSpace = aiCaseCountdown = 0;
        plSetEscapeLists(255);
        for (int i = 1; i < MT_PERSONS; i++) mtPersons[i].passRating = 0;
        // The outfield team-mates are off until a case places one: the real
        // pass choice then finds only him.
        for (int i = 2; i <= 11; i++)
            if (i != kHolder) ctrl[i].active = 0;
        holderAt(0.0f, 0.0f);
        BallHolder = BallOwner = kHolder;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
        // The back-line test answers 0 in a match: a later match test
        // run in this process would otherwise see every holder as back line.
        mtBackLineAnswer = 0;
        aiPassChain = 0;  // the chain a case leaves would shut a later match's first passes
    }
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
    void place(int i, float x, float z) {
        ctrl[i].active = 1;
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    void mate(int i, float x, float z, uint8_t rating) {
        place(i, x, z);
        mtPersons[i].passRating = rating;
    }
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        std::memset(ThreatMap, 0, sizeof ThreatMap);
    }
    // One dispatcher frame of the holder in the plan and step, the reaction
    // delay let through.
    static void dispatch(uint32_t plan, uint32_t step) {
        PersonRecord& h = mtPersons[kHolder];
        h.plan = uint16_t(plan);
        h.aiPlanStep = step;
        h.aiReactTimer = 0;
        aiPlanChanged[0] = 1;
        aiStepBallHolderPlan(kHolder);
    }
    // The same frame on the octant map the case has set.
    static void onMap(uint32_t plan, uint32_t step) {
        PersonRecord& h = mtPersons[kHolder];
        h.plan = uint16_t(plan);
        h.aiPlanStep = step;
        h.aiReactTimer = 0;
        holderPlanOnMap(kHolder);
    }
    static void ability(int i, int word, int shift, uint32_t value) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[i]);
        r->ability[word] = (r->ability[word] & ~(127u << shift)) | (value << shift);
    }
    static int drawsSince(uint32_t seed) { return c9DrawsSince(seed, 1000); }
};

// What a case expects after the frame: plan, step, the run command bits,
// the pass target and the on-ball move asked for (kKeep: not checked).
struct Want {
    uint32_t plan, step, held, target, move;
};

void expectWant(const Want& w, const char* name) {
    const PersonRecord& h = mtPersons[kHolder];
    EXPECT_EQ(h.plan, w.plan) << name;
    if (w.step != kKeep) {
        EXPECT_EQ(h.aiPlanStep, w.step) << name;
    }
    if (w.held != kKeep) {
        EXPECT_EQ(h.heldWord, w.held) << name;
    }
    if (w.target != kKeep) {
        EXPECT_EQ(h.aiTargetPerson, w.target) << name;
    }
    if (w.move != kKeep) {
        EXPECT_EQ(aiMoveCode[0], w.move) << name;
    }
}

// --- plan 9 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan9LaneChoiceAndCarry) {
    struct Case {
        const char* name;
        float z;
        uint16_t ballDir;
        uint8_t laneBefore;
        uint32_t step, timer;
        Want want;
        uint8_t laneAfter;
    };
    const Case cases[] = {
        // Entry: the lane from the side-signed z, else from the ball's travel.
        {"entry in the middle, ball going +z: right lane", 0, 49152, 0, 0, 0, {9, 3, kOct[6], kKeep, kKeep}, 2},
        {"entry in the middle, ball going -z: left lane", 0, 16384, 0, 0, 0, {9, 2, kOct[2], kKeep, kKeep}, 1},
        {"entry in the middle, ball going ahead: neutral", 0, 0, 0, 0, 0, {9, 1, kOct[0], kKeep, kKeep}, 0},
        {"entry wide on +z: left lane", 5200, 0, 0, 0, 0, {9, 2, kOct[2], kKeep, kKeep}, 1},
        {"entry at the lane edge stays neutral", 5160, 0, 0, 0, 0, {9, 1, kOct[0], kKeep, kKeep}, 0},
        {"entry wide on -z: right lane", -5200, 0, 0, 0, 0, {9, 3, kOct[6], kKeep, kKeep}, 2},
        // Neutral step with the timer run out: the memory decides.
        {"left lane kept short of the far edge", -6100, 0, 1, 1, 1, {9, 2, kOct[2], kKeep, kKeep}, 0},
        {"left lane flips past the far edge", -6200, 0, 1, 1, 1, {9, 3, kOct[6], kKeep, kKeep}, 0},
        {"left lane kept in the middle", 0, 0, 1, 1, 1, {9, 2, kOct[2], kKeep, kKeep}, 1},
        {"right lane flips past the far edge", 6200, 0, 2, 1, 1, {9, 2, kOct[2], kKeep, kKeep}, 0},
        // The map watches the nearest opponent, 22 on the touch line at
        // (-1000, 8000), 2150 off: he crowds the +z octants behind and across
        // (5: 52, 6: 50), over the carry's limit 30, so the right lane's list
        // (6, 5, 7) gives its third, the forward +z diagonal.
        {"right lane kept short of the far edge", 6100, 0, 2, 1, 1, {9, 3, kOct[7], kKeep, kKeep}, 0},
        {"finished lane: neutral again", 0, 0, 3, 1, 1, {9, 1, kOct[0], kKeep, kKeep}, 0},
        {"timer running: no new lane", 0, 49152, 0, 1, 5, {9, 1, kOct[0], kKeep, kKeep}, 0},
    };
    // The wing-run try among the cases draws: start from the program's seed,
    // not from whatever the tests run before left.
    mtRandomReset();
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, c.z);
        mtBall->dir = c.ballDir;
        geometry();
        aiWingLane[0] = c.laneBefore;
        mtPersons[kHolder].aiPlanTimer = c.timer;
        dispatch(9, c.step);
        expectWant(c.want, c.name);
        EXPECT_EQ(aiWingLane[0], c.laneAfter) << c.name;
        if (c.step == 0) {
            EXPECT_EQ(mtPersons[kHolder].aiPlanTimer, uint32_t(taiFramesToSteps(48))) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9PassesKeeperBallAndHandOvers) {
    struct Case {
        const char* name;
        float x, z;
        float oppX, oppZ;           // 0, 0: no opponent near
        float mateX, mateZ;         // team-mate kMate placed here (0, 0: off)
        uint8_t lockTimer;
        uint32_t lockWord;
        int backPass;               // 1: facing back, the keeper free behind him
        uint32_t ageBefore;
        uint8_t mateRating;         // team-mate kMate's pass rating
        uint8_t zone;
        Want want;
    };
    const Case cases[] = {
        {"lane receiver in the left lane", 0, 5500, 0, 0, 3000, 5500, 0, 255, 0, 0, 99, 0, {10, 1, kKeep, kMate, kKeep}},
        // While the countdown runs every pick is refused: the first clears the
        // word to 0, which holds the later tries as well.
        {"lane receiver refused while the lock holds a word", 0, 5500, 0, 0, 3000, 5500, 5, 7, 0, 0, 99, 0,
         {9, kKeep, kKeep, kKeep, kKeep}},
        {"lane receiver refused while the lock runs with a cleared word", 0, 5500, 0, 0, 3000, 5500, 5, 0, 0, 0, 99, 0,
         {9, kKeep, kKeep, kKeep, kKeep}},
        // 255 opens the picker for one pick, which finds him and clears the
        // word; the lane pass itself still waits for the countdown.
        {"an opened lock finds him but the pass waits for the countdown", 0, 5500, 0, 0, 3000, 5500, 5, 255, 0, 0, 99,
         0, {9, kKeep, kKeep, kKeep, kKeep}},
        // The back pass is asked under pressure or after a long carry, of a
        // holder turned back 5000 into his own half with his keeper free
        // 6000 behind him.
        {"back pass under pressure at 700", -5000, 0, 700, 0, -7000, -8000, 0, 255, 1, 0, 2, 0, {10, 1, kKeep, 1, kKeep}},
        {"no back pass with the opponent at 800", -5000, 0, 800, 0, -7000, -8000, 0, 255, 1, 0, 2, 0,
         {9, kKeep, kKeep, kKeep, kKeep}},
        {"back pass after a long carry", -5000, 0, 0, 0, 0, 0, 0, 255, 1, 120, 0, 0, {10, 1, kKeep, 1, kKeep}},
        {"no back pass one frame short of it", -5000, 0, 0, 0, 0, 0, 0, 255, 1, 119, 0, 0,
         {9, kKeep, kKeep, kKeep, kKeep}},
        {"pressed and nobody free: play backward", 0, 0, 900, 0, 0, 0, 0, 255, 0, 0, 0, 0,
         {9, 4, kKeep, kKeep, kKeep}},
        {"wing zone at the goal line: plan 3", 12100, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 4, {3, 0, kKeep, kKeep, kKeep}},
        {"wing zone short of the goal line: carry on", 12000, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 4,
         {9, kKeep, kKeep, kKeep, kKeep}},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z);
        if (c.oppX != 0.0f || c.oppZ != 0.0f) place(kOpp, c.x + c.oppX, c.z + c.oppZ);
        if (c.mateX != 0.0f || c.mateZ != 0.0f) mate(kMate, c.mateX, c.mateZ, c.mateRating);
        if (c.backPass) mate(1, c.x - 6000.0f, c.z, 60);
        geometry();
        mtPersons[kHolder].fieldZone = c.zone;
        // At the goal line in front of an empty goal the shot chain would
        // shoot first: the hand-overs are seen with the side's holder counted
        // as facing back while its play case is set, when no shot is tried.
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = c.zone == 4;
        PassLockTimer[0] = c.lockTimer;
        PassLockWord[0] = c.lockWord;
        if (c.backPass) aiTurnedFlag[0] = 1;
        aiPlanAge[0] = c.ageBefore;
        dispatch(9, c.z > 5160.0f ? 2 : 1);
        expectWant(c.want, c.name);
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 0;
        if (c.want.plan == PLAN_10_TARGET_PASS) {
            EXPECT_EQ(aiPassPlanFlag[0], c.want.target == 1 ? 1 : 2) << c.name;
        }
        if (c.want.step == 4) {
            EXPECT_EQ(mtPersons[kHolder].aiPlanTimer, uint32_t(taiFramesToSteps(64))) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9LeftLaneAsksTheLanesInOrder) {
    // One team-mate 3000 away at a pitch angle from the holder (0 along +x,
    // 16384 along -z): the lanes the left lane asks decide whether he is found.
    struct Case {
        const char* name;
        float x;
        uint32_t age;
        uint32_t angle;
        bool found;
    };
    const Case cases[] = {
        {"wide: along the heading", 0, 0, 0, true},
        {"wide: the lane's far side", 0, 0, 18000, true},
        {"wide: the far side's edge", 0, 0, 24000, true},
        {"wide: beyond the far side", 0, 0, 26000, false},
        {"deep after a long carry: behind, turned toward the far side", -9500, 300, 26000, true},
        {"deep, carry short of it: not behind", -9500, 100, 26000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 5500);
        const double a = double(c.angle) * 3.14159265358979 / 32768.0;
        mate(kMate, c.x + float(3000.0 * std::cos(a)), 5500.0f - float(3000.0 * std::sin(a)), 60);
        geometry();
        aiPlanAge[0] = c.age;
        dispatch(9, 2);
        if (c.found) {
            EXPECT_EQ(mtPersons[kHolder].plan, PLAN_10_TARGET_PASS) << c.name;
            EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(kMate)) << c.name;
            EXPECT_EQ(aiPassPlanFlag[0], 2) << c.name;
        } else {
            EXPECT_EQ(mtPersons[kHolder].plan, PLAN_9_SWITCH_PLAY) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9PlayingBackward) {
    struct Case {
        const char* name;
        float x;
        float foreLine;
        uint8_t strategy;
        uint32_t timer;
        int pick;
        uint8_t threat;  // every octant's threat
        Want want;
    };
    const Case cases[] = {
        {"receiver behind", 0, 0, 0, 10, kMate, 0, {10, 1, kKeep, kMate, kKeep}},
        {"free octant behind while the timer runs", 0, 0, 0, 10, -1, 0, {9, 4, kOct[4], kKeep, kKeep}},
        {"timer out high up: plan 1", 0, 0, 0, 1, -1, 0, {1, 0, kKeep, kKeep, kKeep}},
        {"timer out deep, far from the front: plan 12", -5000, 0, 0, 1, -1, 0, {12, 0, kKeep, kKeep, kKeep}},
        {"deep but near the front: plan 1", -5000, -2000, 0, 1, -1, 0, {1, 0, kKeep, kKeep, kKeep}},
        {"deep, just past the reach of strategy 0", -5000, -1900, 0, 1, -1, 0, {12, 0, kKeep, kKeep, kKeep}},
        {"strategy 1 reaches farther", -5000, -1900, 1, 1, -1, 0, {1, 0, kKeep, kKeep, kKeep}},
        {"everything blocked behind: plan 1", 0, 0, 0, 10, -1, 99, {1, 0, kKeep, kKeep, kKeep}},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0);
        geometry();
        std::memset(ThreatMap, c.threat, sizeof ThreatMap);
        TeamLines[0].foreLine = c.foreLine;
        taiTeamStrategy[0] = c.strategy;
        if (c.pick > 0) {
            mate(kMate, c.x - 3000.0f, 0.0f, 99);  // straight behind
            geometry();
            std::memset(ThreatMap, c.threat, sizeof ThreatMap);
        }
        mtPersons[kHolder].aiPlanTimer = c.timer;
        mtPersons[kHolder].heldWord = 0;
        if (c.threat) onMap(9, 4);
        else dispatch(9, 4);
        expectWant(c.want, c.name);
        if (c.pick > 0) {
            EXPECT_EQ(aiPassPlanFlag[0], 1) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9CarryWithoutAFreeOctant) {
    struct Case {
        const char* name;
        float oppX;   // 0: nobody near
        int32_t speed;
        uint8_t turned;
        int risky;
        uint32_t plan;
    };
    const Case cases[] = {
        {"pressed, slow: plan 2", 1700, 0, 0, 0, 2},
        {"pressed at the speed cap: plan 2", 1700, 6400, 0, 0, 2},
        {"pressed, faster than the cap: plan 1", 1700, 6401, 0, 0, 1},
        {"pressed, fast but turned: plan 2", 1700, 6401, 1, 0, 2},
        {"deep, an opponent at 1900: at risk, plan 12", 1900, 0, 0, 1, 12},
        {"midfield, an opponent at 1900: no risk, plan 9 goes on", 1900, 0, 0, 0, 9},
        {"alone, no risk: plan 9 goes on", 0, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        // deep: the holder inside his own box, where the release test looks.
        const float x = c.risky ? -10000.0f : 0.0f;
        holderAt(x, 0);
        if (c.oppX != 0.0f) place(kOpp, x + c.oppX, 0);
        geometry();
        std::memset(ThreatMap, 99, sizeof ThreatMap);
        mtPersons[kHolder].runSpeed = c.speed;
        mtPersons[kHolder].actionState = ACT_1_RUN;
        aiTurnedFlag[0] = c.turned;
        onMap(9, 1);
        mtPersons[kHolder].aiPlanTimer = 100;
        EXPECT_EQ(mtPersons[kHolder].plan, c.plan) << c.name;
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9BallAtFeetStopsAndStartersGoFirst) {
    holderAt(0, 0, 100);  // ball within 256
    mtPersons[kHolder].actionState = ACT_1_RUN;
    geometry();
    mtPersons[kHolder].heldWord = 0;
    dispatch(9, 1);
    EXPECT_EQ(aiMoveCode[0], 7) << "a running holder stops the ball at his feet";
    EXPECT_EQ(mtPersons[kHolder].heldWord, 0x800u) << "no run direction that frame, only the stop's hold";
    // An opponent within 3584 leaves the carry to the lanes.
    SetUp();
    holderAt(0, 0, 100);
    place(kOpp, 2000, 2000);
    mtPersons[kHolder].actionState = ACT_1_RUN;
    geometry();
    aiMoveCode[0] = 0;
    dispatch(9, 1);
    EXPECT_NE(aiMoveCode[0], 7);
    // The shot starter takes over before any lane is looked at. The side's
    // pass cooldown runs, so the pass menu and the wing run (the starters
    // before it) stand aside; the lanes' lock has no word and lets them be.
    SetUp();
    mate(kMate, 3000, 0, 99);
    PassLockTimer[0] = 5;
    geometry();
    mtPersons[kHolder].heldWord = 0;
    const uint8_t keeperState = mtPersons[12].actionState;
    mtPersons[12].actionState = GK_145_FEET_DIVE;  // the opposing keeper diving at the feet: the shot chain shoots
    dispatch(9, 1);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_13_SHOOTING_APPROACH) << "no lane is looked at: the free team-mate ahead is not played";
    EXPECT_EQ(mtPersons[kHolder].heldWord, 0u) << "no carry after the shot starter acted";
    mtPersons[12].actionState = keeperState;
    dispatch(9, 1);
    EXPECT_NE(mtPersons[kHolder].heldWord, 0u) << "without it the holder carries";
}

TEST_F(CarryPlanTest, Plan9CommittedDribbleRunGoesOn) {
    // With the side's move memory set the dribble steering goes first: in
    // open space it attacks the space ahead with the sprint bit and the
    // lanes are not looked at. Without the memory (and no open space) it is
    // not asked and the lane carry runs.
    struct Case {
        const char* name;
        uint8_t memory;
        uint32_t held;
    };
    const Case cases[] = {
        {"move memory set: the steering attacks the open space, sprinting", 17, kOct[0] | 0x800u},
        {"no committed run: the lane carry", 0, kOct[0]},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0);
        taiSideActivePair[1][0] = 20;  // the cover far off on the touchline
        geometry();
        aiMoveMemory[0] = c.memory;
        mtPersons[kHolder].heldWord = 0;
        mtPersons[kHolder].aiPlanTimer = 10;
        dispatch(9, 1);
        EXPECT_EQ(mtPersons[kHolder].plan, PLAN_9_SWITCH_PLAY) << c.name;
        EXPECT_EQ(mtPersons[kHolder].heldWord, c.held) << c.name;
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan9LongBallDrawsInOrder) {
    // A team-mate well up the pitch with nobody about: the long ball needs
    // mtRandom(120) below styleA after the instruction draw mtRandom(60).
    struct Case {
        std::vector<ScriptedDraw> draws;
        uint32_t plan;
        int drawCount;
    };
    const Case cases[] = {
        {{anyChance(), drawIn(60, 0, 59), drawIn(120, 0, 49)}, 14, 2},
        {{anyChance(), drawIn(60, 0, 59), drawIn(120, 50, 119)}, 9, 2},
    };
    // Only the long ball's draws are counted: the starters before it stay
    // silent (the side's pass cooldown stops the pass menu and the wing run;
    // a holder counted as facing back with the play case set tries no shot),
    // and the cooldown's lock has no word, so the receiver search is not held.
    auto quietStarters = [] {
        PassLockTimer[0] = 5;
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 1;
    };
    for (const Case& c : cases) {
        SetUp();
        place(kMate, 5000, 0);
        TeamLines[0].foreLine = 5000;
        geometry();
        quietStarters();
        aiPlanAge[0] = 200;
        const uint32_t seed = seedForDraws(c.draws);
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        mtRandom(100);  // the first scripted draw stands for nothing: start past it
        const uint32_t from = mtGetRandomSeed();
        mtPersons[kHolder].plan = 9;
        mtPersons[kHolder].aiPlanStep = 1;
        mtPersons[kHolder].aiPlanTimer = 100;
        aiPlan9(kHolder);
        EXPECT_EQ(mtPersons[kHolder].plan, c.plan);
        EXPECT_EQ(drawsSince(from), c.drawCount);
        TearDown();
    }
    // Beyond 6016 into the attacked half no long ball is drawn for.
    SetUp();
    holderAt(6500, 0);
    place(kMate, 11000, 0);
    TeamLines[0].foreLine = 11000;
    geometry();
    quietStarters();
    aiPlanAge[0] = 200;
    const uint32_t from = mtGetRandomSeed();
    mtPersons[kHolder].plan = 9;
    mtPersons[kHolder].aiPlanStep = 1;
    mtPersons[kHolder].aiPlanTimer = 100;
    aiPlan9(kHolder);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_9_SWITCH_PLAY);
    EXPECT_EQ(drawsSince(from), 1) << "only the instruction draw";
    aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 0;
}

// --- plan 2 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan2CarryMarkerAndKeepGoing) {
    struct Case {
        const char* name;
        float x;
        float markX;   // the opposing pair's first person ahead of the holder (0: none)
        uint8_t turned;
        int risky, release;
        uint32_t step, timer;
        Want want;
    };
    const Case cases[] = {
        {"entry: carry along the free octant ahead", 0, 0, 0, 0, 0, 0, 0, {2, 1, kOct[0], kKeep, kKeep}},
        {"marker at 600: hand back to plan 1", 0, 600, 0, 0, 0, 1, 10, {1, 0, kKeep, kKeep, kKeep}},
        {"marker at 600 in the own box, run at risk: plan 12", -9800, 600, 0, 1, 0, 1, 10, {12, 0, kKeep, kKeep, kKeep}},
        {"marker at 600, deep and turned: plan 15", -5000, 600, 1, 0, 0, 1, 10, {15, 0, kKeep, kKeep, kKeep}},
        {"marker at 600, turned in midfield: plan 1", 0, 600, 1, 0, 0, 1, 10, {1, 0, kKeep, kKeep, kKeep}},
        {"marker at 1000, turned, own half: release pass acts", -5000, 1000, 1, 0, 1, 1, 10,
         {10, 1, kKeep, kMate, kKeep}},
        {"timer out, nobody ahead: plan 1", 0, 0, 0, 0, 0, 1, 1, {1, 0, kKeep, kKeep, kKeep}},
        {"timer out, marker at 1290 in the lane: plan 1", 0, 1290, 0, 0, 0, 1, 1, {1, 0, kKeep, kKeep, kKeep}},
        {"timer out, marker at 1270 in the lane: keep carrying", 0, 1270, 0, 0, 0, 1, 1, {2, 1, kKeep, kKeep, kKeep}},
        {"timer out, marker at 1800 in step 2: plan 1", 0, 1800, 0, 0, 0, 2, 1, {1, 0, kKeep, kKeep, kKeep}},
        {"timer out, marker at 1700 in step 2: keep carrying", 0, 1700, 0, 0, 0, 2, 1, {2, 2, kKeep, kKeep, kKeep}},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0);
        if (c.markX != 0.0f) {
            place(kOpp, c.x + c.markX, 0);
            taiSideActivePair[1][0] = kOpp;
        } else {
            taiSideActivePair[1][0] = 20;  // far off on the touchline
        }
        geometry();
        aiTurnedFlag[0] = c.turned;
        if (c.release) {
            mate(kMate, c.x, -2500, 99);  // free on the holder's flank: the release receiver
            geometry();
        }
        mtPersons[kHolder].aiPlanTimer = c.timer;
        mtPersons[kHolder].heldWord = 0;
        dispatch(2, c.step);
        expectWant(c.want, c.name);
        if (c.step == 0) {
            EXPECT_EQ(mtPersons[kHolder].aiPlanTimer, uint32_t(taiFramesToSteps(16))) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan2QuickReleaseWhenTiredDeep) {
    // A tired holder deep in his own half, running up the pitch, lets the ball
    // go at once to a free team-mate (plan 10 to him); fresh, or not deep
    // enough, he carries on.
    struct Case {
        const char* name;
        float x;
        uint8_t tiredness;  // three quarters of 20 frames' steps is 15
        uint32_t plan;
    };
    const Case cases[] = {
        {"tired and deep: the release pass", -7000, 15, 10},
        {"a step short of tired: carry on", -7000, 14, 2},
        {"tired short of 6016 deep: carry on", -5800, 15, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0);
        taiSideActivePair[1][0] = 20;
        mate(kMate, c.x + 800, -2500, 99);  // on the flank
        place(kOpp, c.x + 1000, 0);  // in the way ahead: the wide forward passes wait
        geometry();
        mtPersons[kHolder].tiredness = c.tiredness;
        mtPersons[kHolder].aiPlanTimer = 10;
        onMap(2, 1);
        EXPECT_EQ(mtPersons[kHolder].plan, c.plan) << c.name;
        if (c.plan == PLAN_10_TARGET_PASS) {
            EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(kMate)) << c.name;
        }
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan2OwnBoxAndWingZone) {
    // Deep in the own box the clearance check judges the carry's run: with an
    // opponent close behind and the octants beside the run crowded it sends
    // the holder to plan 12; an open way, or a run short of -9241, keeps
    // the carry.
    struct Case {
        const char* name;
        float x;
        uint8_t besideThreat;  // octants 1 and 7, beside the run along octant 0
        uint32_t plan;
    };
    const Case cases[] = {
        {"own box, way beside the run crowded: plan 12", -9500, 60, 12},
        {"own box, way open: the carry goes on", -9500, 0, 2},
        {"short of -9241 the own-box check is not asked", -9000, 60, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0);
        taiSideActivePair[1][0] = 20;
        place(kOpp, c.x - 800, 300);  // close behind: pressure, not in the way
        geometry();
        ThreatMap[1] = ThreatMap[7] = c.besideThreat;
        mtPersons[kHolder].aiPlanTimer = 10;
        onMap(2, 1);
        EXPECT_EQ(mtPersons[kHolder].plan, c.plan) << c.name;
        TearDown();
    }
    SetUp();
    geometry();
    mtPersons[kHolder].fieldZone = 4;
    dispatch(2, 1);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_3_WING_PLAY);
}

// --- plan 4 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan4DirectRunSteps) {
    struct Case {
        const char* name;
        float x;
        uint32_t step, timer;
        uint8_t turned;
        uint8_t threat0, threat7, threat4;  // octant 0 (ahead), 7 and 4 (behind)
        Want want;
        bool crowded = false;  // every octant crowded: the dribble direction choice finds none
        uint8_t level = 3;     // below 2 the dribble steering never steers
    };
    const Case cases[] = {
        {"entry waits in step 1", 0, 0, 0, 0, 0, 0, 0, {4, 1, 0u, kKeep, kKeep}, false, 1},
        // 3008 deep in the own half the steering takes no fresh decision.
        {"step 1 timer out: run octant toward goal", -4000, 1, 1, 0, 0, 0, 0, {4, 2, kKeep, kKeep, kKeep}},
        // Below level 2 the run angle never answers: once the timer is out the
        // holder goes over to plan 1 instead of standing on the ball for good.
        {"level 0 step 1 timer out: plan 1", 0, 1, 1, 0, 0, 0, 0, {1, 0, kKeep, kKeep, kKeep}, false, 0},
        {"level 1 step 1 timer out: plan 1", -4000, 1, 1, 0, 0, 0, 0, {1, 0, kKeep, kKeep, kKeep}, false, 1},
        {"level 0 step 1 timer running: waits", 0, 1, 10, 0, 0, 0, 0, {4, 1, 0u, kKeep, kKeep}, false, 0},
        {"level 2 step 1 timer out: run octant", -4000, 1, 1, 0, 0, 0, 0, {4, 2, kKeep, kKeep, kKeep}, false, 2},
        {"level 2 step 1 timer out, goal way crowded: waits", -4000, 1, 1, 0, 96, 0, 0, {4, 1, kKeep, kKeep, kKeep}, false, 2},
        {"step 1 open space: the dribble steering sprints ahead first", 0, 1, 1, 0, 0, 0, 0,
         {4, 1, kOct[0] | 0x800u, kKeep, kKeep}},
        {"step 2 free ahead: dash", 0, 2, 10, 0, 0, 0, 0, {4, 2, kOct[0] | 0x800u, kKeep, kKeep}},
        {"step 2 some pressure ahead: no dash", 0, 2, 10, 0, 10, 0, 0, {4, 2, kOct[0], kKeep, kKeep}},
        {"step 2 everything crowded: back to step 1", 0, 2, 10, 0, 96, 96, 96, {4, 1, kKeep, kKeep, kKeep}},
        {"step 3 not turned: bend back", 0, 3, 10, 0, 0, 0, 0, {4, 3, kOct[7], kKeep, kKeep}},
        {"step 3 behind freer: straight back", 0, 3, 10, 0, 0, 50, 0, {4, 3, kOct[4], kKeep, kKeep}},
        {"step 3 turned outside the box: step 2", 0, 3, 10, 1, 0, 0, 0, {4, 2, kKeep, kKeep, kKeep}},
        {"step 3 turned in the box: step 4", 10000, 3, 10, 1, 0, 0, 0, {4, 4, kKeep, kKeep, kKeep}},
        {"step 4 in the box: dash bending back", 10000, 4, 10, 0, 0, 0, 0, {4, 4, kOct[7] | 0x800u, kKeep, kKeep}},
        {"step 4 goal way more crowded: plain toward goal", 10000, 4, 10, 0, 10, 0, 0, {4, 4, kOct[0], kKeep, kKeep}},
        {"step 4 outside the box: step 2", 0, 4, 10, 0, 0, 0, 0, {4, 2, kKeep, kKeep, kKeep}},
        {"other step, no dribble direction: plan 1", 0, 5, 10, 0, 0, 0, 0, {1, 0, kKeep, kKeep, kKeep}, true},
        {"other step in the box: step 4", 10000, 5, 10, 0, 0, 0, 0, {4, 4, kKeep, kKeep, kKeep}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, 0);
        // In the box, running at an open goal, the shot chain shoots first (the
        // case below): the steps are seen with the side's holder counted as
        // turned while its play case is set, when no shot is tried.
        const bool noShot = c.x > 9000.0f;
        aiTurnedFlag[0] = noShot;
        mtPlayCase->sideFlag[0] = noShot;
        geometry();
        ThreatMap[0] = c.threat0;
        ThreatMap[7] = c.threat7;
        ThreatMap[4] = c.threat4;
        ThreatMap[1] = c.threat0;
        if (c.crowded) {
            place(kOpp, c.x, 2500);  // pressure near the holder as well
            geometry();
            std::memset(ThreatMap, 99, sizeof ThreatMap);
        }
        // In the box the holder stays counted as turned, which keeps the shot
        // chain quiet; the steps there do not read it.
        aiTurnedFlag[0] = c.turned || noShot;
        mtPersons[kHolder].aiPlanTimer = c.timer;
        mtPersons[kHolder].heldWord = 0;
        aiTakeOnFlag[0] = 0;
        LevelSetting = c.level;
        if (c.level < 3) mtPersons[kHolder].controlByte = 1;  // the level setting's holder, not the computer's own
        if (c.crowded || c.threat0 || c.threat7 || c.threat4) onMap(4, c.step);
        else dispatch(4, c.step);
        expectWant(c.want, c.name);
        EXPECT_EQ(aiTakeOnFlag[0], 1) << c.name << ": every frame of plan 4";
        TearDown();
    }
    // The shot chain comes before the steps: in the box, the ball going at
    // the goal, the holder shoots after setting up.
    SetUp();
    aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 0;
    holderAt(10000, 0);
    geometry();
    dispatch(4, 4);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_13_SHOOTING_APPROACH) << "in the box at an open goal: the shot";
    EXPECT_EQ(mtPersons[kHolder].aiPlanStep, 0u);
}

TEST_F(CarryPlanTest, ChaseRunAngleByPlaceAndMode) {
    struct Case {
        const char* name;
        float x, z;
        uint16_t refDir;
        int mode;
        int want;
        uint16_t dir;
    };
    const Case cases[] = {
        {"midfield: the goal direction", 0, 0, 0, 0, 1, 0},
        {"at the goal line, heading along: refused", 12500, 0, 0, 0, 0, 0},
        {"at the goal line in mode 1: allowed", 12500, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(c.x, c.z);
        mtPersons[kHolder].refDir = c.refDir;
        geometry();
        aiHolderLevel = 3;
        // Nothing crowds him, by the goal line too: the lines' tests alone decide.
        ThreatMapKey = ThreatMapKeyRecord{mtFrameCounter, uint8_t(kHolder), 0, {0, 0}};
        aiRunOctantDir[0] = 12345;
        EXPECT_EQ(aiChaseRunAngle(kHolder, c.mode), c.want) << c.name;
        if (c.want) {
            EXPECT_EQ(aiRunOctantDir[0], mtPersons[kHolder].oppGoalDir) << c.name;
        }
        TearDown();
    }
    SetUp();
    geometry();
    aiHolderLevel = 1;
    aiDashFlag[0] = 1;
    EXPECT_EQ(aiChaseRunAngle(kHolder, 0), 0) << "below level 2";
    EXPECT_EQ(aiDashFlag[0], 0) << "the dash flag is cleared first";
}

// In midfield the goal direction is his only candidate: it stands on his own
// crowding of this frame, whatever the buffer held before (a team-mate's map
// built by the attacked goal line, the octant ahead closed, or his own map of
// the frame before from there).
TEST_F(CarryPlanTest, ChaseRunAngleReadsHisOwnCrowding) {
    struct Case {
        const char* what;
        int builtFor;
        int framesSince;
    };
    const Case cases[] = {{"a team-mate's map of this frame", 9, 0}, {"his own map of the frame before", kHolder, 1}};
    for (const Case& c : cases) {
        SetUp();
        holderAt(0, 0);
        geometry();
        aiHolderLevel = 3;
        buildThreatMapAtGoalLine(c.builtFor);
        ASSERT_EQ(ThreatMap[0], 99) << c.what << ": the goal line closes the octant ahead";
        const uint32_t frame = mtFrameCounter;
        mtFrameCounter = frame + uint32_t(c.framesSince);
        aiRunOctantDir[0] = 12345;
        EXPECT_EQ(aiChaseRunAngle(kHolder, 0), 1) << c.what;
        EXPECT_EQ(aiRunOctantDir[0], mtPersons[kHolder].oppGoalDir) << c.what;
        mtFrameCounter = frame;
        TearDown();
    }
}

// --- plan 5 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan5DribbleTargetAndSideStepWidth) {
    struct Case {
        const char* name;
        uint32_t d0;          // abilityWordD bits 0-6
        uint32_t fBits;       // abilityWordF bits 28-29
        float mateX, mateZ;
        uint32_t step;
        Want want;
    };
    // A team-mate 3000 away 15000 (or 19500) off the run aim: the side-step
    // width of the dribbling class decides whether the pass reaches him.
    const Case cases[] = {
        {"strong dribbler plays the one-two", 100, 0, 397, -2974, 3, {10, 1, kKeep, kMate, kKeep}},
        {"weakest dribbler: width 0, no pass", 0, 0, 397, -2974, 3, {5, 0, kKeep, kKeep, kKeep}},
        {"class 8: width 0, no pass", 38, 0, 397, -2974, 3, {5, 0, kKeep, kKeep, kKeep}},
        {"class 8 with one foot flag: class 6, width 1792", 38, 1, 397, -2974, 3, {10, 1, kKeep, kMate, kKeep}},
        {"class 5 with one foot flag: class 3, 4096 short of 19500", 61, 1, -883, -2868, 3,
         {5, 0, kKeep, kKeep, kKeep}},
        {"class 5 with both foot flags stays class 5 (1792)", 61, 3, -177, -2995, 3, {5, 0, kKeep, kKeep, kKeep}},
        {"class 5 with one foot flag reaches 17000", 61, 2, -177, -2995, 3, {10, 1, kKeep, kMate, kKeep}},
        {"free team-mate ahead: play him in (step 64)", 0, 0, 3000, 0, 2, {10, 64, kKeep, kMate, kKeep}},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kMate, c.mateX, c.mateZ);
        ability(kHolder, 3, 0, c.d0);
        SquadParamRecord* r = mtPersonSquad(&mtPersons[kHolder]);
        r->ability[5] = (r->ability[5] & ~(3u << 28)) | (c.fBits << 28);
        geometry();
        mtPersons[kMate].passRating = 5;
        mtPersons[kMate].refDir = 0;
        mtPersons[kHolder].aiTargetPerson = kMate;
        mtPersons[kHolder].aiPlanTimer = 10;
        // The side's pass cooldown runs: the pass menu, which plan 5 asks
        // first, stands aside and the side-step pass alone decides.
        PassLockTimer[0] = 5;
        dispatch(5, c.step);
        expectWant(c.want, c.name);
        TearDown();
    }
}

TEST_F(CarryPlanTest, Plan5EntryAndPassReceiver) {
    // Nobody to dribble at: the entry goes to step 2 and runs along a lane.
    geometry();
    mtPersons[kHolder].heldWord = 0;
    dispatch(5, 0);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_5_DRIBBLE_AT_MARKER);
    EXPECT_EQ(mtPersons[kHolder].aiPlanStep, 2u);
    EXPECT_NE(mtPersons[kHolder].heldWord, 0u);
    // After the carry's wait the picker's receiver makes step 3, and in line with
    // the run aim he is played at once.
    SetUp();
    place(kMate, 3000, 0);
    geometry();
    aiPlanAge[0] = 100;  // unrated: no dribble target, but the pass choice finds him
    dispatch(5, 2);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(mtPersons[kHolder].aiPlanStep, 1u);
    EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(kMate));
}

TEST_F(CarryPlanTest, FindDribbleTargetWalksFromTheHighestIndex) {
    place(kMate, 3000, 0);
    place(8, 2500, 500);
    geometry();
    mtPersons[kMate].passRating = 5;
    mtPersons[8].passRating = 5;
    // The walk meets 9 first; a draw of 0 stops it there, else 8 is taken.
    for (const auto& [draw, want] : {std::pair<int, int>{0, kMate}, std::pair<int, int>{1, 8}}) {
        const uint32_t seed = seedForDraws({drawIs(2, draw), drawIs(2, 0)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        EXPECT_EQ(aiFindDribbleTarget(kHolder), 1);
        EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(want)) << "draw " << draw;
    }
    // The pass-call check says no (a running holder with the ball in the air):
    // no target at all.
    mtPersons[kHolder].actionState = ACT_1_RUN;
    mtBall->pos[1] = -400.0f;
    EXPECT_EQ(aiFindDribbleTarget(kHolder), 0);
}

// --- plan 6 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan6FreeMateOrOneTwo) {
    // Only the holder and team-mates 8 (far, the one looked at first) and 9
    // (near, a possible partner) are on.
    struct Case {
        const char* name;
        uint8_t farRating, nearRating;
        int32_t speed;
        uint32_t age;     // the side's plan age before the frame
        float oppDist;    // an opponent this far beside the far team-mate (0: none)
        Want want;
        uint8_t wallPerson;
        int flag;  // the pass plan's flag: 0 the walk's pass, 1 the pass along the run aim (-1 none)
    };
    const Case cases[] = {
        {"standing holder runs along the heading first", 5, 0, 0, 0, 0, {6, 1, kOct[0], kKeep, kKeep}, 255, -1},
        {"team-mate rated 2: pass to him", 2, 0, 100, 0, 0, {10, 1, kKeep, 8, kKeep}, 255, 0},
        {"team-mate rated 1: one-two through the partner", 1, 2, 100, 0, 0, {10, 1, kKeep, kMate, kKeep}, kMate, 0},
        // Below rating 2 the walk passes to nobody: the pass along the run aim takes the near one.
        {"nobody rated 2: the pass along the run aim", 1, 1, 100, 0, 0, {10, 1, kKeep, kMate, kKeep}, 255, 1},
        {"marked at 2000 early on: not free", 2, 0, 100, 0, 2000, {10, 1, kKeep, kMate, kKeep}, 255, 1},
        {"marked at 2000 after a long carry: free enough", 2, 0, 100, 400, 2000, {10, 1, kKeep, 8, kKeep}, 255, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 2; i <= 11; i++)
            if (i != kHolder && i != kMate && i != 8) ctrl[i].active = 0;
        place(8, 4000, 0);
        place(kMate, 2000, 300);
        if (c.oppDist != 0.0f) place(kOpp, 4000, c.oppDist);
        geometry();
        aiPlanAge[0] = c.age;
        mtPersons[8].passRating = c.farRating;
        mtPersons[kMate].passRating = c.nearRating;
        mtPersons[kHolder].runSpeed = c.speed;
        mtPersons[kHolder].heldWord = 0;
        mtPersons[kHolder].aiHeldCmd = 0x20;
        dispatch(6, 1);
        expectWant(c.want, c.name);
        if (c.flag >= 0) {
            EXPECT_EQ(aiPassPlanFlag[0], c.flag) << c.name;
        }
        EXPECT_EQ(WallPassRecord[0][0].person, c.wallPerson) << c.name;
        if (c.wallPerson != 255) {
            EXPECT_EQ(WallPassRecord[0][0].kind, 1) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].target, 8) << c.name;
        }
        if (c.want.plan == PLAN_6_PASS_TO_FREE_MATE && c.speed) {
            EXPECT_EQ(mtPersons[kHolder].aiHeldCmd, 0u) << c.name << ": cleared every frame";
        }
        TearDown();
    }
    // Nobody to pass to: plan 6 goes on, the held command cleared on its frame.
    SetUp();
    geometry();
    mtPersons[kHolder].runSpeed = 100;
    mtPersons[kHolder].aiHeldCmd = 0x20;
    dispatch(6, 1);
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_6_PASS_TO_FREE_MATE);
    EXPECT_EQ(mtPersons[kHolder].aiHeldCmd, 0u) << "cleared every frame";
}

// --- plan 7 -----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan7OneFeintThenPlan1) {
    struct Case {
        const char* name;
        float oppX;
        uint32_t step, timer;
        Want want;
    };
    const Case cases[] = {
        {"entry, way to goal free: step 16", 0, 0, 0, {7, 16, kOct[0], kKeep, kKeep}},
        {"step 16 while the timer runs: feint 1", 0, 16, 10, {7, 16, kKeep, kKeep, 1}},
        {"step 16 timer out: step 17", 0, 16, 1, {7, 17, kKeep, kKeep, 1}},
        {"step 17: step 240", 0, 17, 10, {7, 240, kKeep, kKeep, kKeep}},
        {"step 240: plan 1", 0, 240, 10, {1, 0, kKeep, kKeep, kKeep}},
        {"step 32: feint 2", 0, 32, 10, {7, 32, kKeep, kKeep, 2}},
        {"step 33: the shield toward goal (standing, it turns into move 16) and step 240", 0, 33, 10,
         {7, 240, kKeep, kKeep, 16}},
        {"step 112 timer out: step 113 with move 7", 0, 112, 1, {7, 113, kKeep, kKeep, 7}},
        {"step 113 ends too", 0, 113, 10, {7, 240, kKeep, kKeep, kKeep}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.oppX != 0.0f) place(kOpp, c.oppX, 0);
        geometry();
        mtPersons[kHolder].aiPlanTimer = c.timer;
        mtPersons[kHolder].heldWord = 0;
        aiMoveCode[0] = 0;
        dispatch(7, c.step);
        expectWant(c.want, c.name);
        TearDown();
    }
    // With an opponent close the feint is drawn: mtRandom(2) gives 32 or 48.
    for (const auto& [draw, step] : {std::pair<int, uint32_t>{0, 32}, std::pair<int, uint32_t>{1, 48}}) {
        SetUp();
        place(kOpp, 900, 0);
        geometry();
        mtPersons[kHolder].aiPlanStep = 1;
        mtPersons[kHolder].aiPlanTimer = 5;
        mtPersons[kHolder].plan = 7;
        const uint32_t seed = seedForDraws({drawIs(2, draw)});
        mtSetRandomSeed(seed);
        aiPlan7(kHolder);
        EXPECT_EQ(mtPersons[kHolder].aiPlanStep, step);
        EXPECT_EQ(drawsSince(seed), 1);
        TearDown();
    }
}

// --- plan 15 ----------------------------------------------------------------

TEST_F(CarryPlanTest, Plan15KeepBall) {
    struct Case {
        const char* name;
        uint32_t step;
        uint8_t code;
        uint8_t chainBefore;
        int pick;
        int backPass;
        bool forwardMate;
        int backLine;  // the back-line test's answer
        Want want;
        uint8_t chainAfter;
    };
    const Case cases[] = {
        {"entry: lock the picker and run", 0, 9, 0, -1, 0, false, 0, {15, 1, kOct[0], kKeep, kKeep}, 0},
        {"short pass counts the chain", 1, 9, 0, kMate, 0, false, 0, {10, 1, kKeep, kMate, kKeep}, 1},
        {"back pass test: plan 12 step 2", 1, 9, 0, -1, 1, false, 0, {12, 2, kKeep, kKeep, kKeep}, 0},
        {"no receiver, back-line test answers: plan 12", 1, 9, 0, -1, 0, false, 1, {12, 0, kKeep, kKeep, kKeep}, 0},
        {"code 15: no pass in a row before the long ball", 1, 15, 3, -1, 0, true, 0, {14, 0, kKeep, kKeep, kKeep}, 3},
        {"code 9 keeps passing", 1, 9, 3, -1, 0, true, 0, {15, 1, kKeep, kKeep, kKeep}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.forwardMate) {
            place(kMate, 5000, 0);
            TeamLines[0].foreLine = 5000;
        }
        geometry();
        aiSideCode[0] = c.code;
        aiPassChain = c.chainBefore;
        mtBackLineAnswer = c.backLine;
        if (c.pick > 0) mate(kMate, 3000, 0, 99);
        if (c.backPass) {
            // Deep in the own half facing the keeper, pressed from the side:
            // the back pass to him is on.
            holderAt(-7000, 0);
            mtPersons[kHolder].facing = 32768;
            place(1, -11000, 0);
            place(kOpp, -7000, 1500);
        }
        geometry();
        // The styleA draw fails and the chance of the long ball too: n stays styleB / 2.
        mtSetRandomSeed(seedForDraws({drawIs(11, 0), drawIn(60, 0, 59), drawIn(100, 50, 99), drawIn(150, 0, 149)}));
        mtPersons[kHolder].heldWord = 0;
        dispatch(15, c.step);
        expectWant(c.want, c.name);
        EXPECT_EQ(aiPassChain, c.chainAfter) << c.name;
        if (c.step == 0) {
            EXPECT_EQ(PassLockTimer[0], uint8_t(taiFramesToSteps(16))) << c.name;
        }
        TearDown();
    }
}

// Out on the wing by the goal line the carry plans 9 and 5 hand over to the
// wing plan, and the cross goes as the hand-over is made when the cross
// check holds (facing along his run on the goal line); turned off his run
// the hand-over comes without it.
TEST_F(CarryPlanTest, WingHandOverReleasesTheCross) {
    struct Case {
        const char* name;
        uint32_t plan, step;
        uint16_t facing;
        bool crossed;
    };
    const Case cases[] = {
        {"plan 9 along his run: crossed", 9, 1, 0, true},
        {"plan 9 turned off his run: plan 3 alone", 9, 1, 1792, false},
        {"plan 5 along his run: crossed", 5, 2, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        holderAt(12600, 4000);
        PersonRecord& h = mtPersons[kHolder];
        h.facing = c.facing;
        h.actionState = ACT_1_RUN;
        h.aiPlanTimer = 10;
        geometry();
        h.refDir = 0;
        h.fieldZone = 4;
        h.commandWord = 0;
        // As above: no shot is tried while the side counts as facing back
        // with its play case set; the plan is old enough for the cross then.
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 1;
        aiPlanAge[0] = 200;
        dispatch(c.plan, c.step);
        EXPECT_EQ(h.plan, PLAN_3_WING_PLAY) << c.name;
        EXPECT_EQ((h.commandWord & 0x6000u) != 0, c.crossed) << c.name << ": the cross pressed";
        aiTurnedFlag[0] = mtPlayCase->sideFlag[0] = 0;
        TearDown();
    }
}

}  // namespace
