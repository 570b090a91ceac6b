// The scene move driver on a hand-made bank: gait setting, the stop, turn
// and avoid decisions of the cruise step, what it reports, the route round
// the goals, the speed-change limit, and the motion choices of its start
// check, arrival and end routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movechoices.h"
#include "match/scenes/framework/movedriver.h"
#include "motiongen.h"
#include "runtime/motion.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kPerson = 5;
constexpr int kFrames = 40;

class SceneMoveDriver : public ::testing::Test {
protected:
    std::unique_ptr<MotionBank> bank = std::make_unique<MotionBank>();
    MotionBank* saved = nullptr;
    MotionCtrl motion{};
    MotionHeader header{};
    uint8_t table[kFrames]{};
    PersonRecord* p = &mtPersons[kPerson];
    SceneContext* c = nullptr;
    SceneActor* a = nullptr;
    uint8_t savedRate = 0;

    void SetUp() override {
        saved = sysMotionBankPtr;
        savedRate = mtRateByte;
        mtRateByte = 60;
        *bank = MotionBank{};
        bank->baseFrameStep = 1.0f;
        for (int id = 0; id < MOTION_DATA_IDS; id++) {
            bank->headers[id] = &header;
            bank->frameCount[id] = kFrames;
            bank->moveTable[id] = table;
        }
        sysMotionBankPtr = bank.get();
        scrSceneStateReset();
        c = scrGetContext(kPerson);
        a = c->actor;
        *p = PersonRecord{};
        p->index = kPerson;
        p->motion = &motion;
        std::memset(p->nearest, 255, sizeof p->nearest);
        motion = MotionCtrl{};
        motion.speed = 1.0f;
        a->gaitNext = SCENE_GAIT_NONE;
        mtSetRandomSeed(12345);
    }
    void TearDown() override {
        p->motion = nullptr;
        sysMotionBankPtr = saved;
        mtRateByte = savedRate;
    }
    // A person cruising at a gait with its gait motion playing, deciding anew.
    void cruising(int gait, int32_t speed, uint16_t facing) {
        a->gait = uint8_t(gait);
        a->gaitMotion = uint16_t(gait == 3 ? 1034 : gait == 4 ? 1032 : gait == 1 ? 1166 : gait == 2 ? 1033 : 1090);
        motion.motionId = a->gaitMotion;
        motion.frame = 10.0f;
        p->runSpeed = speed;
        p->facing = p->moveDir = facing;
        p->subStep = 3;
        a->movePhase = 4;
    }
    // Another person of the other side straight ahead at the distance.
    void personAhead(int other, float dist) {
        const int otherSide = (p->side ^ 1) & 1;
        p->nearest[otherSide][0] = uint8_t(other);
        p->distTo[other] = uint32_t(dist * dist);
        p->angleTo[other] = p->moveDir;
        mtPersons[other].index = uint8_t(other);
        mtPersons[other].runSpeed = 0;
    }
};

TEST_F(SceneMoveDriver, SetGaitAppliesRemembersOrKeepsTheStride) {
    uint32_t seed = 0;
    // Moving: only remembered, no draw.
    a->gait = 2;
    a->moveResult = SCR_MOVE_MOVING;
    seed = mtGetRandomSeed();
    scrActorSetGait(c, 4);
    EXPECT_EQ(a->gait, 2);
    EXPECT_EQ(a->gaitNext, 4);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    // Cruising: applied with one draw of the gait's three motions.
    a->moveResult = SCR_MOVE_CRUISING;
    a->moveEndMotion = 1230;
    p->subStep = 3;
    scrActorSetGait(c, 4);
    EXPECT_EQ(a->gait, 4);
    EXPECT_EQ(a->gaitNext, SCENE_GAIT_NONE);
    EXPECT_EQ(a->moveEndMotion, 0);
    EXPECT_EQ(p->subStep, 0);
    EXPECT_TRUE(a->gaitMotion == 1032 || a->gaitMotion == 1159 || a->gaitMotion == 1160);
    mtSetRandomSeed(seed);
    mtRandom(3);
    const uint32_t afterOne = mtGetRandomSeed();
    mtSetRandomSeed(seed);
    scrActorSetGait(c, 2);  // from 4 back to 2: one draw
    EXPECT_EQ(mtGetRandomSeed(), afterOne);
    // The same gait only drops a remembered one.
    a->gaitNext = 5;
    scrActorSetGait(c, 2);
    EXPECT_EQ(a->gaitNext, SCENE_GAIT_NONE);
    // A walk keeps the stride the person is in.
    motion.motionId = 1168;
    scrActorSetGait(c, 1);
    EXPECT_EQ(a->gaitMotion, 1168);
    // Reset clears the block and sets the gait fresh.
    a->moveFlags = 0x7F;
    a->movePhase = 4;
    scrActorMoveReset(c, 3);
    EXPECT_EQ(a->moveFlags, 0u);
    EXPECT_EQ(a->movePhase, 0);
    EXPECT_EQ(a->gait, 3);
    EXPECT_EQ(scrGaitOfMotion(a->gaitMotion), 3);
    // Flags by bit number; the facing variant sets 0x2.
    scrActorMoveSetFlag(c, 4, 1);
    scrActorMoveSetFlag(c, 0, 1);
    scrActorMoveSetFlag(c, 0, 0);
    EXPECT_EQ(a->moveFlags, 0x10u);
    scrActorMoveSetFacingVariant(c, 1);
    EXPECT_EQ(a->moveFlags, 0x12u);
    EXPECT_EQ(a->facingVariant, 1);
}

