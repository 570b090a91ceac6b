#include "matchui/presentation/captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/sidecfg.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "modes/competition/competition.h"
#include "matchui/presentation/flow.h"
#include "matchui/modes/offlinematch.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "matchui/presentation/compcalls.h"
#include "runtime/memory.h"
#include "ui/textpack.h"
#include <cstring>

namespace {

// Every caption routine writes what it did into one log: "s5:120" a start
// with its argument, "u5" an update, "e5" an end.
std::vector<std::string> gLog;
int gDone[CAPTION_SLOTS];
template <int N> void start(uint32_t arg) { gLog.push_back("s" + std::to_string(N) + ":" + std::to_string(arg)); }
template <int N> int update() {
    gLog.push_back("u" + std::to_string(N));
    return gDone[N];
}
template <int N> void end() { gLog.push_back("e" + std::to_string(N)); }
template <int N> void install() { mmCaptionSetSlot(N, CaptionSlot{start<N>, update<N>, end<N>}); }

class Captions : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mmCaptionReset();
        gLog.clear();
        for (int& d : gDone) d = 0;
        install<1>(); install<2>(); install<3>(); install<4>(); install<5>(); install<6>();
        install<7>(); install<8>(); install<11>();
        sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
        MatchFrameRate = 60;
        mtSideConfig.mode = 0;  // no two-leg tie, whatever ran before: events 6-9 show no carried score
    }
    // The flow playing one event of a script.
    static void event(int id, uint16_t script, uint32_t flags = 0) {
        MatchFlow = MatchFlowState{};
        MatchFlow.flags = flags;
        MatchFlow.scriptUsed = script;
        MatchFlow.entryCount = 1;
        MatchFlow.entryIds[0] = uint8_t(id);
        MatchFlow.eventBits = 1u << (id - 1);
        MatchFlow.captionSeconds = kFlowEvents[id].captionSeconds;
    }
};

// Partners end each other; a shown caption asked again starts again; a
// caption asked to hide while hidden keeps the argument; caption 0 only
// clears the argument; numbers past 12 are ignored.
TEST_F(Captions, RequestsPartnersAndTheArgument) {
    mmCaptionSetArg(90);
    mmCaptionRequest(5, 1);
    mmCaptionRequest(6, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"s5:90", "e5", "s6:0"}));
    EXPECT_EQ(CaptionMask, 1u << 6);
    gLog.clear();
    mmCaptionSetArg(7);
    mmCaptionRequest(6, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"s6:7"})) << "started again";
    gLog.clear();
    mmCaptionSetArg(9);
    mmCaptionRequest(3, 0);
    EXPECT_EQ(CaptionArg, 9u) << "a hide of a hidden caption is not a request";
    mmCaptionRequest(13, 1);
    EXPECT_EQ(CaptionArg, 9u);
    mmCaptionRequest(0, 1);
    EXPECT_EQ(CaptionArg, 0u);
    EXPECT_TRUE(gLog.empty());
    mmCaptionRequest(6, 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"e6"}));
    EXPECT_EQ(mmCaptionAnyShown(), 0);
    // A slot without routines is never shown.
    mmCaptionRequest(9, 1);
    EXPECT_EQ(CaptionMask, 0u);
    // The second pair, both ways; caption 9 is nobody's partner.
    install<9>();
    gLog.clear();
    mmCaptionRequest(8, 1);
    mmCaptionRequest(9, 1);
    mmCaptionRequest(7, 1);
    mmCaptionRequest(8, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"s8:0", "s9:0", "e8", "s7:0", "e7", "s8:0"}));
    // Slot 0 and numbers past 12 take no routines.
    mmCaptionSetSlot(0, CaptionSlot{start<1>, update<1>, end<1>});
    mmCaptionSetSlot(13, CaptionSlot{start<1>, update<1>, end<1>});
    EXPECT_EQ(mmCaptionSlots[0].start, nullptr);
}

