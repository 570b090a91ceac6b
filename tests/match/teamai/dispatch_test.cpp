// The per-person step: the control kind that decides who steers a person,
// the think schedule, and the order of control, motion, handler and
// countdowns.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/handlers.h"
#include "match/ai/services.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/frame.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/scenes.h"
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
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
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
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        EXPECT_EQ(taiGetControlKind(kPlayer), c.kind) << c.what;
        EXPECT_EQ(p.controllerSlot, c.padSlot) << c.what;
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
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
    p.actionState = ACT_255_INACTIVE;
    p.heldCopy = 0x40;
    p.heldWord = 0x820;
    ASSERT_EQ(taiGetControlKind(kPlayer), TAI_KIND_PASSIVE);
    taiStepPerson(kPlayer);
    EXPECT_EQ(p.heldWord, 0x40u);
    EXPECT_EQ(ForcedDirCode, 0x40u) << "his own direction, not the last person's";
    taiSideActivePair[p.side & 1][0] = kPlayer;
    p.heldWord = 0x820;
    taiStepPerson(kPlayer);
    EXPECT_EQ(p.heldCopy, 0x820u);
    EXPECT_EQ(ForcedDirCode, 0x20u);
}

// The pad and the computer keep one last command word: when his pad lets him
// go, the player repeats the pad's last held word on the frames he takes no
// decision, not a word the computer left before the pad took him.
TEST_F(Dispatch, AfterHisPadLetsGoHeRepeatsThePadsLastWord) {
    PersonRecord& p = mtPersons[kPlayer];
    p.aiPauseTimer = 255;
    p.actionState = ACT_255_INACTIVE;
    p.moveTimer = 0;
    p.heldCopy = 0x40;  // the computer's word from before
    record(0, 2, p.team, 0, kPlayer);
    MatchInputBlock[2] = PadInputSlot{};
    MatchInputBlock[2].held = 0x820;
    ASSERT_EQ(taiGetControlKind(kPlayer), 3);
    taiStepPerson(kPlayer);
    EXPECT_EQ(p.heldWord, 0x820u);
    plPadControlReset();
    MatchInputBlock[2] = PadInputSlot{};
    p.heldWord = 0;
    ASSERT_EQ(taiGetControlKind(kPlayer), TAI_KIND_PASSIVE);
    taiStepPerson(kPlayer);
    EXPECT_EQ(p.heldWord, 0x820u);
    EXPECT_EQ(ForcedDirCode, 0x20u);
}

// The motion advances once per step whatever the kind (the referee has no
// control step), and the countdowns go down by one, stopping at 0.
TEST_F(Dispatch, MotionOnceAndCountdowns) {
    for (int who : {0, kPlayer}) {
        PersonRecord& p = mtPersons[who];
        p.aiPauseTimer = 255;
        p.actionState = ACT_255_INACTIVE;  // no handler restarts the motion
        sysMotionStart(p.motion, 554, 0);
        const float step = p.motion->speed;
        ASSERT_GT(step, 0.0f);
        p.stateTimer = 2;
        p.timerA = 0;
        p.moveTimer = 1;
        taiStepPerson(who);
        EXPECT_FLOAT_EQ(p.motion->frame, step) << who;
        EXPECT_EQ(p.stateTimer, 1) << who;
        EXPECT_EQ(p.timerA, 0) << who;
        EXPECT_EQ(p.moveTimer, 0) << who;
    }
}

// Every countdown of the action states goes down by one a step and stops at 0.
TEST_F(Dispatch, EveryCountdownRunsDown) {
    struct Field {
        const char* name;
        uint8_t PersonRecord::*field;
    };
    const Field fields[] = {
        {"stateTimer", &PersonRecord::stateTimer},     {"timerA", &PersonRecord::timerA},
        {"timerB", &PersonRecord::timerB},             {"curveTimer", &PersonRecord::curveTimer},
        {"specialMove", &PersonRecord::specialMove},   {"holdTimer", &PersonRecord::holdTimer},
        {"arriveTimer", &PersonRecord::arriveTimer},   {"cmdHoldTimer", &PersonRecord::cmdHoldTimer},
        {"moveTimer", &PersonRecord::moveTimer},       {"stickHoldTimer", &PersonRecord::stickHoldTimer},
        {"receiveWait", &PersonRecord::receiveWait},   {"modeTimer", &PersonRecord::modeTimer},
        {"chaseWait", &PersonRecord::chaseWait},       {"chaseHold", &PersonRecord::chaseHold},
    };
    PersonRecord& p = mtPersons[kPlayer];
    p.aiPauseTimer = 255;
    p.actionState = ACT_255_INACTIVE;
    for (const Field& f : fields) {
        p.*f.field = 3;
        taiStepPerson(kPlayer);
        EXPECT_EQ(p.*f.field, 2) << f.name;
        p.*f.field = 0;
        taiStepPerson(kPlayer);
        EXPECT_EQ(p.*f.field, 0) << f.name << " stops at 0";
    }
}

