// The cost of efforts, and the bookkeeping around interrupted actions.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/control/motion/runoff.h"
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

}  // namespace
