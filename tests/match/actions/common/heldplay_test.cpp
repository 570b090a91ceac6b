// The stop and held-play states: who the held-play test holds, the walk back
// to the held point past 512, the release into states 1 and 7, the stop that
// never ends, and the command hooks.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/common/heldplay.h"
#include "match/actions/handlers.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/holdplay.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class HeldPlay : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        mtFramesPerSecond = 60;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        motion.active = 1;
        motion.motionId = 908;  // the stand: the stop reports him standing
        stoppageArmed = 1;
        stoppagePhase = 1;
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 3;
        p->pos[0] = 1000.0f;
        p->pos[2] = 0.0f;
        p->targetX = 1000.0f;
        p->targetZ = 0.0f;
        p->controllerSlot = 8;
        taiSideActivePair[0][0] = 5;  // person 5 leads side 0
        taiSideActivePair[1][0] = 14;
        LastToucherHistory[0] = 14;   // the other side touched last
        BallHolder = 0;
        mtBall->touchKind = 0;
        BallTouchTimer = 0.0f;
    }
    void TearDown() override {
        mtClearSeqState();
        OnePersonTest::TearDown();
    }
};

TEST_F(HeldPlay, StatesAreRegistered) {
    EXPECT_EQ(actStateHandler(ACT_83_STOP), &actState83Stop);
    EXPECT_EQ(actStateHandler(ACT_84_HOLD_PLAY), &actState84HoldPlay);
}