// Mode five's hooks: the kind hook is asked first in its sub-mode 1 (13 means
// decide normally), the control hook writes the words of kind 14.
struct HookLog {
    int kindCalls = 0, controlCalls = 0, answer = 13;
    uint32_t kindContext = 0, controlContext = 0;
    int person = -1;
};
HookLog hookLog;
int kindHook(uint32_t context, int person) {
    hookLog.kindCalls++;
    hookLog.kindContext = context;
    hookLog.person = person;
    return hookLog.answer;
}
void controlHook(uint32_t context, int person) {
    hookLog.controlCalls++;
    hookLog.controlContext = context;
    mtPersons[person].heldWord = 0x10070;
}

struct Mode5Hooks : Dispatch {
    void SetUp() override {
        Dispatch::SetUp();
        hookLog = HookLog{};
        Mode5ControlHooks = {kindHook, 0x51u, controlHook, 0x52u};
        mtGameModeWord = 5;
        mtMode5SetSubMode(1);
    }
    void TearDown() override {
        Mode5ControlHooks = {};
        mtMode5SetSubMode(0);
        mtGameModeWord = 0;
    }
};

TEST_F(Mode5Hooks, TheKindHookIsAskedFirstInSubModeOne) {
    struct Case {
        const char* what;
        uint32_t gameMode, subMode;
        int answer, person;
        int calls, kind;
    };
    const Case cases[] = {
        {"decide normally", 5, 1, 13, kPlayer, 1, TAI_KIND_PASSIVE},
        {"the hook's kind", 5, 1, 10, kPlayer, 1, TAI_KIND_COMPUTER},
        {"the hook's own kind 12", 5, 1, 12, kPlayer, 1, 12},
        {"a kind past 14", 5, 1, 200, kPlayer, 1, 200},
        {"a keeper asks too", 5, 1, 14, 12, 1, 14},
        {"sub-mode 0: not asked", 5, 0, 10, kPlayer, 0, TAI_KIND_PASSIVE},
        {"another game mode: not asked", 4, 1, 10, kPlayer, 0, TAI_KIND_PASSIVE},
        {"the referee: no control at all", 5, 1, 10, 0, 0, TAI_KIND_NONE},
    };
    for (const Case& c : cases) {
        hookLog = HookLog{};
        hookLog.answer = c.answer;
        mtGameModeWord = c.gameMode;
        mtMode5SetSubMode(c.subMode);
        EXPECT_EQ(taiStepControlKind(c.person), c.kind) << c.what;
        EXPECT_EQ(hookLog.kindCalls, c.calls) << c.what;
        if (c.calls) {
            EXPECT_EQ(hookLog.kindContext, 0x51u) << c.what;
            EXPECT_EQ(hookLog.person, c.person) << c.what;
        }
    }
}

// Kinds 12 and 13 and any kind past 14 leave the command words alone; 14
// lets the control hook write them and keeps the command for repeating.
TEST_F(Mode5Hooks, WhatTheHooksKindsDoToTheCommandWords) {
    PersonRecord& p = mtPersons[kPlayer];
    p.aiPauseTimer = 255;
    p.actionState = ACT_255_INACTIVE;
    struct Case {
        int answer;
        uint32_t held, rest;
        int controlCalls;
    };
    const Case cases[] = {
        {12, 0x820u, 0x40u, 0},
        {200, 0x820u, 0x40u, 0},
        {14, 0x10070u, 0x10070u, 1},
    };
    for (const Case& c : cases) {
        hookLog = HookLog{};
        hookLog.answer = c.answer;
        p.heldWord = 0x820;
        p.heldCopy = 0x40;
        taiStepPerson(kPlayer);
        EXPECT_EQ(p.heldWord, c.held) << c.answer;
        EXPECT_EQ(p.heldCopy, c.rest) << c.answer;
        EXPECT_EQ(hookLog.controlCalls, c.controlCalls) << c.answer;
        if (c.controlCalls) {
            EXPECT_EQ(hookLog.controlContext, 0x52u);
            EXPECT_EQ(ForcedDirCode, 0x70u) << "the hook's direction";
        }
    }
    // Without a control hook kind 14 writes nothing but still keeps the command.
    Mode5ControlHooks.controlHook = nullptr;
    hookLog.answer = 14;
    p.heldWord = 0x30;
    taiStepPerson(kPlayer);
    EXPECT_EQ(p.heldWord, 0x30u);
    EXPECT_EQ(p.heldCopy, 0x30u);
}

