// The cost of efforts, and the bookkeeping around interrupted actions.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/control/motion/runoff.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class Support : public ::testing::Test {
protected:
    PersonRecord* p = nullptr;
    SquadParamRecord* sq = nullptr;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        sysMotionBankReset();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        p = &mtPersons[5];
        p->squadSlot = 4;
        p->runSpeed = 3000;
        sq = mtPersonSquad(p);
        ASSERT_NE(sq, nullptr);
        sq->stamina = 100000;
        sq->summedCost = 0;
    }
    void TearDown() override {
        MatchTemperature = 20.0f;
        MatchHumidity = 50.0f;
        sysMotionBankReset();
    }
};

TEST_F(Support, EffortsCostMoreInHeatAndHumidity) {
    struct Case {
        const char* name;
        float temperature, humidity;
        int32_t amount, cost;
    };
    const Case cases[] = {
        {"38 degrees, 100 %: x 1.1 (w 14 capped at 10)", 38, 100, -300, -330},
        {"28 degrees, 60 %: no extra", 28, 60, -300, -300},
        {"30 degrees, 70 %: w = 2 + 1", 30, 70, -300, -309},
        {"31 degrees, 69 %: humidity tenths truncate", 31, 69, -300, -309},
        {"cold and dry: w below 0 counts as 0", 5, 10, -300, -300},
        {"a walk at 38 degrees, 100 %", 38, 100, -100, -110},
        {"38.9 degrees truncates to 10", 38.9f, 60, -100, -110},
        {"a recovery is not scaled", 38, 100, 200, 200},
    };
    for (const Case& c : cases) {
        MatchTemperature = c.temperature;
        MatchHumidity = c.humidity;
        sq->stamina = 100000;
        sq->summedCost = 0;
        plAddFatigue(5, c.amount);
        EXPECT_EQ(int64_t(sq->stamina), 100000 + c.cost) << c.name;
        EXPECT_EQ(int32_t(sq->summedCost), c.cost) << c.name;
    }
}

TEST_F(Support, EffortsOnlyInOpenPlayAndWhileMoving) {
    p->runSpeed = 0;
    plAddFatigue(5, -300);
    EXPECT_EQ(sq->stamina, 100000u) << "a standing person";
    p->runSpeed = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    plAddFatigue(5, -300);
    EXPECT_EQ(sq->stamina, 100000u) << "a restart";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    plAddFatigue(5, -300);
    EXPECT_EQ(sq->stamina, 99700u);
}

TEST_F(Support, PoolStopsAtZeroWhileTheTotalRunsOn) {
    sq->stamina = 200;
    sq->summedCost = 50;
    plAddFatigue(5, -300);
    EXPECT_EQ(sq->stamina, 0u);
    EXPECT_EQ(int32_t(sq->summedCost), -250);
    // The cost follows the bank's frame step (two frames per update at 30 fps).
    sysMotionBankPtr->baseFrameStep = 2.0f;
    sq->stamina = 1000;
    plAddFatigue(5, -100);
    EXPECT_EQ(sq->stamina, 800u);
}

TEST_F(Support, ResumeStateByActionState) {
    struct Case {
        uint8_t state;
        uint8_t resumeBefore;
        float x;
        uint8_t resumeAfter;
        uint8_t kickPowerAfter;
    };
    const Case cases[] = {
        {1, 255, 0, 255, 0},    // cleared kick memory
        {2, 4, 0, 4, 50},       // already set: nothing
        {14, 4, 0, 4, 50},
        {27, 255, 0, 255, 0},
        {4, 255, 0, 4, 50},
        {8, 255, 0, 8, 50},
        {9, 255, 0, 9, 0},
        {65, 255, 0, 65, 0},
        {42, 255, 4096, 10, 0},
        {42, 255, 4097, 9, 0},
        {42, 255, -5000, 10, 0},
        {30, 8, 0, 255, 0},
    };
    for (const Case& c : cases) {
        p->actionState = c.state;
        p->resumeState = c.resumeBefore;
        p->kickPower = 50;
        p->pos[0] = c.x;
        plSaveResumeState(5);
        EXPECT_EQ(p->resumeState, c.resumeAfter) << "state " << int(c.state) << " x " << c.x;
        EXPECT_EQ(p->kickPower, c.kickPowerAfter) << "state " << int(c.state);
    }
    // Side 1 measures x the other way: 4097 toward its attacked goal is -4097.
    p = &mtPersons[16];
    ASSERT_EQ(p->side, 1);
    p->actionState = ACT_42_AERIAL_PASS;
    p->pos[0] = -4097;
    plSaveResumeState(16);
    EXPECT_EQ(p->resumeState, ACT_9_CROSS);
    p->pos[0] = 4097;
    plSaveResumeState(16);
    EXPECT_EQ(p->resumeState, ACT_10_CLEAR);
}

