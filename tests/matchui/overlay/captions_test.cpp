// The pre-match caption panels: the panel table and the behaviour every
// panel shares, the caption loader, and each panel's content from a scripted
// match state (teams, squads, conditions, a league table and a group).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/teamai/environment.h"
#include "matchui/presentation/captions.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/presentation/captions.h"
#include "matchui/presenter.h"
#include "ui/nowloading.h"
#include "matchui/overlay/squadtexts.h"
#include "modes/competition/competition.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menuquery.h"
#include "ui/menufileid.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"
#include "uilayout.h"

namespace {

// The layout id that style 0 loads. capLoaderLayoutId also gives it for a style it does not know,
// such as 99.
constexpr uint32_t kStyle0Layout = 0x100b6;

// The wind strength is a byte that the panel scales by 0.3: byte 4 is 1.2 and byte 3 is 0.9. The
// direction is fixed, so tests differ only in the three values passed.
void setConditions(float temperature, float percent, uint8_t speedByte) {
    MatchEnvironment.temperature = temperature;
    MatchEnvironment.value2 = percent;
    MatchEnvironment.windStrength = speedByte;
    MatchEnvironment.windX = 1;
    MatchEnvironment.windZ = 0;
}

std::string textOf(const CapPanel* p, int slot) {
    Text2D* t = capPanelText(p, slot);
    return t && t->string ? std::string(t->string) : std::string("<none>");
}

class CaptionPanels : public ::testing::Test {
protected:
    // Brings up just enough for panels to open without a device: heaps, text system, fonts,
    // caption layouts, text packs and a finished style 0 load. The memory system comes up before
    // the first memAlloc, and the layouts and packs are registered before the loader starts.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        for (int font : {23, 24}) ASSERT_EQ(sprTextFontStore(font, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiCaptionLayouts()) {
            const PackBytes b = uiLayoutFile(l);
            // The registered bytes live in the game's heap because b ends with each pass of the
            // loop.
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
        }
        for (int row : {1, 4}) {
            const PackBytes pack = uiTextPack(row, 0);
            void* copy = memAlloc(pack.size());
            std::memcpy(copy, pack.data(), pack.size());
            ASSERT_NE(sprResPackRegister(mnLangFileId(row), copy, uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        }
        capLoaderStartForStyle(0);
        // The texture packs are not in a test's archive: their requests are dropped.
        for (int i = 0; i < 4 && !capLoaderStep(); i++) fileCancelAll();
        // The loader goes on answering 1 once it is done, so this extra step is harmless after the
        // loop above has already seen it finish.
        ASSERT_EQ(capLoaderStep(), 1);
        ASSERT_EQ(capLoaderPackId(0), kStyle0Layout);
    }
    void TearDown() override {
        // Slot 0 is empty and so is slot 12, hence the start at 1 and the check of the pointer.
        // The exits run for panels that a test closed itself or did not open, which relies on a
        // second exit doing nothing. They come before the loader's release, since open panels use
        // the load's layout.
        for (int n = 1; n < CAP_PANELS; n++)
            if (CaptionPanelTable[n].exit) CaptionPanelTable[n].exit();
        capLoaderRelease();
    }
    // Runs a panel until it finishes; the frames taken.
    static int runToEnd(int n, int most = 5000) {
        const CaptionPanelSlot* s = capPanelSlot(n);
        // Frames count from 1, so a panel that finishes on its first update gives 1, and -1 means
        // it was still running after the limit. The panel is not closed here: its exit is left to
        // the caller or to TearDown.
        for (int f = 1; f <= most; f++)
            if (s->update() == 1) return f;
        return -1;
    }
};

// --- the table and the shared behaviour ---

TEST(CaptionTable, PanelsByNumberAndTheEmptyOnes) {
    capPanelsReset();
    EXPECT_EQ(capPanelSlot(-1), nullptr);
    EXPECT_EQ(capPanelSlot(13), nullptr);
    // A number in range gives a slot even when nothing is in it, so a caller has to check the
    // function pointer as well as the slot. Only numbers outside 0 to 12 give null.
    for (int n : {0, 12}) {
        const CaptionPanelSlot* s = capPanelSlot(n);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(!s->init && !s->update && !s->exit && !s->setAlpha && !s->setLayer) << "panel " << n;
    }
    // Set alpha and set layer only where the now-loading host fades the panel.
    const bool fades[CAP_PANELS] = {false, true, false, false, false, false, false, true, true, true, true, true, false};
    for (int n = 1; n <= 11; n++) {
        const CaptionPanelSlot* s = capPanelSlot(n);
        EXPECT_TRUE(s->init && s->update && s->exit) << "panel " << n;
        EXPECT_EQ(s->setAlpha != nullptr, fades[n]) << "panel " << n;
        EXPECT_EQ(s->setLayer != nullptr, fades[n]) << "panel " << n;
    }
    // With update and exit shared, the two inits are what tell side 0 from side 1.
    EXPECT_EQ(capPanelSlot(5)->update, capPanelSlot(6)->update) << "the sides share update and exit";
    EXPECT_NE(capPanelSlot(5)->init, capPanelSlot(6)->init);
    EXPECT_EQ(capPanelSlot(7)->exit, capPanelSlot(8)->exit);
    EXPECT_NE(capPanelSlot(7)->init, capPanelSlot(8)->init);
}

TEST(CaptionTable, DisplayFramesLeaveRoomForBothFades) {
    struct Case {
        int32_t d, frames;
    };
    // A positive time loses 80 frames, two fades of 40, and keeps at least 1: 200 gives 120, 380
    // gives 300, and 80 and 81 both give 1. Zero and negative times pass through unchanged and
    // mean no timer.
    for (const Case& c : {Case{-5, -5}, Case{0, 0}, Case{1, 1}, Case{80, 1}, Case{81, 1}, Case{200, 120}, Case{380, 300}})
        EXPECT_EQ(capDisplayFrames(c.d), c.frames) << "d " << c.d;
}

TEST_F(CaptionPanels, TheHoldTimerFiresOnTheTickAfterItsFrames) {
    // Panel 3 (the notice) follows the standard update without a change.
    const CaptionPanelSlot* s = capPanelSlot(3);
    s->init(200);
    // The work record belongs to the panel number, not to one opening, so this pointer can be read
    // after each update and even after an exit.
    const CapPanel* p = capPanelWork(3);
    int frame = 0, firstInHold = -1, leftHold = -1;
    while (frame < 1000) {
        frame++;
        // The state is taken before the update, so the tick that leaves state 4 still counts as a
        // tick of the hold.
        const uint32_t before = p->state;
        ASSERT_EQ(s->update(), 0) << "frame " << frame;
        if (before == 4 && firstInHold < 0) firstInHold = frame;
        if (before == 4 && p->state == 5) {
            leftHold = frame;
            break;
        }
    }
    ASSERT_GT(firstInHold, 0);
    // Both end frames are counted, hence the + 1. The display time of 200 leaves 200 - 80 = 120
    // frames, and the timer fires one tick after they have run out.
    EXPECT_EQ(leftHold - firstInHold + 1, 121) << "120 frames: fired on the 121st tick in state 4";
    // The 40-step tween lands on its target at its 39th step.
    EXPECT_EQ(firstInHold, 1 + 1 + 39 + 1 + 1) << "states 0, 1, the fade in, 2 seeing it stop, 3";
    // Counts on from the update after the one that left state 4. The whole run for a time of 200
    // is therefore 43 + 121 - 1 = 163 frames up to the end of the hold, plus 41, which makes 204.
    const int rest = runToEnd(3);
    EXPECT_EQ(rest, 38 + 1 + 1 + 1) << "state 5 with the fade out's first step, 6, 7, then finished";
}

TEST_F(CaptionPanels, NoDisplayTimeHoldsUntilTheHostCloses) {
    // Zero and a negative number go through capDisplayFrames as they are, and neither arms the
    // timer. Only a press or the host's exit ends such a panel.
    for (int32_t d : {0, -30}) {
        capPanelSlot(3)->init(d);
        for (int f = 0; f < 3000; f++) ASSERT_EQ(capPanelSlot(3)->update(), 0) << "d " << d << " frame " << f;
        EXPECT_EQ(capPanelWork(3)->state, 4u) << "held in state 4";
        capPanelSlot(3)->exit();
        EXPECT_EQ(capPanelWork(3)->open, nullptr);
    }
}

TEST_F(CaptionPanels, ShortDisplayFiresOnTheSecondTick) {
    // 50 is shorter than the two fades together, so the time is raised to 1 frame. The timer fires
    // on the tick after its frames, which gives two ticks in the hold.
    capPanelSlot(3)->init(50);
    int inHold = 0;
    for (int f = 0; f < 200 && capPanelWork(3)->state <= 4; f++) {
        if (capPanelWork(3)->state == 4) inHold++;
        capPanelSlot(3)->update();
    }
    EXPECT_EQ(inHold, 2);
}

TEST_F(CaptionPanels, SkipDuringTheFadeRemovesThePanel) {
    // The combined query (bit 0 or 1) for the notice; the first query (bit 0)
    // for the line-up, which a bit-1 press does not end.
    capPanelSlot(3)->init(200);
    for (int f = 0; f < 10; f++) ASSERT_EQ(capPanelSlot(3)->update(), 0);
    EXPECT_EQ(capPanelWork(3)->state, 2u) << "fading in";
    // The value 2 is bit 1 alone. The notice takes either bit, so this is enough to end it in mid
    // fade, with no fade out.
    CaptionRequestBits = 2;
    EXPECT_EQ(capPanelSlot(3)->update(), 1) << "a press in the fade ends it at once";
    capPanelSlot(3)->exit();
    EXPECT_EQ(capPanelSlot(3)->update(), 1) << "a closed notice answers finished";

    // Cleared so that the line-up's first five frames run without a press left over from the
    // notice.
    CaptionRequestBits = 0;
    capPanelSlot(7)->init(200);
    for (int f = 0; f < 5; f++) ASSERT_EQ(capPanelSlot(7)->update(), 0);
    CaptionRequestBits = 1;
    EXPECT_EQ(capPanelSlot(7)->update(), 1) << "bit 0 is the first query's";
}

TEST_F(CaptionPanels, ExitTwiceDoesNothingTheSecondTime) {
    capPanelSlot(11)->init(100);
    ASSERT_NE(capPanelWork(11)->open, nullptr);
    // Counted while the panel is open. Panel 11 holds one layout, so the first exit brings the
    // count to live - 1. An exit that freed again would bring it to live - 2.
    const int live = sprLayoutLiveCount();
    capPanelSlot(11)->exit();
    EXPECT_EQ(sprLayoutLiveCount(), live - 1);
    EXPECT_EQ(capPanelWork(11)->created, 0u);
    capPanelSlot(11)->exit();
    EXPECT_EQ(sprLayoutLiveCount(), live - 1);
}

// --- the loader ---

TEST_F(CaptionPanels, LoaderFinishesOnceAndStartsOnlyWithoutALoad) {
    const CaptionLoaderWork* w = capLoaderWork();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state, CAP_LOADER_DONE);
    EXPECT_EQ(w->packIdCount, 1u);
    EXPECT_EQ(capLoaderPackId(1), 0u);
    EXPECT_EQ(capLoaderPackId(-1), 0u);
    // A style changes only through a release followed by a new start. The work still says style 0
    // here, and the finished load is not disturbed.
    capLoaderStartForStyle(9);
    EXPECT_EQ(capLoaderWork()->style, 0u) << "a start while a load exists changes nothing";
    EXPECT_EQ(capLoaderStep(), 1);
    capLoaderRelease();
    // After the release w no longer points at a load, so the work is asked for again. The queries
    // have to cope with there being none: the step answers 0 and a pack id is 0.
    EXPECT_EQ(capLoaderWork(), nullptr);
    EXPECT_EQ(capLoaderStep(), 0);
    EXPECT_EQ(capLoaderPackId(0), 0u);
    capLoaderRelease();  // nothing to release
}