TEST_F(SceneMoveDriver, StopMotionBySpeedAndDistance) {
    struct Case { const char* what; int gait; int32_t speed; float dist; uint32_t flags; uint16_t want; };
    const Case kCases[] = {
        {"gait 3 speed, 2 m, may stop", 3, 4864, 512.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1163},
        {"gait 3 speed, just inside 768", 3, 4864, 767.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1163},
        {"gait 3 speed, at 768", 3, 4864, 768.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1034},
        {"gait 1 speed, 2 m: not yet", 1, 1664, 512.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1166},
        {"gait 1 speed, inside 384", 1, 1664, 383.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1117},
        {"no stop flag, gait 3", 3, 4864, 512.0f, SCR_MOVE_NO_AVOID, 1034},
        // Standing: the standing gait stops wherever it is; a moving gait
        // that may stop when close stops only inside the walker's 384.
        {"standing gait, far", 0, 0, 5000.0f, SCR_MOVE_NO_AVOID, 1161},
        {"standing in a walk, may stop, far: sets off", 1, 0, 5000.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1166},
        {"standing in a walk, may stop, at 384: sets off", 1, 0, 384.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1166},
        {"standing in a walk, may stop, inside 384", 1, 0, 383.0f, SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID, 1161},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(k.gait, k.speed, 0);
        a->moveFlags = k.flags;
        scrMoveCruiseStep(c, k.dist, 0.0f);  // straight ahead along +x
        EXPECT_EQ(motion.motionId, k.want) << k.what;
        EXPECT_EQ(p->subStep, k.want == 1163 || k.want == 1117 || k.want == 1161 ? 1 : 3) << k.what;
    }
}

TEST_F(SceneMoveDriver, TurnMotionByTurnSizeAndSide) {
    struct Case { const char* what; int gait; int32_t speed; uint16_t toward; uint16_t want; uint8_t mirror; };
    const Case kCases[] = {
        {"120 degrees left at gait 4 speed", 4, 6400, 21845, 1201, 0},
        {"120 degrees right at gait 4 speed", 4, 6400, 65536 - 21845, 1201, 1},
        {"90 degrees at gait 3 speed", 3, 4864, 16384, 1200, 0},
        {"60 degrees at gait 3 speed", 3, 4864, 10923, 1068, 0},
        {"45 degrees: no turn", 3, 4864, 8192, 1034, 0},
        {"120 degrees walking", 1, 1664, 21845, 1121, 0},
        {"90 degrees walking", 1, 1664, 16384, 1119, 0},
        {"120 degrees at gait 2 speed", 2, 3328, 21845, 1204, 0},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(k.gait, k.speed, 0);
        a->moveFlags = SCR_MOVE_NO_AVOID;
        const float r = float(k.toward) * 6.2831853f / 65536.0f;
        const float x = 5000.0f * std::cos(r), z = -5000.0f * std::sin(r);
        scrMoveCruiseStep(c, x, z);
        EXPECT_EQ(motion.motionId, k.want) << k.what;
        if (k.want != 1034) {
            EXPECT_EQ(motion.mirror, k.mirror) << k.what;
            EXPECT_EQ(p->wantDir, mtAngleTo(0, 0, x, z) & 0xFFFF) << k.what;
            EXPECT_EQ(p->subStep, 5) << k.what;
        }
    }
}