TEST_F(Support, ClearKickMemoryReleasesAHeldBall) {
    p->actionState = ACT_11_PASS_RECEIVER;
    p->resumeState = ACT_8_PASS;
    p->kickPower = 90;
    p->repeatTimer = 7;
    mtBall->state = BALL_HELD;
    plClearKickMemory(5);
    EXPECT_EQ(p->resumeState, ACT_8_PASS) << "state 11 keeps its resume state";
    EXPECT_EQ(p->kickPower, 0);
    EXPECT_EQ(p->repeatTimer, 0);
    EXPECT_EQ(mtBall->state, BALL_HELD) << "not the ball owner";

    p->actionState = ACT_1_RUN;
    BallOwner = 5;
    mtBall->reachCountdown = 0;
    mtBall->pos[0] = 100.0f;
    mtBall->speed = 4096;
    mtBall->dir = 0;
    plClearKickMemory(5);
    EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    EXPECT_EQ(mtBall->state, BALL_STOPPED);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[2]);
}

TEST_F(Support, TakeBallControl) {
    struct Case {
        uint8_t situation;
        bool takes;
    };
    const Case cases[] = {{1, true}, {2, true}, {4, false}, {7, false}, {9, false}, {3, true}};
    for (const Case& c : cases) {
        ballOwnerReset();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        plTakeBallControl(5);
        EXPECT_EQ(BallOwner == 5, c.takes) << int(c.situation);
        EXPECT_EQ(BallHolder == 5, c.takes) << int(c.situation);
        EXPECT_EQ(LastTaker == 5, c.takes) << int(c.situation);
        EXPECT_EQ(LastToucherHistory[0] == 5, c.takes) << int(c.situation);
        if (c.takes) {
            EXPECT_EQ(mtBall->state, BALL_HELD);
        }
    }
}

// The speed kept while carrying the ball: running on with the ball at rest,
// the straight carry (7/256 or less off the run) up to the top speed, and the
// turning carry of motion 46 and of the others.
TEST_F(Support, CarrySpeedByHowStraightTheRunIs) {
    MotionCtrl ctrl{};
    struct Case {
        const char* name;
        uint8_t ballState;
        uint16_t motion;
        uint16_t offRun;  // facing off moveDir
        int32_t speed;
        float vertSpeed;
        int32_t want;
    };
    const Case cases[] = {
        {"the ball at rest, running on above 4352", 0, 17, 3000, 4353, 0, 4353},
        {"the ball at rest at 4352: the turning carry", 0, 17, 3000, 4352, 0, 4352},
        {"straight (6/256): 1536 more", 1, 17, 6 * 256 + 255, 4000, 0, 5536},
        {"straight, capped at the top speed", 1, 17, 0, 6000, 0, 6400},
        {"straight, a dropping ball near the feet: 1024 more", 1, 17, 0, 4500, 3009, 5524},
        {"straight, slow: at least 5376", 1, 17, 0, 3000, 0, 5376},
        {"turning (7/256): 90 percent", 1, 17, 7 * 256, 5000, 0, 4500},
        {"turning in motion 46: 512 more", 1, 46, 7 * 256, 5000, 0, 5512},
        {"turning, slow: at least 4352", 1, 17, 7 * 256, 3000, 0, 4352},
    };
    for (const Case& c : cases) {
        mtBall->state = c.ballState;
        mtBall->pos[1] = -28.0f;
        mtBall->vertSpeed = c.vertSpeed;
        ctrl.motionId = c.motion;
        p->motion = &ctrl;
        p->topSpeed = 6400;
        p->tiredness = 0;
        p->moveDir = 1000;
        p->facing = uint16_t(1000 + c.offRun);
        p->runSpeed = c.speed;
        EXPECT_EQ(plCarrySpeed(5), c.want) << c.name;
    }
    p->motion = nullptr;
}