// The two hosts share the one load: the loading screen closing at the
// shell's first fade-in lets go, but the load (and heap 15 it lives in) stays
// for the shell's panels until the shell's tear-down.
TEST_F(CaptionPanels, TheLoadStaysWhileEitherHostHoldsIt) {
    EXPECT_EQ(capLoaderHolders(), 0u) << "a plain start holds nothing";
    capLoaderHold(CAP_HOLD_LOADING_SCREEN);
    // Unlike capLoaderStartForStyle, this start also takes the shell's hold. The holders are bits,
    // so both hosts show in one value.
    capLoaderStart();  // the shell: no new load, a second holder
    EXPECT_EQ(capLoaderHolders(), CAP_HOLD_LOADING_SCREEN | CAP_HOLD_SHELL);
    // The answer is 0 while another holder remains and 1 when the last one goes, which is also
    // when the load is freed.
    EXPECT_EQ(capLoaderLetGo(CAP_HOLD_LOADING_SCREEN), 0);
    ASSERT_NE(capLoaderWork(), nullptr);
    EXPECT_EQ(capLoaderPackId(0), kStyle0Layout) << "the shell's panels keep their layout";
    EXPECT_EQ(capLoaderLetGo(CAP_HOLD_SHELL), 1);
    EXPECT_EQ(capLoaderWork(), nullptr);
    // A hold without a load is dropped. Were its bit kept, it would count as a holder of the next
    // load.
    capLoaderHold(CAP_HOLD_SHELL);
    EXPECT_EQ(capLoaderHolders(), 0u) << "no load, nothing to hold";
    // A release forgets every holder.
    capLoaderStartForStyle(0);
    capLoaderHold(CAP_HOLD_LOADING_SCREEN | CAP_HOLD_SHELL);
    // A release does not ask who holds the load. A host that may be sharing it has to use
    // capLoaderLetGo instead.
    capLoaderRelease();
    EXPECT_EQ(capLoaderHolders(), 0u);
    EXPECT_EQ(capLoaderWork(), nullptr);
}