TEST_F(HeldPlay, EntryFollowsTheHeldPlayTest) {
    struct Case {
        const char* what;
        uint8_t flag, kind, seq, toucher, active, holder, touchKind;
        float touchTimer;
        int ballTest;
        bool enters;
    };
    const Case cases[] = {
        {"hold down", 0, 1, 1, 14, 5, 0, 2, 0.0f, 0, false},
        {"kind 0", 1, 0, 1, 3, 7, 0, 0, 0.0f, 0, false},
        {"kind 4", 1, 4, 1, 3, 7, 0, 0, 0.0f, 0, false},
        {"kind 3, not active", 1, 3, 1, 3, 7, 0, 0, 0.0f, 0, true},
        {"not open play", 1, 1, 2, 3, 7, 0, 0, 0.0f, 0, false},
        {"own side, active, kind 2", 1, 1, 1, 3, 5, 0, 2, 0.0f, 0, true},
        {"own side, active, kind 0", 1, 1, 1, 3, 5, 0, 0, 0.0f, 0, false},
        {"no toucher reads person 1", 1, 1, 1, 255, 5, 0, 2, 0.0f, 0, true},
        {"own side, holder 9", 1, 1, 1, 3, 5, 9, 0, 0.0f, 0, true},
        {"holder 23 is none", 1, 1, 1, 3, 5, 23, 0, 0.0f, 0, false},
        {"other side, active, kind 2", 1, 1, 1, 14, 5, 0, 2, 0.0f, 0, false},
        {"other side, not active", 1, 1, 1, 14, 7, 0, 0, 0.0f, 0, true},
        {"other side, kind 6 fresh", 1, 1, 1, 14, 5, 0, 6, 119.0f, 0, true},
        {"other side, kind 6 two seconds", 1, 1, 1, 14, 5, 0, 6, 120.0f, 0, false},
        {"other side, kind 1, ball test holds", 1, 1, 1, 14, 5, 0, 1, 0.0f, 1, true},
        {"other side, kind 1, ball test fails", 1, 1, 1, 14, 5, 0, 1, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        stoppageArmed = c.flag;
        stoppagePhase = c.kind;
        mtSetSeqState(SEQ_1_SITUATION, c.seq);
        LastToucherHistory[0] = c.toucher;
        taiSideActivePair[0][0] = c.active;
        BallHolder = c.holder;
        mtBall->touchKind = c.touchKind;
        BallTouchTimer = c.touchTimer;
        // The held ball test: the ball resting deep toward side 0's attacking
        // end, or still at the centre.
        mtBall->pos[0] = c.ballTest ? 8000.0f : 0.0f;
        mtBall->speed = 0;
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 3;
        actEnterHoldPlay(5);
        EXPECT_EQ(p->actionState, c.enters ? 84 : 7) << c.what;
        EXPECT_EQ(p->actionStep, c.enters ? 0 : 3) << c.what;
    }
}

TEST_F(HeldPlay, AlreadyHeldIsNotRestarted) {
    LastToucherHistory[0] = 3;
    taiSideActivePair[0][0] = 7;
    p->actionState = ACT_84_HOLD_PLAY;
    p->actionStep = 2;
    actEnterHoldPlay(5);
    EXPECT_EQ(p->actionStep, 2);
}

TEST_F(HeldPlay, WalksBackOnlyFrom512) {
    taiSideActivePair[0][0] = 7;  // not active: the hold concerns him
    struct Case { float x, z; uint16_t step; };
    const Case cases[] = {{1511.0f, 0.0f, 1}, {1511.9f, 0.0f, 1}, {1511.0f, 23.0f, 1}, {1512.0f, 0.0f, 2},
                          {488.0f, 0.0f, 2}, {1000.0f, 0.0f, 1}};
    for (const Case& c : cases) {
        p->actionState = ACT_84_HOLD_PLAY;
        p->actionStep = 1;
        motion.motionId = 908;
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        actState84HoldPlay(5);
        EXPECT_EQ(p->actionState, ACT_84_HOLD_PLAY) << c.x;
        EXPECT_EQ(p->actionStep, c.step) << c.x;
    }
}

TEST_F(HeldPlay, StepsThroughStopWalkAndBack) {
    taiSideActivePair[0][0] = 7;
    p->actionState = ACT_84_HOLD_PLAY;
    p->actionStep = 0;
    actState84HoldPlay(5);
    EXPECT_EQ(p->actionStep, 1);
    // Walking back and arrived within 512: stop again.
    p->actionStep = 2;
    p->pos[0] = 1400.0f;
    actState84HoldPlay(5);
    EXPECT_EQ(p->actionStep, 0);
    p->actionStep = 2;
    p->pos[0] = 3000.0f;
    actState84HoldPlay(5);
    EXPECT_EQ(p->actionStep, 2);
}

TEST_F(HeldPlay, HoldEndSendsPadPersonsToRunAndOthersToStand) {
    taiSideActivePair[0][0] = 7;
    struct Case { uint8_t flag, slot, toucher, active; uint8_t state; };
    const Case cases[] = {
        {0, 3, 14, 7, 1},   // flag down, a pad: run
        {0, 8, 14, 7, 7},   // flag down, no pad: stand
        {1, 7, 14, 5, 1},   // the test fails (active, other side, nothing else)
        {1, 9, 14, 5, 7},
    };
    for (const Case& c : cases) {
        stoppageArmed = c.flag;
        p->controllerSlot = c.slot;
        LastToucherHistory[0] = c.toucher;
        taiSideActivePair[0][0] = c.active;
        p->actionState = ACT_84_HOLD_PLAY;
        p->actionStep = 2;
        p->pos[0] = 5000.0f;  // walking back
        actState84HoldPlay(5);
        EXPECT_EQ(p->actionState, c.state) << int(c.slot);
        EXPECT_EQ(p->actionStep, 0) << int(c.slot);
    }
}

TEST_F(HeldPlay, StopStateNeverEnds) {
    p->actionState = ACT_83_STOP;
    p->actionStep = 0;
    actState83Stop(5);
    EXPECT_EQ(p->actionStep, 1);
    p->distSqToBall = 10u * 10u;  // the ball at his feet
    for (int i = 0; i < 300; ++i) {
        motion.motionId = 908;
        actState83Stop(5);
    }
    EXPECT_EQ(p->actionState, ACT_83_STOP);
    EXPECT_EQ(p->actionStep, 1);
}

TEST_F(HeldPlay, ReceiverPressesOnDuringHold) {
    struct Case { uint8_t flag, formationPos, state, touchKind; bool presses; };
    const Case cases[] = {
        {1, 4, 11, 0, true}, {1, 4, 27, 1, true}, {0, 4, 11, 0, false},
        {1, 0, 11, 0, false}, {1, 4, 12, 0, false}, {1, 4, 27, 6, false},
    };
    for (const Case& c : cases) {
        stoppageArmed = c.flag;
        p->formationPos = c.formationPos;
        p->actionState = c.state;
        mtBall->touchKind = c.touchKind;
        p->heldWord = 0x1u;
        actForceReceiveButtons(5);
        EXPECT_EQ(p->heldWord, c.presses ? 0xA01u : 0x1u) << int(c.state) << " " << int(c.touchKind);
    }
}

TEST_F(HeldPlay, ClearCommandWipesWordsSticksAndForcedDir) {
    p->heldWord = 0xFFu;
    p->commandWord = 0x10u;
    p->heldCopy = 0x20u;
    p->stickStrength = 90;
    p->stickAngle = 1234;
    p->stickByte = 3;
    p->stick2Power = 4;
    ForcedDirCode = 5;
    EXPECT_EQ(actClearCommand(5), p);
    EXPECT_EQ(p->heldWord | p->commandWord | p->heldCopy, 0u);
    EXPECT_EQ(p->stickStrength | p->stickAngle | p->stickByte | p->stick2Power, 0);
    EXPECT_EQ(ForcedDirCode, 0u);
}

// Mode five's guided steps filter a person's command only in the game
// mode's sub-mode 1, and with the record the mode hands over: a guided step
// of kind 1 takes bits 0xf9000 away, a record whose second word is set takes
// everything.
class ModeFiveCommandHook : public HeldPlay {
protected:
    static constexpr uint32_t kAll = 0xfffffu;
    uint32_t savedGameMode = 0;
    void SetUp() override {
        HeldPlay::SetUp();
        savedGameMode = mtGameModeWord;
        mode(5, 1);
    }
    void TearDown() override {
        mtGameModeWord = 5;
        mtMode5SetSubMode(1);
        mtMode5SetTask(0);
        mtMode5SetSubMode(0);
        mtGameModeWord = savedGameMode;
        Mode5CommandRecord = nullptr;
        ForcedDirCode = 0;
        HeldPlay::TearDown();
    }
    // The game mode and mode five's sub-mode, the guided step of kind 1 set
    // while the sub-mode is 1 (the only one that keeps it).
    static void mode(uint32_t gameMode, uint32_t subMode) {
        mtGameModeWord = 5;
        mtMode5SetSubMode(1);
        mtMode5SetTask(1);
        mtMode5SetSubMode(subMode);
        mtGameModeWord = gameMode;
    }
};

TEST_F(ModeFiveCommandHook, FiltersInSubModeOneOnly) {
    struct Case {
        const char* what;
        uint32_t gameMode, subMode, stopWord, want;
    };
    const Case cases[] = {
        {"sub-mode 1: the step kind's bits go", 5, 1, 0, kAll & ~0xf9000u},
        {"sub-mode 1, the record's stop word set: all goes", 5, 1, 1, 0},
        {"sub-mode 0", 5, 0, 0, kAll},
        {"sub-mode 2", 5, 2, 0, kAll},
        {"sub-mode 4", 5, 4, 0, kAll},
        {"outside game mode 5", 0, 1, 0, kAll},
    };
    for (const Case& c : cases) {
        mode(c.gameMode, c.subMode);
        const uint32_t record[2] = {4, c.stopWord};  // value 4: both words kept before the kind's bits
        p->heldWord = p->commandWord = ForcedDirCode = kAll;
        actModeFiveCommandHook(record, 5);
        EXPECT_EQ(p->heldWord, c.want) << c.what;
        EXPECT_EQ(p->commandWord, c.want) << c.what;
        EXPECT_EQ(ForcedDirCode, c.want) << c.what;
    }
}

// The pad step hands the mode's installed record on: a pad-driven person's
// held shot bits go, the rest of his command stays.
TEST_F(ModeFiveCommandHook, PadStepPassesTheInstalledRecord) {
    const uint32_t record[2] = {4, 0};
    Mode5CommandRecord = record;
    p->controllerSlot = 0;
    p->moveTimer = 0;
    const PadInputSlot saved = MatchInputBlock[0];
    MatchInputBlock[0] = PadInputSlot{};
    MatchInputBlock[0].held = 0x9004u;
    taiApplyOwnPad(5);
    EXPECT_EQ(p->heldWord, 0x4u) << "bits 0x9000 filtered, 0x4 kept";
    mode(5, 0);
    taiApplyOwnPad(5);
    EXPECT_EQ(p->heldWord, 0x9004u) << "no filter outside sub-mode 1";
    MatchInputBlock[0] = saved;
}

}  // namespace