// The aim point of a pass replaces the meet point for a runner going the
// same way, when the ball is not nearer it than the meet point and it lies
// farther along his run. The base: the runner at (500, 0) along x at 3000,
// the ball at (0, 0), the meet point at (1500, 0), the aim point at (3000, 0).
TEST_F(Support, PreferTheAimPointFurtherAlongTheRun) {
    struct Case {
        const char* name;
        std::function<void(PersonRecord*)> change;
        float bx, px, mz, ax, az;  // the ball's and the runner's x, the meet point's z, the aim point
        int want;
    };
    const Case cases[] = {
        {"a pass bound past the meet point", [](PersonRecord*) {}, 0, 500, 0, 3000, 0, 1},
        {"not a pass", [](PersonRecord*) { mtBall->touchKind = 2; }, 0, 500, 0, 3000, 0, 0},
        {"its flight all but over", [](PersonRecord*) { mtBall->possessionCountdown = 1; }, 0, 500, 0, 3000, 0, 0},
        {"no aim point", [](PersonRecord*) {}, 0, 500, 0, 32767, 0, 0},
        {"the aim point no farther along the run", [](PersonRecord*) {}, 0, 500, 0, 1500, 2000, 0},
        // The ball at -3000 passed the runner: the aim point (-2800, 0) lies
        // on along his run but nearer the ball than the meet point (-3000, 1000).
        {"the aim point nearer the ball than the meet point", [](PersonRecord*) {}, -3000, -3500, 1000, -2800, 0, 0},
        {"... and farther from it", [](PersonRecord*) {}, -3000, -3500, 1000, -1800, 0, 1},
        {"the run 32/256 off its reference", [](PersonRecord* q) { q->refDir = 32 * 256; }, 0, 500, 0, 3000, 0, 0},
        {"31/256 off", [](PersonRecord* q) { q->refDir = 31 * 256; }, 0, 500, 0, 3000, 0, 1},
        {"at 2048", [](PersonRecord* q) { q->runSpeed = 2048; }, 0, 500, 0, 3000, 0, 0},
        {"a shot with the ball going 111/256 off the line to it",
         [](PersonRecord* q) { q->actionState = ACT_4_SHOT; q->angleToBall = 111 * 256; }, 0, 500, 0, 3000, 0, 0},
        {"a shot with it 110/256 off",
         [](PersonRecord* q) { q->actionState = ACT_4_SHOT; q->angleToBall = 110 * 256; }, 0, 500, 0, 3000, 0, 1},
    };
    for (const Case& c : cases) {
        ballStateReset();
        mtBall->pos[0] = c.bx;
        mtBall->pos[1] = 0.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 0;
        mtBall->touchKind = 1;
        mtBall->possessionCountdown = 2;
        const float mx = c.bx == 0.0f ? 1500.0f : -3000.0f;
        mtBall->meetX = mx;
        mtBall->meetZ = c.mz;
        BallAimPoint[0] = int32_t(c.ax);
        BallAimPoint[1] = int32_t(c.az);
        p->pos[0] = c.px;
        p->pos[2] = 0.0f;
        p->moveDir = p->refDir = 0;
        p->runSpeed = 3000;
        p->actionState = ACT_1_RUN;
        p->angleToBall = 0;
        c.change(p);
        EXPECT_EQ(plPreferAimPoint(5), c.want) << c.name;
        EXPECT_FLOAT_EQ(mtBall->meetX, c.want ? c.ax : mx) << c.name;
        EXPECT_FLOAT_EQ(mtBall->meetZ, c.want ? c.az : c.mz) << c.name;
    }
    BallAimPoint[0] = BallAimPoint[1] = 32767;
}