TEST_F(SceneMoveDriver, ReportsCruisingAndStopped) {
    // At the gait's speed straight on: cruising.
    cruising(3, 4864, 0);
    a->moveFlags = SCR_MOVE_NO_AVOID;
    scrMoveCruiseStep(c, 8000.0f, 0.0f);
    EXPECT_EQ(a->moveResult, SCR_MOVE_CRUISING);
    // Well below it: adjusting.
    cruising(3, 3000, 0);
    scrMoveCruiseStep(c, 8000.0f, 0.0f);
    EXPECT_EQ(a->moveResult, SCR_MOVE_ADJUSTING);
    // A stop motion playing reports moving until it ends; then stopped with
    // speed 0. It brakes by its table: here still at half its speed.
    header.speedWord = 3584;
    for (int e = 0; e < kFrames / 2; e++) table[2 * e + 1] = 128;
    cruising(3, 1000, 0);
    p->subStep = 1;
    motion.motionId = 1163;
    motion.frame = 20.0f;
    scrMoveCruiseStep(c, 100.0f, 0.0f);
    EXPECT_EQ(a->moveResult, SCR_MOVE_MOVING);
    motion.playCount = MOTION_ENDED;
    scrMoveCruiseStep(c, 100.0f, 0.0f);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(a->moveResult, SCR_MOVE_STOPPED);
}

TEST_F(SceneMoveDriver, AvoidsAPersonAheadOfTheOtherSide) {
    struct Case { const char* what; int gait; int32_t speed; float dist; uint32_t flags; uint8_t mode; };
    const Case kCases[] = {
        {"gait 4 runner, person at 800", 4, 6400, 800.0f, 0, 6},
        {"person at 1024 is too far", 4, 6400, 1024.0f, 0, 3},
        {"avoiding off", 4, 6400, 800.0f, SCR_MOVE_NO_AVOID, 3},
        {"gait 3 motion slow: steers", 3, 1000, 800.0f, 0, 7},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(k.gait, k.speed, 0);
        a->moveFlags = k.flags;
        personAhead(14, k.dist);
        const uint16_t dirBefore = p->moveDir;
        scrMoveCruiseStep(c, 8000.0f, 0.0f);
        EXPECT_EQ(p->subStep, k.mode) << k.what;
        if (k.mode == 6) { EXPECT_TRUE(motion.motionId == 1151 || motion.motionId == 1152) << k.what; }
        if (k.mode == 7) { EXPECT_NE(p->moveDir, dirBefore) << k.what; }
    }
}

// A standing man of the other side just off the line ahead (the search
// finds him only on the greater angles' side): the step round him goes to
// the lesser angles, away from him, both by the side-step the generated bank
// has (at a jog) and by steering (a slow runner with no side-step).
TEST_F(SceneMoveDriver, StepsRoundAStandingManAwayFromHim) {
    struct Case { const char* what; int gait; int32_t speed; uint8_t mode; };
    const Case kCases[] = {
        {"jogger: the side-step", 2, 3328, 6},
        {"slow runner: steers", 3, 1000, 7},
    };
    std::vector<uint8_t> tables[2];
    MotionHeader headers[2]{};
    for (const Case& k : kCases) {
        SetUp();
        for (int i = 0; i < 2; i++) {
            const int id = 1205 + i;
            const MotionPlan plan = motionBankPlan(id);
            tables[i] = motionMoveTable(plan);
            headers[i].speedWord = uint16_t(plan.speedWord);
            bank->headers[id] = &headers[i];
            bank->frameCount[id] = uint16_t(plan.frames);
            bank->moveTable[id] = tables[i].data();
        }
        cruising(k.gait, k.speed, 0);
        personAhead(14, 800.0f);
        p->angleTo[14] = uint16_t(p->moveDir + 1000);
        scrMoveCruiseStep(c, 8000.0f, 0.0f);
        ASSERT_EQ(p->subStep, k.mode) << k.what;
        scrMoveCruiseStep(c, 8000.0f, 0.0f);
        const int16_t offMan = int16_t(uint16_t(p->moveDir - p->angleTo[14]));
        EXPECT_LT(offMan, -1000) << k.what << ": moveDir " << p->moveDir;
    }
}