// The runner updates the shown captions in order and ends, in the same frame,
// one that reports done; the end-all ends every shown one.
TEST_F(Captions, RunnerEndsFinishedCaptionsAndEndAllEndsTheRest) {
    mmCaptionRequest(2, 1);
    mmCaptionRequest(4, 1);
    mmCaptionRequest(7, 1);
    gLog.clear();
    gDone[4] = 1;
    mmCaptionRunner();
    EXPECT_EQ(gLog, (std::vector<std::string>{"u2", "u4", "e4", "u7"}));
    EXPECT_EQ(CaptionMask, (1u << 2) | (1u << 7));
    gLog.clear();
    mmCaptionEndAll();
    EXPECT_EQ(gLog, (std::vector<std::string>{"e2", "e7"}));
    EXPECT_EQ(CaptionMask, 0u);
}

TEST_F(Captions, CloseRequestsAreTaken) {
    CaptionRequestBits = 3;
    EXPECT_EQ(mmCaptionTakeClose0(), 1);
    EXPECT_EQ(CaptionRequestBits, 2u);
    EXPECT_EQ(mmCaptionTakeClose0(), 0);
    EXPECT_EQ(mmCaptionTakeCloseAny(), 1);
    EXPECT_EQ(CaptionRequestBits, 0u);
    EXPECT_EQ(mmCaptionTakeCloseAny(), 0);
    CaptionRequestBits = 1;
    EXPECT_EQ(mmCaptionTakeCloseAny(), 1) << "bit 0 answers but stays";
    EXPECT_EQ(CaptionRequestBits, 1u);
}

// Which caption each event shows at its set-up (on) and after its fade-out
// (off), by script; the argument is the caption seconds in frames.
TEST_F(Captions, ScheduleByEventAndScript) {
    struct Case {
        const char* what;
        int id;
        uint16_t script;
        uint32_t flags;
        int on;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"event 1: caption 3", 1, 0, 0, 1, {"s3:360"}},
        {"event 2: caption 5", 2, 0, 0, 1, {"s5:720"}},
        {"event 3: half the argument", 3, 2, 0, 1, {"s1:180"}},
        {"event 3, script 9: the full argument", 3, 9, 0, 1, {"s1:360"}},
        {"event 3 at half rate", 3, 0, FLOW_HALF_RATE, 1, {"s1:90"}},
        {"event 4: nothing outside script 9", 4, 0, 0, 1, {}},
        {"event 5, script 9: caption 2", 5, 9, 0, 1, {"s2:240"}},
        {"event 5, script 9, short: caption 3 at half", 5, 9, FLOW_SHORT, 1, {"s3:120"}},
        {"event 6, short: caption 3", 6, 0, FLOW_SHORT, 1, {"s3:180"}},
        {"event 6, short, script 5: half", 6, 5, FLOW_SHORT, 1, {"s3:90"}},
        {"event 6, full: nothing", 6, 0, 0, 1, {}},
        {"event 6, script 9: nothing", 6, 9, FLOW_SHORT, 1, {}},
        {"event 15: caption 5", 15, 1, 0, 1, {"s5:300"}},
        {"event 18: caption 6", 18, 1, 0, 1, {"s6:300"}},
        {"event 20: caption 4", 20, 1, 0, 1, {"s4:180"}},
        {"event 23: nothing", 23, 1, 0, 1, {}},
        {"script 10: no captions", 1, 10, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mmCaptionReset();
        install<1>(); install<2>(); install<3>(); install<4>(); install<5>(); install<6>();
        gLog.clear();
        event(c.id, c.script, c.flags);
        mmCaptionScheduleStart(c.on);
        EXPECT_EQ(gLog, c.log);
    }
    // After the fade-out event 3 hides caption 1 and the caption 2 the frames showed.
    event(3, 0);
    mmCaptionRequest(1, 1);
    mmCaptionRequest(2, 1);
    gLog.clear();
    mmCaptionScheduleStart(0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"e1", "e2"}));
    // Script 4 leaves caption 6 to the frames after event 2's fade-out.
    event(2, 4);
    mmCaptionRequest(6, 1);
    gLog.clear();
    mmCaptionScheduleStart(0);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(CaptionMask, 1u << 6);
    event(2, 0);
    gLog.clear();
    mmCaptionScheduleStart(0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"e6"}));
    // A second leg's line-up shows caption 11.
    install<11>();
    mtCfgInitTwoLeg(1, 1, 0, 0, 0);
    ASSERT_EQ(mtCfgGetTieRule(), 1);
    event(6, 0);
    gLog.clear();
    mmCaptionScheduleStart(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"s11:180"}));
    mtCfgReset();
    // Outside mode 9 nothing is scheduled.
    sysModeSet(0, SYS_MODE_12_DEMO);
    gLog.clear();
    event(1, 0);
    mmCaptionScheduleStart(1);
    EXPECT_TRUE(gLog.empty());
}