// A kick's angle error for accuracy 50 (ability 70) and an amount of 100:
// e = (50 + r1 + r2 + 37 / 4) x 256 with r1 = random(20), r2 = random(18)
// (u = 74 x 100 / 198 = 37), over the class's divisor (256 a class, 7/10
// of it in contact), never below 320, for a slow ball.
TEST_F(Support, KickAngleErrorByClassAndContact) {
    sq->ability[6] = (sq->ability[6] & ~0x7Fu) | 70u;
    struct Case {
        int cls;
        uint8_t contact;
        int32_t divisor;
    };
    const Case cases[] = {{1, 0, 320}, {2, 0, 512}, {2, 1, 358}, {4, 0, 1024}, {4, 1, 716}, {1, 1, 320}};
    for (const uint32_t seed : {1u, 77u, 4242u}) {
        for (const Case& c : cases) {
            mtSetRandomSeed(seed);
            const int32_t r1 = mtRandom(20), r2 = mtRandom(18);
            const uint32_t after = mtGetRandomSeed();
            const int32_t e = (50 + r1 + r2 + 37 / 4) * 256;
            mtSetRandomSeed(seed);
            p->contactFlag = c.contact;
            EXPECT_EQ(plKickAngleError(5, 100, c.cls), e / c.divisor) << "class " << c.cls << " contact " << int(c.contact);
            EXPECT_EQ(mtGetRandomSeed(), after) << "two draws";
        }
    }
    // A large amount, where the error's scale of 256 shows in the quotient:
    // u = 74 x 1000 / 198 = 373, r1 = random(200), r2 = random(186).
    for (const uint32_t seed : {3u, 9001u}) {
        mtSetRandomSeed(seed);
        const int32_t r1 = mtRandom(200), r2 = mtRandom(186);
        const int32_t e = (500 + r1 + r2 + 373 / 4) * 256;
        mtSetRandomSeed(seed);
        p->contactFlag = 0;
        EXPECT_EQ(plKickAngleError(5, 1000, 1), e / 320) << "seed " << seed;
    }
    p->contactFlag = 0;
}

// The kick cones: the kick direction turned into the cone of half width
// `cone` round facing + offset (the offset negated for a mirrored motion).
TEST_F(Support, KickDirectionLimitedToTheMotionsCone) {
    MotionCtrl ctrl{};
    struct Case {
        uint16_t motion;
        uint8_t mirror;
        uint16_t facing;
        uint32_t dir;
        uint32_t want;
    };
    const Case cases[] = {
        {586, 0, 0, 20000, 2048 + 6144},          // centre 2048, cone 6144
        {586, 1, 0, 20000, (65536 - 2048 + 6144) & 0xFFFF},
        {586, 0, 0, 5000, 5000},                  // inside the cone
        {713, 0, 1000, 40000, 1000 + 2048 - 6144 + 65536},
        {10, 0, 0, 30000, 4096 + 7168},
        {449, 0, 0, 0, 65536 - 10240 + 4096},
        {449, 1, 0, 0, 10240 - 4096},
        {399, 0, 0, 10000, 5120},
        {838, 0, 0, 0, 10240 - 2560},
        {100, 0, 0, 30000, 30000},                // no cone
    };
    for (const Case& c : cases) {
        ctrl.motionId = c.motion;
        ctrl.mirror = c.mirror;
        p->motion = &ctrl;
        p->facing = c.facing;
        EXPECT_EQ(plLimitKickDir(5, c.dir), c.want) << "motion " << c.motion << " mirror " << int(c.mirror) << " dir " << c.dir;
    }
    p->motion = nullptr;
}

// Under a high ball the run is paced to be where the ball comes down to the
// limit H(64) = 51 (nobody near): the first entry from 1 on at or below it.
TEST_F(Support, SpeedUnderAHighBallMeetsItWhereItComesDown) {
    p->pos[0] = 200.0f;  // off the centre along x, where his height is not
    p->pos[1] = p->pos[2] = 0.0f;
    p->distSqToBall = 1000u * 1000u;
    taiSideActivePair[1][0] = 14;
    p->distTo[14] = 4000000000u;  // the opposing active person far off
    for (const int down : {10, 20}) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1200.0f;
            mtBall->predZ[i] = 0.0f;
            mtBall->predY[i] = i < down ? -52.0f : i == down ? -51.0f : -20.0f;
        }
        // 1000 off: D = 904 over the entries it comes down in.
        EXPECT_EQ(plSpeedUnderHighBall(5), int32_t(904.0f * plSpeedScale() / float(down))) << down;
    }
}