// The hosts' own calls: the loading screen's release leaves the shell's
// load and heap 15; the shell's tear-down takes both.
TEST_F(CaptionPanels, TheLoadingScreensReleaseLeavesTheShellsLoadAndHeap) {
    // The fixture's own load has to go first: a start while a load exists changes nothing, so the
    // loading screen's prepare would otherwise not make a load of its own in heap 15.
    capLoaderRelease();
    memOpenStaticHeap15();
    hudPresenterDataPrepare(0);
    for (int i = 0; i < 4 && !capLoaderStep(); i++) fileCancelAll();
    // Adds the shell as second holder before the loading screen lets go. Without it the release on
    // the next line would be the last one and would take the load and the heap, as the second half
    // of the test shows.
    capLoaderStart();
    mnLoadPresenterRelease();
    EXPECT_NE(capLoaderWork(), nullptr);
    EXPECT_TRUE(memIsHeapOpen(15));
    mmCaptionTeardown();
    EXPECT_EQ(capLoaderWork(), nullptr);
    EXPECT_FALSE(memIsHeapOpen(15));
    // Alone, the loading screen's release takes the load and the heap.
    memOpenStaticHeap15();
    // The tear-down closed heap 15, so it was opened again before this. The loader is not stepped
    // this time, so the release also covers a load that has not been run to its end.
    hudPresenterDataPrepare(0);
    mnLoadPresenterRelease();
    EXPECT_EQ(capLoaderWork(), nullptr);
    EXPECT_FALSE(memIsHeapOpen(15));
}

