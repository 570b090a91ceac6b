#include "matchui/presentation/flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "matchui/matchflow.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/offlinematch.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "runtime/modestack.h"
#include "support/reset.h"

namespace {

class Flow : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        for (PadControlRecord& r : PadControlRecords) {
            r.padSlot = 0xFF;
            r.team = 0xFF;
        }
        for (PadRecord& p : padRecords) p.pressed = 0;
        MatchFrameRate = 60;
        sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
        mtCfgReset();
        mtSideConfig.side0 = mtSideConfig.side1 = 0;  // level 0: the full script
        mmSideOwner[0] = mmSideOwner[1] = 0xFF;
    }
    // The event ids the built script holds, in order.
    static std::vector<int> ids() {
        std::vector<int> out;
        for (int i = 0; i < MatchFlow.entryCount; i++) out.push_back(MatchFlow.entryIds[i]);
        return out;
    }
    static uint32_t bitsOf(const std::vector<int>& v) {
        uint32_t b = 0;
        for (int id : v) b |= 1u << (id - 1);
        return b;
    }
    // Runs the script with a phase handler that ends each event after `frames` frames.
    static std::vector<int> playAll(int frames) {
        std::vector<int> seen;
        for (int guard = 0; guard < 2000 && MatchFlow.eventBits; guard++) {
            mmFlowRunScript();
            const int id = mmFlowCurrentEvent();
            if (!id) break;
            if (seen.empty() || seen.back() != id) seen.push_back(id);
            if (MatchFlow.phaseFrame >= frames) mmFlowEndEvent();
        }
        mmFlowRunScript();
        return seen;
    }
};