// The keeper decides from clear command words: what the last frame left in
// them (a come request, a kick, a direction) does not reach this frame's
// decision. His decision starts without a forced direction, and no situation
// time passes while the scoreboard runs.
TEST_F(Dispatch, AKeepersCommandWordsAreClearedBeforeHisDecision) {
    PersonRecord& k = mtPersons[12];
    k.actionState = ACT_255_INACTIVE;  // a state whose handler leaves the words alone
    k.heldWord = 0x10820;
    k.commandWord = 0x8000;
    ForcedDirCode = 0x20;
    mtScoreUpdateByte = 1;
    mtSituationTimer = 33;
    taiStepPerson(12);
    EXPECT_EQ(k.heldWord, 0u);
    EXPECT_EQ(k.commandWord, 0u);
    EXPECT_EQ(ForcedDirCode, 0u);
    EXPECT_EQ(mtSituationTimer, 0u);
    mtScoreUpdateByte = 0;
}

// The side's first man in goal whose decision hands him no behaviour is
// steered by his pad through the active person's step: the words his state
// handler reads are the pad's. Without a pad the same keeper has nothing
// of a pad's, and no behaviour either: his own decision step and state move
// him, so the first man's chase is never handed to him.
TEST_F(Dispatch, APadKeeperAsTheFirstManTakesHisPad) {
    struct Case {
        const char* what;
        bool pad;
    };
    for (const Case& c : {Case{"his pad steers him", true}, Case{"the computer runs him", false}}) {
        plPadControlReset();
        PersonRecord& k = mtPersons[12];
        if (c.pad) record(0, 3, k.team, 0, 12);
        taiSideActivePair[k.side & 1][0] = 12;
        k.actionState = ACT_255_INACTIVE;  // a state whose handler leaves the words alone
        k.moveTimer = 0;
        MatchInputBlock[3].held = PAD_UP | 0x2000;
        PadStickPrimary[3] = {12288, 6, PAD_UP};
        k.stickStrength = 0;
        k.behaviour = BEH_2_FREE_KICK_SETUP;
        k.aiPauseTimer = 0;
        k.flagWord = 0;
        taiGetControlKind(12);
        ASSERT_EQ(gkDecideControl(12), 3) << c.what;
        taiStepPerson(12);
        EXPECT_EQ(k.behaviour, BEH_2_FREE_KICK_SETUP) << c.what;
        EXPECT_EQ(k.flagWord & 1u, 0u) << c.what;
        if (c.pad) {
            EXPECT_EQ(k.heldWord, PAD_UP | 0x2000u) << c.what;
            EXPECT_EQ(k.stickStrength, 6) << c.what;
            EXPECT_EQ(ForcedDirCode, taiRotateDirBitsToView(PAD_UP)) << c.what;
        } else {
            EXPECT_EQ(k.heldWord & 0x2000u, 0u) << c.what;
            EXPECT_EQ(k.stickStrength, 0) << c.what;
        }
    }
    MatchInputBlock[3] = PadInputSlot{};
    PadStickPrimary[3] = PadStickState{};
}

TEST_F(Dispatch, KeeperDecision) {
    PersonRecord& k = mtPersons[1];
    const int side = k.side & 1;
    struct Case {
        const char* what;
        uint8_t inAir, controlByte, state, behaviour, untouched;
        bool first;
        int want;
    };
    // aiMayGoForBall does not take the ball for a keeper far from it here.
    const Case cases[] = {
        {"resting", 0, 1, 0, 2, 0, false, 0},
        {"standing in his shape, his team on the ball", 0, 1, 7, 1, 0, false, 1},
        {"standing in his shape, the other team on the ball", 0, 1, 7, 1, 1, false, 0},
        {"standing, another behaviour", 0, 1, 7, 2, 0, false, 0},
        {"receiving as the first man", 0, 1, 27, 2, 1, true, 1},
        {"receiving as the first man, pad-steered", 0, 0, 27, 2, 1, true, 3},
        {"receiving, not the first man", 0, 1, 27, 2, 1, false, 0},
        {"the first man", 0, 1, 0, 2, 1, true, 3},
    };
    for (const Case& c : cases) {
        ReceptionGuard = c.inAir;
        k.controlByte = c.controlByte;
        k.actionState = c.state;
        k.behaviour = c.behaviour;
        SideOutOfPossession[k.team & 1] = c.untouched;
        taiSideActivePair[side][0] = c.first ? 1 : 255;
        EXPECT_EQ(gkDecideControl(1), c.want) << c.what;
    }
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
}