TEST_F(SceneMoveDriver, RoutesRoundTheGoalFromBehindTheLine) {
    // Behind the +x goal line at z = 500; the target across the goal at z = -1500.
    struct Case { uint32_t flags; float tx, tz; float cx, cz; };
    const Case kCases[] = {
        {0, 13800.0f, -1500.0f, 13081.0f, -683.0f},                 // through the side netting: the corner first
        {SCR_MOVE_NO_GOAL_ROUTE, 13800.0f, -1500.0f, 13800.0f, -1500.0f},  // no routing: straight
        {0, 9000.0f, -1500.0f, 9000.0f, -1500.0f},                  // out of the mouth already: straight
    };
    for (const Case& k : kCases) {
        SetUp();
        p->pos[0] = 13800.0f;
        p->pos[2] = 500.0f;
        // Walking, facing away from both points: the turn motion shows the heading.
        a->gait = 2;
        a->gaitMotion = 1033;
        motion.motionId = 1033;
        p->runSpeed = 3328;
        p->subStep = 3;
        a->movePhase = 4;
        p->facing = p->moveDir = 49152;  // toward +z, away from both
        a->moveFlags = k.flags | SCR_MOVE_NO_AVOID;
        scrActorMoveTo(c, k.tx, k.tz);
        EXPECT_NEAR(p->wantDir, mtAngleTo(p->pos[0], p->pos[2], k.cx, k.cz) & 0xFFFF, 2) << k.flags;
    }
}

TEST_F(SceneMoveDriver, SpeedChangeInOneStepIsCutTo512) {
    cruising(0, 3000, 0);
    a->moveFlags = SCR_MOVE_NO_AVOID;
    p->subStep = 1;  // stopping with the stand motion playing: speed 0 at once
    motion.motionId = 1090;
    scrActorMoveTo(c, 100.0f, 0.0f);
    EXPECT_EQ(p->runSpeed, 3000 - 512);
    scrActorMoveTo(c, 100.0f, 0.0f);
    EXPECT_EQ(p->runSpeed, 3000 - 1024);
}

TEST_F(SceneMoveDriver, FirstStepRunsFromStartIntoTheCruise) {
    scrActorMoveReset(c, 3);
    motion.motionId = 1034;
    p->runSpeed = 4864;
    a->moveFlags = SCR_MOVE_NO_AVOID;
    EXPECT_EQ(scrActorMoveTo(c, 8000.0f, 0.0f), SCR_MOVE_CRUISING);
    EXPECT_EQ(a->movePhase, 4);
    // A start check without a variety kind has nothing to wait for: the
    // person sets off into the cruise in the same step.
    scrActorMoveReset(c, 3);
    a->moveFlags = SCR_MOVE_START_CHECK | SCR_MOVE_NO_AVOID;
    EXPECT_EQ(scrActorMoveTo(c, 8000.0f, 0.0f), SCR_MOVE_CRUISING);
    EXPECT_EQ(a->movePhase, 4);
    EXPECT_EQ(a->moveEndMotion, 0);
}