TEST(CaptionLoader, LayoutAndTexturePackByStyle) {
    c9Reset();
    EXPECT_EQ(capLoaderLayoutId(0), 0x100b6u);
    EXPECT_EQ(capLoaderLayoutId(2), 0x100d4u);
    EXPECT_EQ(capLoaderLayoutId(14), 0x100eeu);
    EXPECT_EQ(capLoaderLayoutId(15), 0x100edu);
    // A style without an entry of its own falls back to style 0's layout.
    EXPECT_EQ(capLoaderLayoutId(99), 0x100b6u);
    struct Case {
        uint32_t style;
        int type;
        uint32_t file;
    };
    // Some styles take their texture pack from the competition type as well: style 9 gives 85, 81
    // or 97 for types 1, 2 and 33, and style 10 gives 95 or 98 for types 29 and 35. Style 11 gives
    // 96 for both of its types here.
    for (const Case& c : {Case{0, 1, 86}, Case{8, 1, 99}, Case{9, 1, 85}, Case{10, 29, 95}, Case{11, 12, 96},
                          Case{9, 2, 81}, Case{9, 33, 97}, Case{10, 35, 98}, Case{11, 28, 96}, Case{15, 1, 92}}) {
        cmpInterimSetCompType(c.type);
        capLoaderStartForStyle(c.style);
        EXPECT_EQ(capLoaderMenuFileNumber(), c.file) << "style " << c.style << " type " << c.type;
        // Needed in each pass: with a load still there the next start would be ignored and the
        // first case's style would stay.
        capLoaderRelease();
    }
}

// --- panel 10: the standings ---

void setTable(int teams) {
    std::vector<CmpInterimTableSlot> slots;
    for (int i = 0; i < teams; i++) {
        slots.push_back({i + 1, i});
        // Points fall by one a place, so a row can be recognised by its text: row 20 has position
        // 21 and 80 points.
        cmpInterimSetClub(i, CmpInterimClub{100 - i, i + 1, 0, 0, 0, 0, 0});
    }
    cmpInterimSetTable(slots.data(), teams);
}

TEST(CaptionStandings, PagesShareTheDisplayTime) {
    struct Case {
        int32_t d, rows, frames;
    };
    // The time less the 80 fade frames is divided among pages of ten rows. With 380 there are 300
    // frames: 25 rows make three pages of 100, 32 rows make four of 75, and 0 rows still count as
    // one page. With 82 and 32 rows, 2 / 4 gives 0, which is raised to 1. No timer stays no timer.
    for (const Case& c : {Case{380, 25, 100}, Case{380, 7, 300}, Case{380, 0, 300}, Case{380, 32, 75}, Case{60, 25, 1},
                          Case{0, 25, 0}, Case{-4, 25, -4}, Case{82, 32, 1}})
        EXPECT_EQ(capStandingsFramesPerPage(c.d, c.rows), c.frames) << "d " << c.d << " rows " << c.rows;
}

TEST_F(CaptionPanels, StandingsTurnThreePagesOfAHundredFrames) {
    // The style has to be set before init, which reads the caption kind to decide whether the
    // panel opens at all.
    hudStyleSet(1);  // caption kind 1
    setTable(25);
    capPanelSlot(10)->init(380);
    const CapPanel* p = capPanelWork(10);
    ASSERT_NE(p->open, nullptr);
    EXPECT_EQ(capStandingsWork().framesPerPage, 100);
    std::vector<int> holds;
    int held = 0, frames = 0;
    std::string lastPageLine0, lastPageLine5;
    while (frames < 2000) {
        const uint32_t before = p->state;
        const int done = capPanelSlot(10)->update();
        frames++;
        if (before == 4) held++;
        // Leaving state 4 ends a page. The panel comes back to state 4 for the next page, so the
        // count starts again from 0.
        if (before == 4 && p->state != 4) {
            holds.push_back(held);
            held = 0;
        }
        if (done) break;
    }
    EXPECT_EQ(holds, (std::vector<int>{101, 101, 101})) << "each page's 100-frame timer fires on its 101st tick";
    // The first row moves on by ten after the last page too: 0, 10, 20, then 30, which is past the
    // 25 rows and ends the panel.
    EXPECT_EQ(capStandingsWork().firstRow, 30);
    // The third page: rows 20..24, then five blank lines.
    EXPECT_EQ(textOf(p, 1), "21");
    EXPECT_EQ(textOf(p, 11), textOf(p, 11));
    EXPECT_EQ(textOf(p, 22), "80");
    EXPECT_EQ(textOf(p, 5), "25");
    // Line n uses slots 1 + n, 11 + n and 22 + n. The page before filled all ten lines, so the
    // unused ones must be overwritten with a space or rows 15 to 19 would still be standing there.
    for (int line = 5; line < 10; line++) {
        EXPECT_EQ(textOf(p, 1 + line), " ") << "line " << line;
        EXPECT_EQ(textOf(p, 11 + line), " ") << "line " << line;
        EXPECT_EQ(textOf(p, 22 + line), " ") << "line " << line;
    }
}

TEST_F(CaptionPanels, StandingsKeepThirtyTwoRowsAndOpenOnlyForTheirKinds) {
    hudStyleSet(1);
    setTable(40);
    capPanelSlot(10)->init(0);
    EXPECT_EQ(capStandingsWork().rowCount, 32) << "40 reported, 32 kept";
    // Without a display time the pages do not turn, even though 32 rows would fill four of them.
    for (int f = 0; f < 500; f++) ASSERT_EQ(capPanelSlot(10)->update(), 0) << "d 0: the first page stays";
    EXPECT_EQ(capStandingsWork().firstRow, 0);
    capPanelSlot(10)->exit();

    // For these kinds init opens nothing, and the update answers finished at once, so a host
    // waiting for the end is not held up.
    for (uint32_t style : {0u, 14u}) {  // caption kinds 0 and 6
        hudStyleSet(style);
        capPanelSlot(10)->init(380);
        EXPECT_EQ(capPanelWork(10)->open, nullptr) << "style " << style;
        EXPECT_EQ(capPanelSlot(10)->update(), 1) << "style " << style;
    }
}