// Event 2 hands caption 5 over to caption 6 halfway through its caption
// frames; event 3 shows caption 2 once nothing is shown.
TEST_F(Captions, ScheduleFrameHandsOverAndFillsTheGap) {
    event(2, 0);  // 12 caption seconds: 720 frames, hand-over at frame 363
    mmCaptionRequest(5, 1);
    gLog.clear();
    MatchFlow.phaseFrame = 362;
    mmCaptionScheduleFrame();
    EXPECT_TRUE(gLog.empty());
    MatchFlow.phaseFrame = 363;
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"e5", "s6:720"}));
    gLog.clear();
    event(2, 4);
    MatchFlow.phaseFrame = 363;
    mmCaptionScheduleFrame();
    EXPECT_TRUE(gLog.empty()) << "script 4 keeps caption 5";
    event(3, 4);
    mmCaptionEndAll();
    gLog.clear();
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"s2:0"}));
    gLog.clear();
    mmCaptionScheduleFrame();
    EXPECT_TRUE(gLog.empty()) << "caption 2 is shown";
}

// The stadium view (event 3) plays its captions in turn: the card for half
// the caption time, the conditions for the whole of it, then the round's
// table for what is left of the view, each once nothing else is shown.
// The table is the group's in a group stage and the standings where the
// round has a table; a friendly's style (caption kind 0) and the group
// tournaments' (kind 6, no standings) leave the conditions up to the end.
TEST_F(Captions, TheStadiumViewShowsTheCardTheConditionsThenTheTable) {
    struct Case {
        const char* what;
        uint32_t style;
        int clubs;       ///< clubs in the round's table
        bool group;      ///< the round has a group
        int table;       ///< the caption that follows the conditions, 0 none
    };
    const Case cases[] = {
        {"a league round: the standings", 1, 12, false, 10},
        {"a cup's group stage: the group's table", 9, 16, true, 9},
        {"a group tournament's group: its table", 14, 16, true, 9},
        {"a group tournament has no standings", 14, 16, false, 0},
        {"a round of one club still has its table", 1, 1, false, 10},
        {"a round without a table or a group", 1, 0, false, 0},
        {"a friendly, whatever the competition data hold", 0, 12, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mmCaptionReset();
        install<1>(); install<2>(); install<3>(); install<9>(); install<10>();
        for (int& d : gDone) d = 0;
        hudStyleSet(c.style);
        cmpInterimTablesReset();
        std::vector<CmpInterimTableSlot> slots;
        for (int i = 0; i < c.clubs; i++) slots.push_back({i + 1, i});
        cmpInterimSetTable(slots.data(), c.clubs);
        cmpInterimSetGroupTeam(0, c.group ? 7u : 65535u);
        EXPECT_EQ(mmCaptionTablePanel(), c.table);
        event(3, 0);
        MatchFlow.phaseSeconds = kFlowEvents[3].seconds;  // 16 s: the time-out 948 frames in
        gLog.clear();
        mmCaptionScheduleStart(1);
        MatchFlow.phaseFrame = 100;
        mmCaptionScheduleFrame();
        EXPECT_EQ(gLog, (std::vector<std::string>{"s1:180"})) << "the card, nothing over it";
        // The card ends: the conditions follow in the next frame.
        gDone[1] = 1;
        mmCaptionRunner();
        gLog.clear();
        MatchFlow.phaseFrame = 183;
        mmCaptionScheduleFrame();
        if (!c.table) {
            EXPECT_EQ(gLog, (std::vector<std::string>{"s2:0"})) << "the conditions stay to the view's end";
            continue;
        }
        EXPECT_EQ(gLog, (std::vector<std::string>{"s2:360"})) << "the conditions for the caption time";
        MatchFlow.phaseFrame = 400;
        gLog.clear();
        mmCaptionScheduleFrame();
        EXPECT_TRUE(gLog.empty()) << "the conditions still shown";
        gDone[2] = 1;
        mmCaptionRunner();
        gLog.clear();
        MatchFlow.phaseFrame = 545;
        mmCaptionScheduleFrame();
        EXPECT_EQ(gLog, (std::vector<std::string>{"s" + std::to_string(c.table) + ":403"}))
            << "the table for the 403 frames left before the time-out";
        EXPECT_EQ(CaptionMask, 1u << c.table);
        // Once the table has gone nothing comes back before the view ends.
        gDone[c.table] = 1;
        mmCaptionRunner();
        gLog.clear();
        for (int f = 900; f < 960; f++) {
            MatchFlow.phaseFrame = uint16_t(f);
            mmCaptionScheduleFrame();
        }
        EXPECT_TRUE(gLog.empty());
    }
}

// The view's end closes the table with the card and the conditions; a
// table that opens past the time-out still gets a frame of its own; the
// next view starts its turn afresh.
TEST_F(Captions, TheStadiumViewsEndClosesTheTable) {
    install<9>(); install<10>();
    hudStyleSet(1);
    const CmpInterimTableSlot slots[2] = {{1, 0}, {2, 1}};
    cmpInterimSetTable(slots, 2);
    event(3, 0);
    MatchFlow.phaseSeconds = kFlowEvents[3].seconds;
    mmCaptionScheduleStart(1);
    mmCaptionEndAll();
    mmCaptionScheduleFrame();
    mmCaptionEndAll();
    MatchFlow.phaseFrame = 946;
    gLog.clear();
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"s10:2"})) << "two frames before the time-out";
    mmCaptionEndAll();
    mmCaptionScheduleStart(1);
    mmCaptionEndAll();
    mmCaptionScheduleFrame();
    mmCaptionEndAll();
    MatchFlow.phaseFrame = 2000;
    gLog.clear();
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"s10:1"}));
    gLog.clear();
    mmCaptionScheduleStart(0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"e10"}));
    EXPECT_EQ(CaptionMask, 0u);
    // The next view: the card again, then the conditions with their time.
    gLog.clear();
    mmCaptionScheduleStart(1);
    mmCaptionEndAll();
    gLog.clear();
    MatchFlow.phaseFrame = 200;
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"s2:360"}));
    // Script 9 shows its card at the full time and keeps the same turn.
    mmCaptionReset();
    install<1>(); install<2>(); install<10>();
    event(3, 9);
    MatchFlow.phaseSeconds = kFlowEvents[3].seconds;
    gLog.clear();
    mmCaptionScheduleStart(1);
    mmCaptionEndAll();
    mmCaptionScheduleFrame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"s1:360", "e1", "s2:360"}));
    hudStyleSet(0);
    cmpInterimTablesReset();
}

}  // namespace