// Phase 1 neither steers nor paces the person: the start check holds him
// only while a stride under way will bring the chosen motion's start
// position round with the target far and ahead. Otherwise he sets off
// without a variety motion (a one-off motion that has ended, say, would
// never reach the position, and a near target never gets farther).
TEST_F(SceneMoveDriver, StartCheckHoldsOnlyWhileTheVarietyMotionIsDue) {
    struct Case {
        const char* what;
        uint16_t motion;  // the person's current motion
        uint8_t gait, kind;
        uint16_t chosen;  // the variety motion chosen before the step
        float dist, degrees;  // the target from the person and off his facing
        uint32_t flags;
        bool held;
    };
    const Case kCases[] = {
        {"in a stride, far and ahead: waits for the position", 1166, 1, 1, 1042, 4000.0f, 0.0f, 0, true},
        {"chooses in a stride, then waits", 1166, 1, 1, 0, 4000.0f, 0.0f, 0, true},
        {"29 degrees off is still ahead", 1166, 1, 1, 1042, 4000.0f, 29.0f, 0, true},
        {"near with the mates flag: waits", 1034, 4, 1, 1230, 2800.0f, 0.0f, SCR_MOVE_END_MATES, true},
        {"an ended one-off motion: no stride", 105, 1, 1, 1042, 4000.0f, 0.0f, 0, false},
        {"the target too near", 1166, 1, 1, 1042, 2800.0f, 0.0f, 0, false},
        {"the target 40 degrees off the facing", 1166, 1, 1, 1042, 4000.0f, 40.0f, 0, false},
        {"no kind: nothing to choose", 1166, 1, 0, 0, 4000.0f, 0.0f, 0, false},
        {"a gait without a pool", 1158, 5, 1, 0, 4000.0f, 0.0f, 0, false},
        {"a motion without a start position", 1166, 1, 1, 1090, 4000.0f, 0.0f, 0, false},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(k.gait, scrGaitSpeed(k.gait), 0);
        a->movePhase = 1;
        a->work111 = k.kind;
        a->moveEndMotion = k.chosen;
        a->moveFlags = SCR_MOVE_START_CHECK | SCR_MOVE_NO_AVOID | k.flags;
        motion.motionId = k.motion;
        motion.frame = float(sysMotionPosToFrame(k.motion, 5000, 0));  // no pool motion starts there
        const float r = k.degrees * 3.14159265f / 180.0f;
        const uint32_t seed = mtGetRandomSeed();
        scrActorMoveTo(c, k.dist * std::cos(r), -k.dist * std::sin(r));
        EXPECT_EQ(a->movePhase == 1, k.held) << k.what;
        if (k.held) {
            EXPECT_EQ(motion.motionId, k.motion) << k.what;
            EXPECT_NE(a->moveEndMotion, 0) << k.what;
            if (k.chosen) { EXPECT_EQ(a->moveEndMotion, k.chosen) << k.what; }
            // Only a choice draws: the wait itself draws nothing.
            if (k.chosen) { EXPECT_EQ(mtGetRandomSeed(), seed) << k.what; }
        } else {
            // Set off with no variety motion: none started, none left chosen.
            EXPECT_NE(motion.motionId, k.chosen) << k.what;
            EXPECT_EQ(a->moveEndMotion, 0) << k.what;
            EXPECT_GE(a->movePhase, 3) << k.what;
        }
    }
}

TEST_F(SceneMoveDriver, VarietyStartsInStepFarEnoughAndAhead) {
    struct Case { const char* what; float dist; uint32_t flags; uint8_t mirror; int pos; int want; };
    // 1042 starts at 9411 of the gait cycle; the foot bit (0 here) is its mirror.
    const Case kCases[] = {
        {"far, ahead, in step", 4000.0f, 0, 0, 9411, 1},
        {"2800 is too near", 2800.0f, 0, 0, 9411, 0},
        {"2800 with the mates flag", 2800.0f, SCR_MOVE_END_MATES, 0, 9411, 1},
        {"wrong position", 4000.0f, 0, 0, 5000, 0},
        {"other side of the stride: half a cycle on", 4000.0f, 0, 1, 4411, 1},
        {"other side, unshifted position", 4000.0f, 0, 1, 9411, 0},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(1, 1664, 0);
        a->moveEndMotion = 1042;
        a->moveFlags = k.flags;
        motion.mirror = k.mirror;
        motion.frame = float(sysMotionPosToFrame(motion.motionId, k.pos, 0));
        motion.playCount = 5;
        EXPECT_EQ(scrMoveStartCheck(c, k.dist, 0.0f), k.want) << k.what;
        if (k.want) { EXPECT_EQ(motion.motionId, 1042) << k.what; }
    }
    // Not chosen yet: the check chooses (kind 1, gait 1: 1042 or 1275) and waits.
    SetUp();
    cruising(1, 1664, 0);
    a->work111 = 1;
    EXPECT_EQ(scrMoveStartCheck(c, 4000.0f, 0.0f), 0);
    EXPECT_TRUE(a->moveEndMotion == 1042 || a->moveEndMotion == 1275);
    // No kind, or a gait without a pool: nothing to choose.
    for (int kind : {0, 1}) {
        SetUp();
        cruising(kind ? 0 : 1, 0, 0);
        a->work111 = uint8_t(kind);
        EXPECT_EQ(scrVarietyChoose(c), 0) << kind;
    }
}