TEST_F(CaptionPanels, StandingsReadPointsBySlotAndThePlaceBySeasonTeam) {
    hudStyleSet(1);
    // Slot i holds season team 3 - i: the records are the slots', not the season teams'.
    const CmpInterimTableSlot slots[4] = {{50, 3}, {51, 2}, {52, 1}, {53, 0}};
    cmpInterimSetTable(slots, 4);
    // Points and position are expected from the record at the slot's own index: row 0 has 20 and
    // 1. Read through its season team, 3, it would show 23 and 4.
    for (int i = 0; i < 4; i++) cmpInterimSetClub(i, CmpInterimClub{20 + i, i + 1, 0, 0, 0, 0, 0});
    capPanelSlot(10)->init(0);
    ASSERT_EQ(capStandingsWork().rowCount, 4);
    for (int i = 0; i < 4; i++) {
        const CapStandingsRow& r = capStandingsWork().rows[i];
        EXPECT_EQ(r.points, 20 + i) << "row " << i;
        EXPECT_EQ(r.position, i + 1) << "row " << i;
        EXPECT_EQ(r.teamId, 50 + i) << "row " << i;
    }
}

// --- panel 9: the group table ---

TEST_F(CaptionPanels, GroupTableValuesAreClampedAndCellsShowBothLegs) {
    hudStyleSet(9);  // caption kind 3
    cmpInterimSetRound(2);
    for (int k = 0; k < 4; k++) {
        // Place k in the group points to club record 10 + k. That is why the records and pair
        // results below use 10 to 12, while the table's rows count from 0.
        cmpInterimSetGroupIndex(k, 10 + k);
        cmpInterimSetGroupTeam(k, uint32_t(k + 1));
    }
    // Values chosen to pass each limit: position 7, 300 losses and 1000 goals. Record 11 sits on
    // the goal limit with 999.
    cmpInterimSetClub(10, CmpInterimClub{0, 7, 5, 300, 1, 1000, 2});
    cmpInterimSetClub(11, CmpInterimClub{3, 2, 1, 0, 0, 999, 12});
    cmpInterimSetLegs(2);
    cmpInterimSetPairResult(11, 10, 0, 1);  // (1, 0): row team won the first leg
    cmpInterimSetPairResult(12, 10, 0, 3);  // (2, 0) a draw, second leg unplayed
    // The second leg of the same pair is a loss for the row team, so its cell reads "D L".
    cmpInterimSetPairResult(12, 10, 1, 2);
    capPanelSlot(9)->init(200);
    const CapPanel* p = capPanelWork(9);
    ASSERT_NE(p->open, nullptr);
    EXPECT_EQ(textOf(p, 1), "Group 3") << "the group name through the bounded formatter; numbered groups, round 2 the third";
    EXPECT_EQ(textOf(p, 2), "4") << "position 7 shows at most 4";
    EXPECT_EQ(textOf(p, 3), "2");
    EXPECT_EQ(textOf(p, 7), "05") << "five wins";
    EXPECT_EQ(textOf(p, 12), "99") << "losses capped at 255 when stored, shown at most 99";
    EXPECT_EQ(textOf(p, 22), "999") << "1000 goals";
    EXPECT_EQ(textOf(p, 23), "999");
    EXPECT_EQ(textOf(p, 27), "02");
    EXPECT_EQ(textOf(p, 32), "00") << "no points";
    // Two limits apply in turn: 300 is stored as 255, and the table then shows at most 99.
    EXPECT_EQ(capGroupRows()[0].losses, 255);
    // An unplayed second leg takes two characters, so this cell is four wide: W, the separating
    // space and two blanks. A pair with neither leg played is three blanks.
    EXPECT_EQ(textOf(p, 36), "W   ") << "(1, 0): a win, a space, the unplayed second leg's two";
    EXPECT_EQ(textOf(p, 37), "D L");
    EXPECT_EQ(textOf(p, 38), "   ") << "nothing played: the two-leg blanks";
    cmpInterimSetLegs(1);
    capPanelSlot(9)->exit();
    // The texts are read straight after init, with no update, so init is what fills the table. The
    // panel is reopened to show the new number of legs.
    capPanelSlot(9)->init(200);
    EXPECT_EQ(textOf(p, 36), "W");
    EXPECT_EQ(textOf(p, 38), " ") << "an empty one-leg cell shows a space";
    capPanelSlot(9)->exit();
    hudStyleSet(0);
    capPanelSlot(9)->init(200);
    EXPECT_EQ(p->open, nullptr) << "caption kind 0: no group table";
}

// --- panel 2: the conditions ---