// Receivers and chasers are called with the keeper's hold released.
TEST_F(Support, AssigningAReceiverReleasesTheKeepersHold) {
    ReceptionGuard = 1;
    plAssignPassReceiver(5, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(ReceptionGuard, 0);
    ReceptionGuard = 1;
    plAssignChasers(5, 0, 0);
    EXPECT_EQ(ReceptionGuard, 0);
}

// A pass's receivers are looked for on the kicker's own side (kind 0), for a
// kicker of either side: that side's active pair becomes its nearest pair to
// the point, the other side's is left as it was.
TEST_F(Support, APassReceiverIsLookedForOnTheKickersOwnSide) {
    for (const int kicker : {5, 16}) {
        SCOPED_TRACE(kicker);
        const int own = mtPersons[kicker].side & 1;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 66;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 77;
        SideNearestPair[0][0] = SideNearestPair[0][1] = 1;
        SideNearestPair[1][0] = SideNearestPair[1][1] = 12;
        plAssignPassReceiver(kicker, 0, 0, 4000.0f, -3000.0f);
        EXPECT_EQ(taiSideActivePair[own][0], SideNearestPair[own][0]);
        EXPECT_EQ(taiSideActivePair[own][1], SideNearestPair[own][1]);
        EXPECT_EQ(taiSideActivePair[own ^ 1][0], own ? 66 : 77) << "the other side's pair untouched";
    }
    EXPECT_NE(mtPersons[5].side & 1, mtPersons[16].side & 1) << "one kicker of each side";
}

// Calling a team-mate to support: team-mate 8, moving to his place 100 off,
// is sent into the support run unless the ball's flight says otherwise. The
// person's own kicking motions (class 3 and 4, outside the tackle) call him
// whatever the flight.
TEST_F(Support, TeamMateCalledToSupportByTheFlight) {
    MotionCtrl mine{}, his{};
    static MotionHeader kinds[2];
    struct Case {
        const char* name;
        uint8_t outOfPossession;
        uint16_t flight;
        uint8_t holder;
        int cls;       // the person's motion class
        uint8_t state; // the person's action state
        bool called;
    };
    const Case cases[] = {
        {"in possession", 0, 5, 0, 0, ACT_1_RUN, true},
        {"out of possession, a flight of kind 5", 1, 5, 0, 0, ACT_1_RUN, true},
        {"out of possession, kind 2", 1, 2, 0, 0, ACT_1_RUN, false},
        {"out of possession, kind 3", 1, 3, 0, 0, ACT_1_RUN, false},
        {"out of possession, kind 4", 1, 4, 0, 0, ACT_1_RUN, false},
        {"out of possession, kind 8", 1, 8, 0, 0, ACT_1_RUN, false},
        {"out of possession, kind 15", 1, 15, 0, 0, ACT_1_RUN, false},
        {"out of possession, kind 16", 1, 16, 0, 0, ACT_1_RUN, true},
        {"out of possession, a holder", 1, 5, 14, 0, ACT_1_RUN, false},
        {"out of possession, kind 15, kicking (class 3)", 1, 15, 0, 3, ACT_1_RUN, true},
        {"out of possession, kind 15, kicking (class 4)", 1, 15, 0, 4, ACT_1_RUN, true},
        {"out of possession, kind 15, class 3 in the tackle", 1, 15, 0, 3, ACT_12_TACKLE, false},
        {"out of possession, kind 15, class 2", 1, 15, 0, 2, ACT_1_RUN, false},
    };
    for (const Case& c : cases) {
        SetUp();
        kinds[0] = MotionHeader{};
        kinds[0].kindByte = uint8_t(c.cls * 2);
        sysMotionBankPtr->headers[700] = &kinds[0];
        mine.motionId = 700;
        mine.active = 1;
        p->motion = &mine;
        p->actionState = c.state;
        p->distSqToBall = 200000;
        taiSideActivePair[0][0] = 5;
        PersonRecord& m = mtPersons[8];
        his = MotionCtrl{};
        his.active = 1;
        his.motionId = 17;
        m.motion = &his;
        m.actionState = ACT_7_MOVE_TO_POSITION;
        m.runSpeed = 0;
        m.distSqToBall = 1000000;
        p->distTo[8] = 10000;
        SideOutOfPossession[0] = c.outOfPossession;
        mtBall->touchKind = c.flight;
        BallHolder = c.holder;
        BallTouchTimer = 200.0f;
        plPickTeammateState69(5, 0);
        EXPECT_EQ(m.actionState == ACT_69_SUPPORT_RUN, c.called) << c.name;
        if (c.called) {
            EXPECT_EQ(m.targetPerson, 5) << c.name;
            EXPECT_EQ(m.kickMode, 0) << c.name;
        }
        m.motion = nullptr;
        p->motion = nullptr;
        SideOutOfPossession[0] = 0;
        BallHolder = 0;
    }
}

}  // namespace