namespace {

// The group's name goes through the bounded formatter: a pack text with
// more conversions than arguments is copied where it runs out, and the
// output never passes its room.
class CaptionTexts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
    void TearDown() override { sprResPackReset(); }
    static void withGroupText(const std::string& format) {
        const PackBytes p = fixture::packFile({fixture::groupFile(0x36, {{0x53, 0, format}})});
        ASSERT_NE(sprResPackRegister(0x900, p.data(), uint32_t(p.size()), memGetCurrentHeap()), nullptr);
    }
};

TEST_F(CaptionTexts, GroupNameThroughTheBoundedFormatter) {
    withGroupText("Group %s%d%s %n%%");
    const std::string letter(1, char((cmpGetRuleBit26() ? 'A' : '1') + cmpGetCurrentRound()));
    char out[64];
    const size_t n = mmFormatGroupName(out, sizeof out);
    EXPECT_EQ(std::string(out), "Group " + letter + "%d%s %n%");
    EXPECT_EQ(n, std::string(out).size());
    char small[5];
    std::memset(small, 'x', sizeof small);
    mmFormatGroupName(small, sizeof small);
    EXPECT_EQ(std::string(small), "Grou") << "cut at its room, terminated";
}

TEST_F(CaptionTexts, RoundTextsOutsideTheTableAreBlank) {
    for (int i : {-1, 7, 200}) EXPECT_STREQ(mmRoundText(i), " ") << i;
    EXPECT_STREQ(mmRoundText(0), " ") << "a text not in any pack reads blank";
    char out[8];
    withGroupText("");
    EXPECT_EQ(mmFormatGroupName(out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
}

}  // namespace

// The shell's own table: slot n runs caption panel n through the panel table
// and slot 12 the match card; the pairs close each other on the panels.
namespace {
std::vector<std::string> gPanelLog;
template <int N> void panelInit(int32_t d) { gPanelLog.push_back("i" + std::to_string(N) + ":" + std::to_string(d)); }
template <int N> int panelUpdate() {
    gPanelLog.push_back("u" + std::to_string(N));
    return N == 4 ? 1 : 0;
}
template <int N> void panelExit() { gPanelLog.push_back("x" + std::to_string(N)); }
template <int N> void watchPanel() { CaptionPanelTable[N] = CaptionPanelSlot{panelInit<N>, panelUpdate<N>, panelExit<N>, nullptr, nullptr}; }
}  // namespace

TEST(CaptionSlots, EachSlotRunsItsPanelAndTwelveTheMatchCard) {
    c9Reset();
    watchPanel<1>(); watchPanel<2>(); watchPanel<3>(); watchPanel<4>(); watchPanel<5>(); watchPanel<6>();
    watchPanel<7>(); watchPanel<8>(); watchPanel<9>(); watchPanel<10>(); watchPanel<11>();
    gPanelLog.clear();
    EXPECT_EQ(mmCaptionSlots[0].start, nullptr);
    EXPECT_EQ(mmCaptionSlots[0].update, nullptr);
    EXPECT_EQ(mmCaptionSlots[0].end, nullptr);
    for (int n = 1; n < CAPTION_SLOTS; n++) mmCaptionSlots[n].start(uint32_t(n));
    EXPECT_EQ(gPanelLog, (std::vector<std::string>{"i1:1", "i2:2", "i3:3", "i4:4", "i5:5", "i6:6", "i7:7", "i8:8", "i9:9",
                                                   "i10:10", "i11:11", "i1:12"}));
    gPanelLog.clear();
    // The pairs and the runner on the panels: 6 closes 5, 8 closes 7; a
    // panel whose update answers 1 is closed in the same frame.
    mmCaptionSetArg(300);
    mmCaptionRequest(5, 1);
    mmCaptionRequest(6, 1);
    mmCaptionRequest(7, 1);
    mmCaptionRequest(8, 1);
    mmCaptionRequest(4, 1);
    mmCaptionRunner();
    EXPECT_EQ(gPanelLog, (std::vector<std::string>{"i5:300", "x5", "i6:0", "i7:0", "x7", "i8:0", "i4:0", "u4", "x4", "u6",
                                                   "u8"}));
    EXPECT_EQ(CaptionMask, (1u << 6) | (1u << 8));
    mmCaptionEndAll();
    // A panel table without an update keeps the panel until it is closed.
    CaptionPanelTable[9].update = nullptr;
    mmCaptionRequest(9, 1);
    mmCaptionRunner();
    EXPECT_EQ(CaptionMask, 1u << 9);
    mmCaptionEndAll();
    capPanelsReset();
}