TEST(CaptionConditions, ValuesAreClampedAndFormatted) {
    struct Case {
        float t, pc, speed;
        const char *temperature, *percent, *wind;
    };
    const float nan = std::nanf("");
    // The percentage is cut to a byte before it is limited to 99: 300 becomes 44 and shows as
    // such, while 356 becomes 100 and shows 99. The temperature is rounded, so 999.5 gives "1000",
    // but the wind is cut down, so 0.9 gives "0m". A NaN ends at the lower limit of its value.
    for (const Case& c : {Case{-1200.0f, 7, 1.2f, "-999", "7%", "1m"}, Case{999.5f, 250, 0.9f, "1000", "99%", "0m"},
                          Case{21.4f, 99, 150, "21", "99%", "99m"}, Case{nan, 356, nan, "-999", "99%", "0m"},
                          Case{3.0f, 300, -4, "3", "44%", "0m"}}) {
        CapConditionsTexts out{};
        capConditionsFormat(&out, c.t, c.pc, c.speed);
        EXPECT_STREQ(out.temperatureNumber, c.temperature) << c.t;
        EXPECT_STREQ(out.percent, c.percent) << c.pc;
        EXPECT_STREQ(out.speed, c.wind) << c.speed;
    }
    EXPECT_EQ(capConditionKind(2, 1), 3) << "weather wins over the time of day";
    EXPECT_EQ(capConditionKind(1, 0), 1);
    EXPECT_EQ(capConditionKind(0, 1), 2);
    EXPECT_EQ(capConditionKind(0, 0), 0);
    // Directions 0 to 7 start at minus a quarter turn and go up by an eighth of a turn each.
    // Direction 6 lands on pi, and 7 would be 5/4 pi, so it wraps to -3/4 pi. Numbers outside give
    // 0.
    EXPECT_FLOAT_EQ(capArrowAngle(0), -3.14159265f / 2);
    EXPECT_FLOAT_EQ(capArrowAngle(6), 3.14159265f);
    EXPECT_FLOAT_EQ(capArrowAngle(7), -3 * 3.14159265f / 4);
    EXPECT_FLOAT_EQ(capArrowAngle(8), 0.0f);
    EXPECT_FLOAT_EQ(capArrowAngle(-1), 0.0f);
}

TEST_F(CaptionPanels, ConditionsLineAndArrowFollowTheWind) {
    setConditions(-1200.0f, 55.0f, 4);  // speed byte 4: 1.2
    capPanelSlot(2)->init(200);
    const CapPanel* p = capPanelWork(2);
    EXPECT_EQ(textOf(p, 1), "-999 C") << "the part's own text is the line's format";
    EXPECT_EQ(textOf(p, 2), "1m");
    EXPECT_EQ(textOf(p, 3), "55%");
    ASSERT_NE(p->layouts[1], nullptr);
    EXPECT_EQ(sprLayoutIsVisible(p->layouts[1]), 1) << "1.2 m: the arrow shows";
    capPanelSlot(2)->exit();
    // Byte 3 gives 0.9, which is cut to 0. The text and the arrow thus change together between
    // bytes 3 and 4.
    setConditions(10.0f, 5.0f, 3);  // 0.9
    capPanelSlot(2)->init(200);
    EXPECT_EQ(textOf(p, 2), "0m");
    EXPECT_EQ(sprLayoutIsVisible(p->layouts[1]), 0) << "below 1 m: no arrow";
}

// --- panel 11: the carried-over score ---

TEST(CaptionCarried, DigitsAndTheirPlaces) {
    struct Case {
        int value, which, units;
        uint32_t part;
        int tens;
    };
    // A single digit goes to a centred part, 0x60 or 0x61 by side, and has tens of -1. Two digits
    // use a pair of parts starting at 0x5c or 0x5e. For 123 the units are 3 and the tens, 12, are
    // limited to 9, so it reads 93.
    for (const Case& c : {Case{0, 0, 0, 0x60, -1}, Case{7, 1, 7, 0x61, -1}, Case{12, 0, 2, 0x5c, 1},
                          Case{12, 1, 2, 0x5e, 1}, Case{123, 0, 3, 0x5c, 9}}) {
        const CapCarriedDigits d = capCarriedDigits(c.value, c.which);
        EXPECT_EQ(d.units, c.units) << c.value;
        EXPECT_EQ(d.unitsPart, c.part) << c.value;
        EXPECT_EQ(d.tens, c.tens) << c.value;
    }
}

TEST_F(CaptionPanels, CarriedScoreShowsOnlyTheDigitsInUse) {
    mtCfgInitTwoLeg(1, 1, 123, 0, 0);
    capPanelSlot(11)->init(200);
    const uint8_t* shown = capCarriedShown();
    EXPECT_EQ(shown[2], 1);
    EXPECT_EQ(shown[3], 1) << "side 1 carries 123: \"9\" and \"3\"";
    EXPECT_EQ(shown[4], 1);
    // A score of 0 still shows its units digit; only the tens sprite stays hidden.
    EXPECT_EQ(shown[5], 0) << "side 0 carries none: one centred \"0\"";
    EXPECT_EQ(textOf(capPanelWork(11), 1), "Goals carried over");
}

// --- panel 3: the notice ---

TEST(CaptionNotice, LanguageLinesBySecondLanguage) {
    struct Case {
        uint32_t language, a, b;
    };
    // Languages with lines of their own use two items each, from 0x360016 on: language 2 gives
    // 0x360016 + 4 = 0x36001a and the one after it. From 5 up, the pair 0x360014 and 0x360015
    // stands in. The other two items are the same for all cases.
    for (const Case& c : {Case{0, 0x360016, 0x360017}, Case{2, 0x36001a, 0x36001b}, Case{4, 0x36001e, 0x36001f},
                          Case{5, 0x360014, 0x360015}, Case{6, 0x360014, 0x360015}, Case{7, 0x360014, 0x360015},
                          Case{200, 0x360014, 0x360015}}) {
        uint32_t items[4];
        capNoticeItems(c.language, items);
        EXPECT_EQ(items[0], 0x360011u);
        EXPECT_EQ(items[1], c.a) << "language " << c.language;
        EXPECT_EQ(items[2], 0x360012u);
        EXPECT_EQ(items[3], c.b) << "language " << c.language;
    }
}

