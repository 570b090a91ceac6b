// The per-person step: the control kind that decides who steers a person,
// the think schedule, and the order of control, motion, handler and
// countdowns.
#include <gtest/gtest.h>

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/teamai/dispatch.h"
#include "match/teamai/teamai.h"
#include "match/teamai/thinkframe.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

constexpr int kPlayer = 5;

struct Dispatch : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(1), 1) << "open play";
        plPadControlReset();
        ReceptionGuard = 0;
        for (auto& side : taiSideActivePair) side[0] = side[1] = 255;
        for (auto& side : taiSidePairB) side[0] = side[1] = 255;
        // Not the player's think frame, and no behaviour just changed.
        const uint32_t n = FrameStepTable[22];
        mtFrameCounter = n * 100 + (kPlayer + 1) % n;
        mtPersons[kPlayer].flagWord = 0;
        mtPersons[kPlayer].controlByte = 1;
    }
    static void record(int k, uint8_t slot, uint8_t team, uint8_t mode, uint8_t person) {
        PadControlRecord& r = PadControlRecords[k];
        r.padSlot = slot;
        r.team = team;
        r.controlMode = mode;
        r.person = person;
    }
};

TEST_F(Dispatch, ControlKindOfAnOutfieldPlayer) {
    PersonRecord& p = mtPersons[kPlayer];
    const uint8_t team = p.team, other = uint8_t(team ^ 1);
    struct Case {
        const char* what;
        int slot, recTeam, mode, named;  // one record; slot -1: none
        bool active;                     // first of his side's active pair
        uint8_t controlByte, situation, state, inAir;
        int kind, padSlot;
    };
    const Case cases[] = {
        {"nobody's, not his turn", -1, 0, 0, 0, false, 1, 1, 0, 0, 11, 8},
        {"nobody's, active", -1, 0, 0, 0, true, 1, 1, 0, 0, 10, 8},
        {"pad 2 names him", 2, team, 0, kPlayer, false, 1, 1, 0, 0, 3, 2},
        {"pad 0 names him", 0, team, 1, kPlayer, false, 1, 1, 0, 0, 1, 0},
        {"pad 7 names him", 7, team, 1, kPlayer, false, 1, 1, 0, 0, 8, 7},
        {"the assisted record names him", 8, team, 9, kPlayer, false, 1, 1, 0, 0, 9, 8},
        // A record not in use that still names him: 256, past every kind
        // with a control step (in a byte it would wrap to the keeper's 0).
        {"a free record names him", 255, 255, 0, kPlayer, true, 1, 1, 0, 0, 256, 255},
        {"a plain pad plays his team", 1, team, 0, 7, true, 0, 1, 0, 0, 9, 8},
        {"a plain pad, he is selected", 1, team, 0, 7, true, 1, 1, 0, 0, 10, 8},
        {"a switching pad plays his team", 1, team, 3, 7, true, 0, 1, 0, 0, 10, 8},
        {"a plain pad of the other team", 1, other, 0, 16, true, 0, 1, 0, 0, 10, 8},
        {"ball in the air: no pad search", 2, team, 0, kPlayer, true, 0, 1, 0, 1, 10, 8},
        {"kick-off, selected: no pad search", 2, team, 0, kPlayer, true, 1, 2, 0, 0, 10, 8},
        {"kick-off, pad team: the search runs", 2, team, 0, kPlayer, true, 0, 2, 0, 0, 3, 2},
        {"situation 7 is passive", -1, 0, 0, 0, true, 1, 7, 0, 0, 11, 8},
        {"a scene state is passive", -1, 0, 0, 0, true, 1, 1, 46, 0, 11, 8},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        if (c.slot >= 0) record(3, uint8_t(c.slot), uint8_t(c.recTeam), uint8_t(c.mode), uint8_t(c.named));
        taiSideActivePair[p.side & 1][0] = c.active ? uint8_t(kPlayer) : 255;
        p.controlByte = c.controlByte;
        p.actionState = c.state;
        ReceptionGuard = c.inAir;
        mtSetSeqState(1, c.situation);
        EXPECT_EQ(taiGetControlKind(kPlayer), c.kind) << c.what;
        EXPECT_EQ(p.controllerSlot, c.padSlot) << c.what;
    }
    mtSetSeqState(1, 1);
    ReceptionGuard = 0;
}

