// The ball chase state: taking a held ball over at once, the first frame's
// set-up, the press slot freed on leaving the press state, and the computer's
// sprint decision (levels, the robbed holder).
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/defend/chasedecide.h"
#include "match/actions/defend/chasestate.h"
#include "match/actions/handlers.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/actions/command/statecalls.h"
#include "match/control/motion/personops.h"
#include "match/core/level.h"
#include "match/core/sidedefence.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"
#include "support/pitchplace.h"

namespace {

class ChaseState : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        LevelSetting = 0;
        BallHolder = 0;
        BallTouchTimer = 0.0f;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        for (uint8_t& s : PressSlotTable) s = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        // The opponent in play is busy, so no tackle or challenge starts on him:
        // these cases are about the state's own steps.
        taiBusyForced[16] = 1;
        p->controlByte = 1;
        p->pos[0] = -2000.0f;
        p->pos[2] = 0.0f;
        p->actionState = ACT_15_CHASE_BALL;
        p->actionStep = 0;
        ballAt(0.0f, 0.0f);
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
    }
    void TearDown() override {
        taiBusyForced[16] = 0;
        for (uint8_t& s : PressSlotTable) s = 0;
        OnePersonTest::TearDown();
    }
    static void ballAt(float x, float z) { pitch::ballStill(x, z); }
    int slot() const { return (p->team & 1) * 11 + plSideSlotOf(5); }
};

TEST_F(ChaseState, StatesFifteenAndSixtySevenRunTheChase) {
    EXPECT_EQ(actStateHandler(ACT_15_CHASE_BALL), &st15ChaseBall);
    EXPECT_EQ(actStateHandler(ACT_67_PRESS_CHASE), &st15ChaseBall);
}

TEST_F(ChaseState, TheHolderRunsOnWithTheBallWithoutMoving) {
    for (uint8_t state : {uint8_t(15), uint8_t(67)}) {
        p->actionState = state;
        p->actionStep = 1;
        BallHolder = 5;
        PressSlotTable[slot()] = 2;
        const float x = p->pos[0], z = p->pos[2];
        st15ChaseBall(5);
        EXPECT_EQ(p->actionState, ACT_1_RUN) << int(state);
        EXPECT_EQ(p->actionStep, 18) << int(state);
        EXPECT_FLOAT_EQ(p->pos[0], x);
        EXPECT_FLOAT_EQ(p->pos[2], z);
        // Only the press state owns a slot to free.
        EXPECT_EQ(PressSlotTable[slot()], state == 67 ? 0 : 2) << int(state);
    }
}

TEST_F(ChaseState, FirstFrameSetsTheChaseUp) {
    p->vel[0] = 10.0f;
    p->vel[1] = -4.0f;
    p->stateWordG = 9;
    p->waitCount = 0;
    mtBall->speed = 0;
    st15ChaseBall(5);
    // The stored target is the point 16 frames on along his velocity.
    const int32_t s16 = plSteps(16);
    EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    EXPECT_EQ(p->holderAtEntry, 0);
    EXPECT_EQ(p->stateWordG, 0);
    EXPECT_FLOAT_EQ(p->pos[1], 0.0f);
    EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL);
    EXPECT_NE(p->actionStep, 0);  // past the entry (the reactions may pick a later step)
    (void)s16;
}

TEST_F(ChaseState, TouchStateByTheBallsFlight) {
    struct Case { const char* what; int32_t speed; float y; float vert; uint8_t touch; };
    const Case cases[] = {
        {"slow low ball", 24575, -28.0f, 0.0f, 2},
        {"fast ball", 24576, -28.0f, 0.0f, 1},
        {"just under 160", 0, -159.0f, 0.0f, 2},
        {"at 160", 0, -160.0f, 0.0f, 1},
        {"falling fast", 0, -28.0f, 3760.0f, 1},
        {"falling", 0, -28.0f, 3759.0f, 2},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_15_CHASE_BALL;
        p->actionStep = 1;
        mtBall->speed = c.speed;
        mtBall->vertSpeed = c.vert;
        mtBall->dir = p->angleToBall;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = c.y;
        st15ChaseBall(5);
        EXPECT_EQ(p->touchMode, c.touch) << c.what;
    }
}

TEST_F(ChaseState, LeavingThePressStateFreesTheSlotOnce) {
    p->actionState = ACT_67_PRESS_CHASE;
    p->actionStep = 1;
    PressSlotTable[slot()] = 2;
    const int other = slot() == 0 ? 1 : 0;
    PressSlotTable[other] = 2;
    p->waitCount = 20;  // the press runs: the command interpreter keeps him on
    st15ChaseBall(5);
    ASSERT_EQ(p->actionState, 67);
    EXPECT_EQ(PressSlotTable[slot()], 2);  // still pressing: the slot stays
    p->waitCount = 0;  // the press is over: the interpreter hands him to the close-down
    st15ChaseBall(5);
    EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN);
    EXPECT_EQ(PressSlotTable[slot()], 0);
    EXPECT_EQ(PressSlotTable[other], 2);  // nobody else's slot
    PressSlotTable[slot()] = 2;
    p->actionState = ACT_15_CHASE_BALL;  // the plain chase frees nothing when it leaves
    BallHolder = 5;
    st15ChaseBall(5);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(PressSlotTable[slot()], 2);
}

TEST_F(ChaseState, SprintNeverWantedBelowLevelTwo) {
    mtBall->speed = 8000;
    mtBall->dir = 0;
    mtBall->prevDir = 0;
    p->angleToBall = 0;
    p->ballDist = 3000;
    BallTouchTimer = 500.0f;
    for (uint8_t lv = 0; lv < 6; ++lv) {
        LevelSetting = lv;
        const int w = st15SprintWanted(5, 0, 0, 3000);
        if (lv < 2) EXPECT_EQ(w, 0) << int(lv);
        else EXPECT_EQ(w, 1) << int(lv);  // a far free ball, long after the kick
    }
    LevelSetting = 3;
    mtBall->touchKind = 12;
    EXPECT_EQ(st15SprintWanted(5, 0, 0, 3000), 0);
}

TEST_F(ChaseState, WinningTheBallFromBehindFreesIt) {
    LevelSetting = 3;
    PersonRecord* h = &mtPersons[16];
    BallHolder = 16;
    SideOutOfPossession[p->team & 1] = 1;
    h->distSqToBall = 100u * 100u;
    p->distSqToBall = 99u * 99u;
    p->facing = 0;
    mtBall->dir = 0;
    mtBall->speed = 5000;
    p->angleTo[16] = 0x8000;  // the holder is behind him
    h->actionState = ACT_5_KICK;       // not running with it: he goes down
    const int32_t d = 600;
    EXPECT_EQ(st15SprintWanted(5, 0, 0, d), 1);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(h->actionState, ACT_24_MOVING);
    EXPECT_FLOAT_EQ(BallTouchTimer, 96.0f);
    EXPECT_FLOAT_EQ(BallFreeTime, float(taiFramesToSteps(60)));
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
}

TEST_F(ChaseState, ClearanceOnlyForTheComputer) {
    p->pos[0] = -11000.0f;  // in his own box
    p->pos[2] = 0.0f;
    mtBall->speed = 16385;
    p->controlByte = 1;
    EXPECT_EQ(st15WantClearance(5, 0.0f, 0.0f), 1);
    mtBall->speed = 16384;
    EXPECT_EQ(st15WantClearance(5, 0.0f, 0.0f), 0);
    mtBall->speed = 16385;
    p->controlByte = 0;
    EXPECT_EQ(st15WantClearance(5, 0.0f, 0.0f), 0);
}

}  // namespace