TEST_F(CaptionPanels, NoticeShowsTheLinesOfTheLanguage) {
    // The notice follows the voice language, and it reads it when the panel opens, so it is set
    // before init.
    sysSetLanguage(SYS_LANG_VOICE, 2);
    capPanelSlot(3)->init(200);
    EXPECT_EQ(textOf(capPanelWork(3), 1), "Untertitel auf Deutsch.");
    EXPECT_EQ(textOf(capPanelWork(3), 3), "Kommentar auf Deutsch.");
}

// --- panels 5 to 8: the squads ---

void setSquad(int side, int usable) {
    for (int k = 0; k < 32; k++) {
        // Roster place k holds squad entry k, so the indexes the tests expect can be read as
        // places too. All 32 entries are written, which leaves no usable player from an earlier
        // call.
        mtTeamBlock[side].roster[k] = uint8_t(k);
        SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(k));
        r->usable = k < usable ? 1 : 0;
        r->unavailable = 0;
    }
}

TEST_F(CaptionPanels, SquadListTakesTheFirstElevenPlayableOfTwentyThree) {
    mtSideConfig.squadSize = 30;  // treated as 23
    // All 32 entries are usable, so the 23 listed can only come from the limit on the squad size.
    setSquad(0, 32);
    capPanelSlot(5)->init(200);
    // As built, the emblem keeps its own colours under its fixed corner alpha.
    SpriteGroup* g = capPanelSprites(capPanelWork(5));
    ASSERT_NE(g, nullptr);
    const Sprite2D* e = sprGroupGetSprite(g, 0);
    ASSERT_NE(e, nullptr);
    // Checked before the first update, on the emblem as init made it. The alpha 153 is 0.6 of 255.
    for (int c = 0; c < 4; c++)
        EXPECT_EQ(std::vector<int>(e->colours[c], e->colours[c] + 4), (std::vector<int>{255, 255, 255, 153})) << "corner " << c;
    capPanelSlot(5)->update();
    EXPECT_EQ(capSquadView().listed, 23) << "a squad size of 30 counts as 23";
    EXPECT_EQ(capSquadView().lines, 11);
    for (int n = 1; n <= 11; n++) EXPECT_EQ(capSquadView().shown[n], 1) << "name " << n;
    EXPECT_EQ(capSquadView().shown[12], 0) << "a twelfth line never shows";
    capPanelSlot(5)->exit();

    // Starters 2 and 5 cannot play: squad position 12 comes in, its icon by
    // its registered position.
    setSquad(0, 32);
    mtSquadRecord(0, 2)->usable = 0;
    mtSquadRecord(0, 5)->usable = 0;
    // The registered position is read from bit 12 of the first ability word up, so this makes it
    // 3.
    mtSquadRecord(0, 12)->ability[0] = 3u << 12;
    capPanelSlot(5)->init(200);
    capPanelSlot(5)->update();
    // Without 2 and 5, entries 0 to 10 fill only nine lines. Entries 11 and 12 follow as the tenth
    // and eleventh, which are indexes 9 and 10.
    EXPECT_EQ(capSquadView().squadIndexes[9], 11u);
    EXPECT_EQ(capSquadView().squadIndexes[10], 12u);
    EXPECT_EQ(int(capSquadView().iconCells[10]), mnIconToCell(3));
}

TEST_F(CaptionPanels, LineupOfNineShowsTwentySevenPlayerSprites) {
    mtSideConfig.squadSize = 23;
    setSquad(1, 9);
    capPanelSlot(8)->init(200);
    const CapLineupView v = capLineupView();
    EXPECT_EQ(v.count, 9);
    // Nine usable entries, 0 to 8, come out in reverse for side 1.
    EXPECT_EQ(v.list[0], 8u) << "side 1 lists from the last usable slot";
    EXPECT_EQ(v.list[8], 0u);
    int shown = 0;
    for (int n = 1; n < 34; n++) shown += v.shown[n];
    // Each player has three sprites, from 1 on: nine players use 1 to 27, and the last two places,
    // 28 to 33, must stay hidden.
    EXPECT_EQ(shown, 27);
    for (int n = 28; n < 34; n++) EXPECT_EQ(v.shown[n], 0) << "sprite " << n;
}