TEST_F(SceneMoveDriver, VarietyDrawRepeatsTheLastOne) {
    // Kind 1 gait 1: a draw of the last motion draws again.
    cruising(1, 1664, 0);
    a->work111 = 1;
    a->lastVarietyMotion = 1042;
    const uint32_t seed = seedForDraws({drawIs(2, 0), drawIs(2, 1)});
    ASSERT_NE(seed, 0u);
    mtSetRandomSeed(seed);
    EXPECT_EQ(scrVarietyChoose(c), 1275);
    mtSetRandomSeed(seed);
    mtRandom(2);
    mtRandom(2);
    const uint32_t afterTwo = mtGetRandomSeed();
    mtSetRandomSeed(seed);
    scrVarietyChoose(c);
    EXPECT_EQ(mtGetRandomSeed(), afterTwo);
}

TEST_F(SceneMoveDriver, EndRoutineDoneAtOnceWhenAlreadyFacing) {
    cruising(3, 4864, 0);
    a->moveFlags = SCR_MOVE_END_TURN | SCR_MOVE_START_CHECK;
    a->movePhaseTimer = 0;
    // Target 20 degrees off the facing: within 22.5, no slow-down.
    const float r = 20.0f * 3.14159265f / 180.0f;
    EXPECT_EQ(scrMoveEndRoutine(c, 5000.0f * std::cos(r), -5000.0f * std::sin(r)), 0);
    EXPECT_EQ(a->movePhaseTimer, 8);
    EXPECT_EQ(a->gait, 3);
    EXPECT_EQ(p->runSpeed, 4864);
    EXPECT_EQ(scrMoveEndRoutine(c, 5000.0f, 0.0f), 1);
    EXPECT_EQ(a->moveFlags & SCR_MOVE_START_CHECK, 0u);
    EXPECT_EQ(p->subStep, 0);
    // 60 degrees off: slows to a walk, remembering the gait.
    SetUp();
    cruising(3, 4864, 0);
    a->moveFlags = SCR_MOVE_END_TURN;
    const float q = 60.0f * 3.14159265f / 180.0f;
    EXPECT_EQ(scrMoveEndRoutine(c, 5000.0f * std::cos(q), -5000.0f * std::sin(q)), 0);
    EXPECT_EQ(a->movePhaseTimer, 5);
    EXPECT_EQ(a->gait, 2);  // faster than a walk: slows to gait 2
    EXPECT_EQ(a->gaitNext, 3);
    // Slower than gait 2's band: the stand.
    SetUp();
    cruising(3, 2994, 0);
    a->moveFlags = SCR_MOVE_END_TURN;
    scrMoveEndRoutine(c, 5000.0f * std::cos(q), -5000.0f * std::sin(q));
    EXPECT_EQ(a->gait, 0);
    EXPECT_EQ(a->gaitNext, 3);
}

// The cruise step runs in every step of the cruise phase, also once the end
// routine has started: the end routine goes on (here: ending its turn) only
// in a step that reports cruising, and a turn that carries the person inside
// his stop distance is cut short by the stop, so he brakes onto his place
// instead of through it.
TEST_F(SceneMoveDriver, TheCruiseStepRunsUnderAStartedEndRoutine) {
    struct Case {
        const char* what;
        int32_t speed;
        float tx;
        uint16_t motion;  // the motion after the step (an ended turn chains on to 0 here)
        uint8_t timer;    // the end routine's sub-step after it: 8 once the turn has ended
    };
    const Case kCases[] = {
        {"cruising, target far: the turn ends", 3328, 2000.0f, 0, 8},
        {"inside the stop distance: the stop cuts the turn short", 3328, 112.0f, 1117, 7},
        {"below the gait's speed: the routine waits", 2200, 2000.0f, 1300, 7},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(2, k.speed, 0);
        a->moveFlags = SCR_MOVE_END_TURN | SCR_MOVE_MAY_STOP | SCR_MOVE_NO_AVOID;
        a->movePhaseTimer = 7;  // the end routine's turn is playing, at its end
        motion.motionId = 1300;
        motion.playCount = MOTION_ENDED;
        scrActorMoveTo(c, k.tx, 0.0f);
        EXPECT_EQ(motion.motionId, k.motion) << k.what;
        EXPECT_EQ(a->movePhaseTimer, k.timer) << k.what;
        EXPECT_EQ(a->movePhase, 4) << k.what;
        EXPECT_EQ(p->subStep, k.motion == 1117 ? 1 : 3) << k.what;  // the stop, or steady
    }
}