TEST_F(Dispatch, AKeeperIsAlwaysKindZero) {
    PersonRecord& k = mtPersons[1];
    struct Case {
        int slot;
        uint8_t controlByte, holder;
        uint8_t wantByte, wantSlot;
    };
    const Case cases[] = {
        {-1, 1, 0, 1, 8},  // nobody's
        {-1, 0, 1, 2, 8},  // holding the ball: assisted
        {-1, 1, 1, 1, 8},  // holding, but selected
        {3, 1, 0, 0, 3},   // a pad names him: pad-steered, still kind 0
        {8, 0, 0, 2, 8},   // the assisted record names him
    };
    for (const Case& c : cases) {
        plPadControlReset();
        if (c.slot >= 0) record(2, uint8_t(c.slot), k.team, 0, 1);
        k.controlByte = c.controlByte;
        BallHolder = c.holder;
        EXPECT_EQ(taiGetControlKind(1), TAI_KIND_KEEPER) << c.slot;
        EXPECT_EQ(k.controlByte, c.wantByte) << c.slot;
        EXPECT_EQ(k.controllerSlot, c.wantSlot) << c.slot;
    }
    BallHolder = 0;
}

// Each player thinks afresh on one frame in steps(22), staggered by index;
// a just-changed behaviour asks again every steps(4).
TEST_F(Dispatch, ThinkFrames) {
    PersonRecord& p = mtPersons[kPlayer];
    const uint32_t n = FrameStepTable[22], m = FrameStepTable[4];
    int hits = 0;
    for (uint32_t f = 0; f < n; f++) {
        mtFrameCounter = 1000 * n + f;
        hits += taiIsThinkFrame(kPlayer);
        EXPECT_EQ(taiIsThinkFrame(kPlayer), f == kPlayer % n ? 1 : 0) << f;
    }
    EXPECT_EQ(hits, 1);
    p.flagWord = 1;
    int flagged = 0;
    for (uint32_t f = 0; f < n * m; f++) {
        mtFrameCounter = f;
        const bool turn = f % n == kPlayer % n, asked = f % m == kPlayer % m;
        EXPECT_EQ(taiIsThinkFrame(kPlayer), turn || asked ? 1 : 0) << f;
        flagged += !turn && asked;
    }
    EXPECT_GT(flagged, 0);
    p.flagWord = 0;
}

// Before the match fills the table its entries are 0: the schedule fills it
// rather than taking a remainder by 0.
TEST_F(Dispatch, ThinkFrameFillsAnEmptyTable) {
    for (uint8_t& e : FrameStepTable) e = 0;
    mtFrameCounter = 22 * 7 + kPlayer;
    EXPECT_EQ(taiIsThinkFrame(kPlayer), 1);
    EXPECT_EQ(FrameStepTable[22], 22);
}

// A passive player repeats the command his controller left; a computer
// player's command is kept as the one to repeat.
TEST_F(Dispatch, PassiveRepeatsAndComputerRefreshes) {
    PersonRecord& p = mtPersons[kPlayer];
    p.aiPauseTimer = 255;  // the behaviour leaves the command as it is
    p.actionState = 255;
    p.aiRestCmd = 0x40;
    p.heldWord = 0x820;
    ASSERT_EQ(taiGetControlKind(kPlayer), TAI_KIND_PASSIVE);
    taiActionSwitch(kPlayer);
    EXPECT_EQ(p.heldWord, 0x40u);
    EXPECT_EQ(ForcedDirCode, 0x40u) << "his own direction, not the last person's";
    taiSideActivePair[p.side & 1][0] = kPlayer;
    p.heldWord = 0x820;
    taiActionSwitch(kPlayer);
    EXPECT_EQ(p.aiRestCmd, 0x820u);
    EXPECT_EQ(ForcedDirCode, 0x20u);
}

// The motion advances once per step whatever the kind (the referee has no
// control step), and the countdowns go down by one, stopping at 0.
TEST_F(Dispatch, MotionOnceAndCountdowns) {
    for (int who : {0, kPlayer}) {
        PersonRecord& p = mtPersons[who];
        p.aiPauseTimer = 255;
        p.actionState = 255;  // no handler restarts the motion
        sysMotionStart(p.motion, 554, 0);
        const float step = p.motion->speed;
        ASSERT_GT(step, 0.0f);
        p.stateTimer = 2;
        p.timerA = 0;
        p.moveTimer = 1;
        taiActionSwitch(who);
        EXPECT_FLOAT_EQ(p.motion->frame, step) << who;
        EXPECT_EQ(p.stateTimer, 1) << who;
        EXPECT_EQ(p.timerA, 0) << who;
        EXPECT_EQ(p.moveTimer, 0) << who;
    }
}

}  // namespace