// The final picture of a flat 4-4-2 (lines of four a quarter of the width
// apart): no two name plates overlap, and each name sits on its own plate.
TEST_F(CaptionPanels, LineupPlatesOfAFlatBackFourStayApart) {
    mtSideConfig.squadSize = 23;
    setSquad(0, 11);
    static const uint8_t kDepth[10] = {10, 10, 10, 10, 24, 24, 24, 24, 38, 38};
    // The narrowest gap within a line of four is 64 - 40 = 24, so the middle pair is where plates
    // would meet first.
    static const uint8_t kWidth[10] = {14, 40, 64, 90, 14, 40, 64, 90, 36, 68};
    uint8_t* slot = tmActiveStrategySlot(0);
    for (int k = 1; k <= 10; k++) {
        slot[TM_SLOT_X + k] = kDepth[k - 1];
        slot[TM_SLOT_Y + k] = kWidth[k - 1];
    }
    capPanelSlot(7)->init(0);
    const CapPanel* p = capPanelWork(7);
    for (int f = 0; f < 500 && p->state < 21; f++) capPanelSlot(7)->update();
    ASSERT_EQ(p->state, 21u);
    SpriteGroup* g = capPanelSprites(p);
    ASSERT_NE(g, nullptr);
    // A sprite's box {left, top, right, bottom} from its corners and its place.
    auto box = [g](int n) {
        float c[16], at[4];
        Sprite2D* sp = sprGroupGetSprite(g, n);
        sprGetCornerPositions(sp, c);
        sprGetPosition(sp, at);
        // Starts inside out, so the first corner sets all four sides. The corners are relative to
        // the sprite's place, so the place is added to each of them.
        std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int k = 0; k < 4; k++) {
            b[0] = std::min(b[0], c[4 * k] + at[0]);
            b[1] = std::min(b[1], c[4 * k + 1] + at[1]);
            b[2] = std::max(b[2], c[4 * k] + at[0]);
            b[3] = std::max(b[3], c[4 * k + 1] + at[1]);
        }
        return b;
    };
    const int count = capLineupView().count;
    ASSERT_EQ(count, 11);
    for (int a = 0; a < count; a++) {
        // Player a has his plate at sprite 1 + 3a and his name at 2 + 3a; for the last player, 10,
        // these are 31 and 32.
        const auto pa = box(1 + 3 * a), na = box(2 + 3 * a);
        // An empty plate would pass the overlap check for nothing, so its width is tested first.
        EXPECT_GT(pa[2] - pa[0], 0.0f);
        EXPECT_GE(na[0], pa[0]) << "name " << a << " on its plate";
        EXPECT_LE(na[2], pa[2]) << "name " << a << " on its plate";
        for (int b = a + 1; b < count; b++) {
            const auto pb = box(1 + 3 * b);
            // Two boxes are apart when one axis separates them; edges that just touch count as
            // apart.
            const bool apart = pa[2] <= pb[0] || pb[2] <= pa[0] || pa[3] <= pb[1] || pb[3] <= pa[1];
            EXPECT_TRUE(apart) << "plates " << a << " and " << b << " overlap: x " << pa[0] << ".." << pa[2] << " and "
                               << pb[0] << ".." << pb[2] << ", y " << pa[1] << ".." << pa[3] << " and " << pb[1] << ".."
                               << pb[3];
        }
    }
}

TEST_F(CaptionPanels, LineupSlideCountsItsOwnFrames) {
    mtSideConfig.squadSize = 23;
    setSquad(0, 11);
    capPanelSlot(7)->init(0);
    const CapPanel* p = capPanelWork(7);
    int f = 0;
    while (p->state < 20 && f < 500) {
        capPanelSlot(7)->update();
        f++;
    }
    // The slide has its own counter, raised once by each update, so it matches the number of calls
    // made here.
    EXPECT_EQ(capLineupView().ticks, uint32_t(f)) << "one tick a frame, whoever else counts";
    EXPECT_EQ(p->state, 20u);
    for (int g = 0; g < 400; g++) ASSERT_EQ(capPanelSlot(7)->update(), 0) << "d 0: the final picture stays";
    EXPECT_EQ(p->state, 21u);
}

}  // namespace

// The loading screen's host: a panel number outside its 13 slots starts
// nothing and leaves the panel it shows running.
namespace {
std::string gHostCalls;
// The table holds plain function pointers that are not told their slot. Making one function for
// each number lets the log say which slot was called.
template <int N> void hostStart(uint32_t) { gHostCalls += "s" + std::to_string(N) + " "; }
template <int N> void hostEnd() { gHostCalls += "e" + std::to_string(N) + " "; }
template <int... N> void watchHost(std::integer_sequence<int, N...>) {
    ((PresenterSlotTable[N].start = hostStart<N>, PresenterSlotTable[N].end = hostEnd<N>), ...);
}
}  // namespace
TEST(CaptionHosts, TheLoadingScreenIgnoresAPanelNumberOutsideItsSlots) {
    // Replaces start and end in the whole table, so a call to any slot would show in the log.
    watchHost(std::make_integer_sequence<int, HUD_PRESENTER_SLOTS>{});
    mnLoadPresenterReset();
    gHostCalls.clear();
    mnLoadPresenterStart(3, 1);
    // The nearest numbers outside on both sides, and two far out. Each is tried as a start and as
    // an end.
    for (int n : {-1, HUD_PRESENTER_SLOTS, 99, -100}) {
        mnLoadPresenterStart(n, 1);
        mnLoadPresenterStart(n, 0);
    }
    EXPECT_EQ(gHostCalls, "s3 ") << "nothing started or ended for the numbers outside";
    // Ends panel 3 only if the host still has it as the one shown. Had a number from outside been
    // stored in its place, "e3" would be missing.
    mnLoadPresenterStart(3, 0);
    EXPECT_EQ(gHostCalls, "s3 e3 ") << "panel 3 was still the one shown";
    mnLoadPresenterReset();
    // Puts the real functions back into the table; tests that run later in the same process would
    // otherwise call the logging ones.
    hudPresenterSlotsReset();
}