// A keeper who trapped the ball stands on it at his feet with the guard still
// up (it drops only after a few touches): he takes the holder's plans and
// his side does not wait for his throw. With the ball up in his hands, or
// another on it, the guard keeps him out of the plans and the side waiting.
TEST_F(Dispatch, AKeeperOnTheBallAtHisFeetTakesTheHoldersPlans) {
    PersonRecord& k = mtPersons[12];
    struct Case {
        const char* what;
        uint8_t guard, state, holder;
        int want;
        bool ballUp;
    };
    const Case cases[] = {
        {"on the ball at his feet, the guard up", 1, 0, 12, 2, false},
        {"on the ball at his feet, the guard down", 0, 0, 12, 2, false},
        {"the ball up in his hands", 1, 130, 12, 3, true},
        {"standing, another person the holder", 1, 0, 13, 3, true},
    };
    for (const Case& c : cases) {
        ReceptionGuard = c.guard;
        k.controlByte = 1;
        k.actionState = c.state;
        BallHolder = c.holder;
        BallOwner = 12;
        taiSideActivePair[k.side & 1][0] = 12;
        EXPECT_EQ(gkDecideControl(12), c.want) << c.what;
        EXPECT_EQ(aiKeeperBallUp(), c.ballUp) << c.what;
    }
    BallHolder = BallOwner = 0;
    ReceptionGuard = 0;
}

// Which states have a handler of their own: the listed ones (the keeper
// family 129..159 goes to its dispatcher); every other state lets only the
// motion run.
TEST(DispatchTable, ListedStatesHaveHandlersAndTheRestNone) {
    const int listed[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                          20, 21, 22, 23, 24, 26, 27, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41,
                          42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 64, 65, 66, 67, 68, 69,
                          70, 71, 72, 73, 74, 75, 76, 77, 78, 81, 82, 83, 84, 224, 225, 226, 251, 253, 255};
    bool has[256] = {};
    for (int s : listed) has[s] = true;
    for (int s = 129; s <= 159; s++) has[s] = true;
    for (int s = 0; s < 256; s++) EXPECT_EQ(actStateHandler(uint32_t(s)) != nullptr, has[s]) << "state " << s;
    // Shared handlers: one routine serves each of these groups.
    const std::vector<std::vector<int>> shared = {{4, 251}, {5, 6}, {10, 65}, {13, 55, 68}, {15, 67}, {36, 37}, {38, 39, 40}};
    for (const auto& g : shared)
        for (int s : g) EXPECT_EQ(actStateHandler(uint32_t(s)), actStateHandler(uint32_t(g[0]))) << "state " << s;
}

// A scene's action state runs the routine in its slot of the scene hook
// table with the person; an empty slot runs nothing.
int sceneHookPerson = -1, sceneHookCalls = 0;
void sceneHook(int person) {
    sceneHookPerson = person;
    sceneHookCalls++;
}

TEST(DispatchTable, SceneStatesRunTheirSlots) {
    const int slotOf[][2] = {{46, 2},  {50, 3},  {51, 5},  {70, 6},  {71, 7},  {72, 4},   {73, 0},
                             {74, 1},  {75, 10}, {77, 11}, {78, 13}, {81, 8},  {225, 9},  {226, 12}};
    const SceneHookTableRecord saved = SceneHookTable;
    const SceneStateFn savedRoutine = scrStateRoutines[SCR_STATE_CELEBRATION];
    scrStateRoutines[SCR_STATE_CELEBRATION] = sceneHook;  // a probe behind one routine id
    for (const auto& e : slotOf) {
        SceneHookTable = SceneHookTableRecord{};
        SceneHookTable.actionState[e[1]] = SCR_STATE_CELEBRATION;
        sceneHookPerson = -1;
        sceneHookCalls = 0;
        actStateHandler(uint32_t(e[0]))(7);
        EXPECT_EQ(sceneHookCalls, 1) << "state " << e[0];
        EXPECT_EQ(sceneHookPerson, 7) << "state " << e[0];
        // Every other slot filled and this one empty: nothing is called.
        for (int k = 0; k < SCENE_STATE_HOOKS; k++)
            SceneHookTable.actionState[k] = k == e[1] ? SCR_STATE_NONE : SCR_STATE_CELEBRATION;
        sceneHookCalls = 0;
        actStateHandler(uint32_t(e[0]))(7);
        EXPECT_EQ(sceneHookCalls, 0) << "state " << e[0] << " with its slot empty";
    }
    SceneHookTable = saved;
    scrStateRoutines[SCR_STATE_CELEBRATION] = savedRoutine;
}

}  // namespace