// The script is chosen by the teams when no competition plays; the
// no-walk-out variant turns event 1 into 2 and drops 15, 16 and 17; stadium 0
// forces the short script 5.
TEST_F(Flow, BuildChoosesTheScriptByTeamsAndAppliesItsVariant) {
    struct Case {
        const char* what;
        uint16_t home, away;
        uint8_t stadium;
        uint8_t variantMode;
        int side0Top;  // forces the no-walk-out variant
        uint8_t level;  // the player's side level: 0 and 1 keep the full script
        uint32_t gameMode;
        uint16_t slot;
        bool shortTable;
        std::vector<int> events;
    };
    const Case cases[] = {
        {"two teams below 57: script 0", 3, 7, 5, 0, 0, 0, 0, 0, false, {3, 1, 5, 6, 10, 11, 15, 16, 19, 20}},
        {"home 64-83: script 5", 70, 7, 5, 0, 0, 1, 0, 5, false, {3, 1, 5, 7, 19, 20}},
        {"home 160-179: script 4", 170, 3, 5, 0, 0, 0, 0, 4, false, {3, 1, 5, 6, 13, 15, 19, 20}},
        {"other home: script 8", 60, 3, 5, 0, 0, 0, 0, 8, false, {3, 1, 5, 6, 10, 11, 15, 16, 19, 20}},
        {"no walk-out", 3, 7, 5, 0, 1, 0, 0, 0, false, {3, 2, 5, 6, 10, 11, 19, 20}},
        {"level 2, short forced", 3, 7, 5, 1, 0, 2, 0, 0, true, {3, 6, 23, 27, 28}},
        {"level 2, no walk-out forced", 3, 7, 5, 2, 0, 2, 0, 0, false, {3, 2, 5, 6, 10, 11, 19, 20}},
        {"level 2 outside competitions: short", 3, 7, 5, 0, 0, 2, 0, 0, true, {3, 6, 23, 27, 28}},
        {"game mode 14 keeps the full script", 3, 7, 5, 0, 0, 2, 14, 0, false, {3, 1, 5, 6, 10, 11, 15, 16, 19, 20}},
        {"away team 57: script 8", 3, 57, 5, 0, 0, 0, 0, 8, false, {3, 1, 5, 6, 10, 11, 15, 16, 19, 20}},
        {"stadium 0: the short script 5", 3, 7, 0, 0, 0, 0, 0, 5, true, {3, 6, 26, 27, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mmFlowReset();
        mtMatchSetup.teamId[0] = c.home;
        mtMatchSetup.teamId[1] = c.away;
        mtMatchSetup.stadium = c.stadium;
        mtGameModeWord = c.gameMode;
        MatchFlow.variantMode = c.variantMode;
        MatchFlow.lightingMode = 1;
        mtCfgReset();
        mtSideConfig.side0 = uint8_t((c.side0Top ? 0x40 : 0) | c.level);  // top bits, level bits
        FlowScriptIndex = FLOW_SCRIPT_CHOOSE;
        mmFlowBuildScript();
        EXPECT_EQ(FlowScriptIndex, c.slot);
        EXPECT_EQ(MatchFlow.scriptUsed, c.slot);
        EXPECT_EQ((MatchFlow.flags & FLOW_SHORT) != 0, c.shortTable);
        EXPECT_EQ(ids(), c.events);
        EXPECT_EQ(MatchFlow.eventBits, bitsOf(c.events));
        EXPECT_EQ(MatchFlow.entryIndex, 0);
    }
}

// A script index set by the host is kept (12 and above choose, past 12 plays 10).
TEST_F(Flow, HostScriptIndexIsKept) {
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    mtMatchSetup.stadium = 5;
    FlowScriptIndex = 9;
    mmFlowBuildScript();
    EXPECT_EQ(MatchFlow.scriptUsed, 9);
    EXPECT_EQ(ids(), (std::vector<int>{3, 1, 5, 9, 14, 8, 13, 15, 16, 19, 20}));
    mmFlowReset();
    FlowScriptIndex = 13;
    mmFlowBuildScript();
    EXPECT_EQ(MatchFlow.scriptUsed, 10);
    EXPECT_EQ(MatchFlow.entryCount, 15);
    // Without the walk-out, script 10 loses 15 to 18 and event 1 becomes 2.
    mmFlowReset();
    mtSideConfig.side0 = 0x40;
    mmFlowBuildScript();
    EXPECT_EQ(ids(), (std::vector<int>{3, 2, 5, 6, 7, 10, 11, 13, 14, 19, 20}));
    EXPECT_EQ(mmFlowScript(0, 11), nullptr) << "slot 11 is empty";
    EXPECT_EQ(mmFlowScript(1, 12), nullptr);
    EXPECT_EQ(mmFlowScript(0, -1), nullptr);
    EXPECT_NE(mmFlowScript(1, 10), nullptr);
}

// The short scripts' line-up (event 6) takes kind 11, except script 4's, which
// takes 25; slots 2, 5, 7 and 8 share one script, 3 and 6 another.
TEST_F(Flow, ShortScriptsLineUpKindBySlot) {
    const int kLineUpKind[9] = {11, 11, 11, 11, 25, 11, 11, 11, 11};
    for (int slot = 0; slot < 9; slot++) {
        SCOPED_TRACE(slot);
        const FlowEntry* e = mmFlowScript(1, slot);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e[1].id, 6);
        EXPECT_EQ(e[1].p[0], kLineUpKind[slot]);
    }
    EXPECT_EQ(mmFlowScript(1, 5), mmFlowScript(1, 2));
    EXPECT_EQ(mmFlowScript(1, 6), mmFlowScript(1, 3));
}

// The player's side is the one its owner pad holds: side 1 at level 0 keeps
// the full script although side 0's level would shorten it.
TEST_F(Flow, ThePlayersSideLevelDecides) {
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    mtMatchSetup.stadium = 5;
    mtSideConfig.side0 = 2;
    mtSideConfig.side1 = 0;
    mmSideOwner[0] = 0xFF;
    mmSideOwner[1] = 0;
    FlowScriptIndex = FLOW_SCRIPT_CHOOSE;
    mmFlowBuildScript();
    EXPECT_EQ(MatchFlow.flags & FLOW_SHORT, 0u);
    mmFlowReset();
    mmSideOwner[1] = 0xFF;
    mmFlowBuildScript();
    EXPECT_NE(MatchFlow.flags & FLOW_SHORT, 0u) << "no owner pad: side 0 at level 2";
}

// The runner plays each entry until its phase handler clears the event bit,
// takes the phase, seconds and parameters from the tables and sees the next
// phase; at the end phase and bits are 0.
TEST_F(Flow, RunnerPlaysEveryEventInOrderThenEnds) {
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    mtMatchSetup.stadium = 5;
    FlowScriptIndex = 0;
    mmFlowBuildScript();
    FlowStep = 2;
    mmFlowRunScript();
    EXPECT_EQ(mfGetPhase(), 3);
    EXPECT_EQ(MatchFlow.phase, 2) << "event 3 is the walk-out phase";
    EXPECT_EQ(MatchFlow.phaseSeconds, 16);
    EXPECT_EQ(MatchFlow.captionSeconds, 6);
    EXPECT_EQ(MatchFlow.phaseFrame, 1);
    EXPECT_EQ(MatchFlow.nextPhase, 1) << "event 1 follows";
    EXPECT_EQ(MatchFlow.nextParams[0], 3);
    EXPECT_EQ(mfRunning(), 1);
    mmFlowEndEvent();
    mmFlowRunScript();
    EXPECT_EQ(mfGetPhase(), 1);
    EXPECT_EQ(MatchFlow.params[0], 3);
    EXPECT_EQ(MatchFlow.phaseFrame, 1) << "the next event starts in the same frame";
    const std::vector<int> rest = playAll(3);
    EXPECT_EQ(rest, (std::vector<int>{1, 5, 6, 10, 11, 15, 16, 19, 20}));
    EXPECT_EQ(MatchFlow.eventBits, 0u);
    EXPECT_EQ(MatchFlow.phase, 0);
    EXPECT_EQ(MatchFlow.nextPhase, 0);
    EXPECT_EQ(mfGetPhase(), 0);
    EXPECT_EQ(mfRunning(), 0);
}

// Empty ids are walked past in the same frame; a stop request ends the whole
// script when the current event ends.
TEST_F(Flow, EmptyEntriesAreSkippedAndAStopEndsTheScript) {
    MatchFlow.entryCount = 4;
    const uint8_t e[4] = {0, 0, 5, 6};
    for (int i = 0; i < 4; i++) MatchFlow.entryIds[i] = e[i];
    MatchFlow.eventBits = bitsOf({5, 6});
    FlowStep = 2;
    mmFlowRunScript();
    EXPECT_EQ(MatchFlow.entryIndex, 2);
    EXPECT_EQ(mfGetPhase(), 5);
    EXPECT_EQ(MatchFlow.nextPhase, 4);
    MatchFlow.flags |= FLOW_STOP;
    mmFlowRunScript();
    EXPECT_EQ(mfGetPhase(), 5) << "the event plays on until its handler ends it";
    mmFlowEndEvent();
    mmFlowRunScript();
    EXPECT_EQ(MatchFlow.eventBits, 0u) << "event 6 is dropped";
    EXPECT_EQ(MatchFlow.flags & FLOW_STOP, 0u);
    EXPECT_EQ(MatchFlow.phase, 0);
    EXPECT_EQ(MatchFlow.nextPhase, 0);
    // Event 1 alone (bit 0) plays as any other; its next phase is none.
    MatchFlow.entryIndex = 0;
    MatchFlow.entryCount = 2;
    MatchFlow.entryIds[0] = 1;
    MatchFlow.entryIds[1] = 5;
    MatchFlow.eventBits = 1;
    mmFlowRunScript();
    EXPECT_EQ(mfGetPhase(), 1);
    EXPECT_EQ(MatchFlow.nextPhase, 0) << "event 5 is no longer pending";
}

// The time-out comes 12 frames before seconds x rate, after half as many
// frames at half rate; the skip button skips the event in mode 9 and stops the
// script in the demonstration; the start button always stops it.
TEST_F(Flow, PhaseTimeUpAndTheSkipButtons) {
    struct Case {
        const char* what;
        bool halfRate;
        int rate;
        int frame;
        bool up;
    };
    const Case cases[] = {
        {"60 Hz, 5 s: frame 287 not yet", false, 60, 287, false}, {"60 Hz, 5 s: frame 288", false, 60, 288, true},
        {"half rate: frame 137 not yet", true, 60, 137, false},   {"half rate: frame 138", true, 60, 138, true},
        {"50 Hz: frame 237 not yet", false, 50, 237, false},      {"50 Hz: frame 238", false, 50, 238, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFrameRate = uint8_t(c.rate);
        MatchFlow.flags = (c.halfRate ? uint32_t(FLOW_HALF_RATE) : 0u) | FLOW_SKIPPED;
        MatchFlow.phaseSeconds = 5;
        MatchFlow.phaseFrame = uint16_t(c.frame);
        EXPECT_EQ(mmFlowPhaseTimeUp(), c.up ? 1 : 0);
        EXPECT_EQ((MatchFlow.flags & FLOW_SKIPPED) == 0, c.up) << "the time-out clears a skip";
    }
    MatchFrameRate = 60;
    MatchFlow.phaseFrame = 0;
    struct Press {
        const char* what;
        uint32_t mode;
        uint32_t buttons;
        uint32_t flag;
    };
    const Press presses[] = {
        {"skip in mode 9", SYS_MODE_9_MATCH_SHELL, 0x4000, FLOW_SKIPPED},
        {"skip in the demonstration", SYS_MODE_12_DEMO, 0x4000, FLOW_STOP},
        {"start in mode 9", SYS_MODE_9_MATCH_SHELL, 0x8, FLOW_STOP},
        {"nothing", SYS_MODE_9_MATCH_SHELL, 0, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        sysModeSet(0, p.mode);
        MatchFlow.flags = 0;
        padRecords[0].pressed = p.buttons;
        EXPECT_EQ(mmFlowPhaseTimeUp(), p.flag ? 1 : 0);
        EXPECT_EQ(MatchFlow.flags, p.flag);
    }
    // With a pad record in use, its pad is read instead of pad 0.
    PadControlRecords[2].padSlot = 3;
    padRecords[0].pressed = 0x8;
    EXPECT_EQ(mmFlowSkipPressed(), 0);
    padRecords[3].pressed = 0x8;
    EXPECT_EQ(mmFlowSkipPressed(), 2);
}

TEST_F(Flow, HalfRateSwitchAndTheSavedRate) {
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    mmFlowSetFrameRate();
    EXPECT_EQ(pcGetFrameStep(), 2);
    mmFlowHalfRateOn();
    EXPECT_EQ(pcGetPresentInterval(), 2);
    EXPECT_NE(MatchFlow.flags & FLOW_HALF_RATE, 0u);
    mmFlowHalfRateOff();
    EXPECT_EQ(pcGetPresentInterval(), 1);
    EXPECT_EQ(MatchFlow.flags & FLOW_HALF_RATE, 0u);
    mmFlowHalfRateOn();
    mmFlowRestoreFrameRate();
    EXPECT_EQ(pcGetFrameStep(), 1);
    EXPECT_EQ(pcGetPresentInterval(), 1);
    EXPECT_EQ(MatchFlow.flags & FLOW_HALF_RATE, 0u);
}

// The sound's queries: the phase class in the run step only, the commentary
// once the load has reached sub-step 16, the host, the stop; and their
// answers outside modes 9 and 12.
TEST_F(Flow, SoundQueriesByStepPhaseAndMode) {
    const uint32_t kClass[17] = {0, 1, 1, 1, 2, 2, 2, 4, 4, 5, 5, 7, 8, 3, 6, 7, 8};
    FlowStep = 2;
    for (uint16_t p = 0; p < 17; p++) {
        MatchFlow.phase = p;
        EXPECT_EQ(mmFlowSoundPhaseClass(), kClass[p]) << "phase " << p;
    }
    FlowStep = 1;
    EXPECT_EQ(mmFlowSoundPhaseClass(), 0u) << "outside the run step";
    FlowSubStep = 15;
    EXPECT_EQ(mmFlowCommentaryAllowed(), -1);
    FlowSubStep = 16;
    EXPECT_EQ(mmFlowCommentaryAllowed(), 1);
    MatchFlow.flags = FLOW_SHORT;
    EXPECT_EQ(mmFlowCommentaryAllowed(), 0);
    FlowStep = 0;
    EXPECT_EQ(mmFlowCommentaryAllowed(), -1);
    MatchFlow.flags = FLOW_STOP;
    FlowStep = 1;
    EXPECT_FALSE(mmFlowStopRequested());
    FlowStep = 2;
    EXPECT_TRUE(mmFlowStopRequested());
    EXPECT_EQ(mmFlowHostKind(), 1);
    DemoProgram = 2;
    EXPECT_EQ(mmSceneFlag(), 0) << "the scene flag is the demonstration's";
    sysModeSet(0, SYS_MODE_12_DEMO);
    EXPECT_EQ(mmFlowHostKind(), 0);
    EXPECT_EQ(mmSceneFlag(), 2);
    // A match in mode 8: no flow runs, whatever the record holds.
    MatchFlow.phase = 4;
    MatchFlow.eventBits = 1u << 5;
    MatchFlow.entryCount = 1;
    MatchFlow.entryIds[0] = 6;
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    EXPECT_EQ(mmFlowSoundPhaseClass(), 0u);
    EXPECT_EQ(mmFlowCommentaryAllowed(), -1);
    EXPECT_EQ(mmFlowHostKind(), -1);
    EXPECT_FALSE(mmFlowStopRequested());
    EXPECT_EQ(mfGetPhase(), 0);
    EXPECT_EQ(mfRunning(), 0);
    EXPECT_EQ(mmSceneFlag(), 0);
}

}  // namespace

namespace {

// The script tables' parameter bytes as the phases read them, and the next
// phase the runner looks ahead to: the following entry's while it waits,
// none after the last.
TEST(FlowTables, ScriptParametersAndTheNextPhase) {
    struct Entry { int id; uint8_t p[4]; };
    const std::vector<Entry> full0 = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},  {5, {0, 0, 0, 0}},  {6, {27, 0, 1, 2}},
                                      {10, {1, 0, 0, 3}}, {11, {2, 1, 0, 3}}, {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}},
                                      {19, {3, 0, 0, 3}}, {20, {3, 1, 0, 1}}};
    const std::vector<Entry> full8 = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},  {5, {0, 0, 0, 0}},
                                      {6, {27, 0, 15, 2}}, {10, {1, 1, 2, 3}}, {11, {2, 1, 2, 3}},
                                      {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, {19, {3, 0, 0, 3}}, {20, {3, 1, 0, 1}}};
    const std::vector<Entry> full10 = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},  {5, {0, 0, 0, 0}},  {6, {0, 0, 0, 2}},
                                       {7, {3, 0, 14, 3}}, {10, {1, 1, 0, 3}}, {11, {2, 1, 0, 3}}, {13, {1, 0, 5, 3}},
                                       {14, {2, 0, 0, 3}}, {15, {1, 0, 0, 3}}, {16, {2, 0, 0, 3}}, {17, {1, 0, 0, 3}},
                                       {18, {2, 0, 0, 3}}, {19, {3, 0, 0, 3}}, {20, {3, 1, 0, 1}}};
    const std::vector<Entry> short1 = {{3, {0, 0, 0, 0}},   {6, {11, 0, 1, 2}},  {13, {1, 0, 2, 3}},
                                       {26, {27, 0, 64, 3}}, {27, {27, 0, 80, 3}}, {28, {27, 1, 0, 1}}};
    struct Table { int shortTable, slot; const std::vector<Entry>* want; };
    const Table tables[] = {{0, 0, &full0}, {0, 8, &full8}, {0, 10, &full10}, {1, 1, &short1}, {1, 10, &full10}};
    for (const Table& t : tables) {
        SCOPED_TRACE(testing::Message() << (t.shortTable ? "short " : "full ") << t.slot);
        const FlowEntry* e = mmFlowScript(t.shortTable, t.slot);
        ASSERT_NE(e, nullptr);
        size_t n = 0;
        for (; e[n].id != 0; n++) {
            ASSERT_LT(n, t.want->size());
            EXPECT_EQ(e[n].id, (*t.want)[n].id);
            for (int k = 0; k < 4; k++) EXPECT_EQ(e[n].p[k], (*t.want)[n].p[k]) << "entry " << n << " byte " << k;
        }
        EXPECT_EQ(n, t.want->size());
    }
    EXPECT_EQ(mmFlowScript(0, 11), nullptr);
    // The runner's look-ahead.
    c9Reset();
    mmFlowReset();
    MatchFlow.entryCount = 3;
    const uint8_t a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8};
    MatchFlow.entryIds[0] = 19;
    MatchFlow.entryIds[1] = 20;
    MatchFlow.entryIds[2] = 28;
    MatchFlow.entryParams[0] = a;
    MatchFlow.entryParams[1] = b;
    MatchFlow.eventBits = (1u << 18) | (1u << 19);  // 28 is not pending
    mmFlowRunScript();
    EXPECT_EQ(MatchFlow.phase, 11);
    EXPECT_EQ(MatchFlow.nextPhase, 12);
    EXPECT_EQ(MatchFlow.nextParams[2], 7);
    EXPECT_EQ(MatchFlow.params[3], 4);
    mmFlowEndEvent();
    mmFlowRunScript();
    EXPECT_EQ(MatchFlow.phase, 12);
    EXPECT_EQ(MatchFlow.nextPhase, 0) << "the event after it was not pending";
    EXPECT_EQ(MatchFlow.params[0], 5);
}

}  // namespace