// The arrival plays out a variety motion or a turn's follow-on; a person the
// end routine found already facing his target is still in his stride, with
// nothing to play out, and cruises on at once (a whole gait cycle played
// here would carry a walker past his stop distance between two tests).
TEST_F(SceneMoveDriver, ArrivalPlaysOutOnlyAVarietyOrFollowOnMotion) {
    struct Case { const char* what; uint16_t motion, chosen; bool done; };
    const Case kCases[] = {
        {"the gait motion, nothing chosen", 1166, 0, true},
        {"the gait motion of another gait", 1034, 0, true},
        {"the chosen variety motion", 1042, 1042, false},
        {"a turn's follow-on", 1025, 0, false},
        {"a gait motion while a variety motion is chosen", 1166, 1042, false},
    };
    for (const Case& k : kCases) {
        SetUp();
        cruising(1, 1664, 0);
        a->movePhase = 5;
        a->moveEndMotion = k.chosen;
        a->lastVarietyMotion = 1275;
        motion.motionId = k.motion;
        scrActorMoveTo(c, 5000.0f, 0.0f);
        EXPECT_EQ(a->movePhase, k.done ? 4 : 5) << k.what;
        if (k.done) {
            // Left in his stride: the motion and its frame stand, the last
            // variety motion is kept for the no-repeat draw.
            EXPECT_EQ(motion.motionId, k.motion) << k.what;
            EXPECT_EQ(motion.frame, 10.0f) << k.what;
            EXPECT_EQ(a->lastVarietyMotion, 1275) << k.what;
        }
    }
}

TEST_F(SceneMoveDriver, StopAndTurnMotionsOfTheFourMotions) {
    struct Case { uint16_t motion; int cls; int32_t speed; uint16_t want; };
    const Case kCases[] = {
        {901, 0, 0, 1287},    {901, 2, 0, 1286},    {595, 1, 0, 1229},    {595, 2, 0, 1227},
        {1208, 1, 1664, 1211}, {1208, 1, 1665, 1212}, {1208, 2, 1665, 1210}, {1208, 2, 0, 1209},
        {1034, 2, 0, MOTION_NONE},
    };
    for (const Case& k : kCases) {
        motion.motionId = k.motion;
        p->runSpeed = k.speed;
        EXPECT_EQ(scrStopMotionFor(c, k.cls), k.want) << k.motion << " class " << k.cls;
    }
    // 596 by the side of the turn.
    motion.motionId = 596;
    p->facing = 1000;
    p->wantDir = 0;  // facing - wantDir = 1000: b = 1
    EXPECT_EQ(scrStopMotionFor(c, 0), 1228);
    p->wantDir = 2000;
    EXPECT_EQ(scrStopMotionFor(c, 0), 1309);
    EXPECT_EQ(scrStopMotionFor(c, 2), 1308);
    // Turn classes at their edges.
    struct Cls { uint16_t want; int cls; };
    for (const Cls& k : {Cls{9102, 0}, Cls{9103, 1}, Cls{20024, 1}, Cls{20025, 2}}) {
        p->facing = 0;
        p->wantDir = k.want;
        EXPECT_EQ(scrTurnClass(c), k.cls) << k.want;
    }
}

TEST_F(SceneMoveDriver, KindThreeSmallTurnHasNoMotionOneDrawInFive) {
    cruising(3, 4864, 0);
    a->work111 = 3;
    const uint32_t none = seedForDraws({drawIs(5, 4)});
    const uint32_t some = seedForDraws({drawIs(5, 1)});
    ASSERT_NE(none, 0u);
    mtSetRandomSeed(none);
    EXPECT_EQ(scrTurnPool(c, 3, 0), MOTION_NONE);
    mtSetRandomSeed(some);
    EXPECT_EQ(scrTurnPool(c, 3, 0), 1298);
    EXPECT_EQ(scrTurnPool(c, 3, 1), MOTION_NONE);
    EXPECT_EQ(scrTurnPool(c, 4, 2), 1243);
    // Kind 2, gait 2, class 1: the one-entry pool.
    a->gait = 2;
    EXPECT_EQ(scrTurnPool(c, 2, 1), 1023);
    // A near mate already playing the drawn motion makes it draw again.
    a->gait = 3;
    mtSetRandomSeed(seedForDraws({drawIs(2, 0), drawIs(2, 1)}));
    p->nearest[p->side & 1][0] = 9;
    MotionCtrl mate{};
    mate.motionId = 1232;
    mtPersons[9].motion = &mate;
    EXPECT_EQ(scrTurnPool(c, 2, 2), 1255);
    mtPersons[9].motion = nullptr;
}

}  // namespace
