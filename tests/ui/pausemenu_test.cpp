// The in-match pause menu over the generated pause layout: its item lists
// by kind and variant, the cursor over enabled items, the online count-down
// before the return item, the labels past the item count, and the close
// that hands the match back (pause byte 2, no pause pad).
#include "ui/pausemenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/control/padcontrol.h"
#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Only the text ids are copied, so comparing two results checks which items there are and their
// order, not their actions.
std::vector<TextId> idsOf(int kind, int variant) {
    const MnPauseList l = mnPauseItemList(kind, variant);
    std::vector<TextId> v;
    for (int i = 0; i < l.count; i++) v.push_back(l.items[i].text);
    return v;
}

// Gives every test the pause layout with no menu open, and checks afterwards that the layouts a
// menu took were released.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        // TearDown closes a menu whenever this pointer is set, so it has to start null.
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        sndInterimReset();
        // Counted last, so layouts that set-up itself leaves live belong to the baseline.
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        // A close with -1 takes effect without further frames: the layout count is compared right
        // after it.
        if (mnPauseWork) mnPauseClose(-1);
        // Cleared after the close, so a menu opened online is also torn down online.
        netInterimSetActive(0);
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the menu let its layouts go";
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    // Sends the event for pad 0 and runs one update pass, so each press also moves fades and
    // count-downs on by a frame.
    static void press(int button, int kind = PADEV_PRESS) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    int layoutsBefore = 0;
};

TEST(PauseMenuLists, VariantsAndDerivedKindsFollowTheirBaseLists) {
    // Variant 1 adds the extras item before a fixed item; kind 8 is kind 5
    // with another last item; 6, 7, 9, 10 and 11 have one list for both variants.
    struct Derived {
        int kind;
        // The item that 0xc0014 goes directly in front of in variant 1.
        TextId before;
    } const kExtras[] = {{0, 0xc0053}, {1, 0xc0053}, {2, 0xc0053}, {3, 0xc000f}, {4, 0xc0018}, {5, 0xc0053}};
    for (const Derived& d : kExtras) {
        std::vector<TextId> want = idsOf(d.kind, 0);
        // Kind 3 has 5 items and ends in 0xc000f, so variant 1 must have 6, with 0xc0014 fifth.
        // Were the id missing, find would return the end and 0xc0014 would be expected last.
        want.insert(std::find(want.begin(), want.end(), d.before), 0xc0014);
        EXPECT_EQ(idsOf(d.kind, 1), want) << "kind " << d.kind;
    }
    std::vector<TextId> k8 = idsOf(5, 0);
    k8.back() = 0xd0012;
    EXPECT_EQ(idsOf(8, 0), k8);
    k8 = idsOf(5, 1);
    // The replaced last item depends on the variant too: 0xd0012 in variant 0, 0xd0013 in variant
    // 1.
    k8.back() = 0xd0013;
    EXPECT_EQ(idsOf(8, 1), k8);
    for (int kind : {6, 7, 9, 10, 11}) EXPECT_EQ(idsOf(kind, 0), idsOf(kind, 1)) << "kind " << kind;
    // Spot words: the counts and the ends of each base list.
    struct Words {
        int kind;
        size_t count;
        // Kind 8 has no row because it was compared with kind 5 above.
        TextId first, last;
    } const kWords[] = {{0, 12, 0xc000d, 0xc000f}, {1, 13, 0xc000d, 0xc0018}, {2, 12, 0xc000d, 0xc0018},
                        {3, 5, 0xc000d, 0xc000f},  {4, 5, 0xc000d, 0xc0018},  {5, 16, 0xd0004, 0xc0018},
                        {6, 10, 0xd0004, 0xc0018}, {7, 9, 0xd0004, 0xc0018},  {9, 9, 0xd0004, 0xd0054},
                        {10, 10, 0xd0004, 0xc0018}, {11, 10, 0xc000d, 0xc0053}};
    for (const Words& w : kWords) {
        const std::vector<TextId> v = idsOf(w.kind, 0);
        // Stops on a wrong size, since front and back are undefined on an empty vector.
        ASSERT_EQ(v.size(), w.count) << "kind " << w.kind;
        EXPECT_EQ(v.front(), w.first) << "kind " << w.kind;
        EXPECT_EQ(v.back(), w.last) << "kind " << w.kind;
    }
    EXPECT_EQ(idsOf(1, 0)[2], 0xc0007u) << "the substitutions item of kind 1";
    EXPECT_EQ(idsOf(7, 0)[2], 0xc0021u) << "kind 7 has no controller item";
    EXPECT_EQ(mnPauseItemList(11, 0).items[0].action, mnPauseCloseAction) << "the return item resumes";
}

TEST_F(PauseMenu, TheCursorSkipsDisabledItemsWithWrapAround) {
    ASSERT_EQ(mnPauseOpen(), 1);
    PauseMenuWork* w = mnPauseWork;
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->count, 12);
    w->cursor = 1;
    // Two disabled neighbours make a single move pass over both: 1 to 4 going down, 4 to 1 going
    // up.
    w->disabled[2] = w->disabled[3] = 1;
    EXPECT_EQ(mnPauseMoveDown(0, 1, 1, 0), PADEV_PASS) << "the event goes on";
    EXPECT_EQ(w->cursor, 4);
    EXPECT_EQ(mnPauseMoveUp(0, 0, 1, 0), PADEV_PASS);
    EXPECT_EQ(w->cursor, 1);
    w->cursor = 0;
    mnPauseMoveUp(0, 0, 1, 0);
    EXPECT_EQ(w->cursor, 11) << "up from the first wraps to the last";
    // The colours are read with no frame in between, so the move itself must recolour the labels,
    // including row 2, which the cursor never landed on.
    EXPECT_EQ(w->labels[11].colour, 20) << "the cursor item is white";
    EXPECT_EQ(w->labels[2].colour, 22) << "a disabled item is grey";
    EXPECT_EQ(w->labels[0].colour, 21);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8400f802u);
    // The pad's down button drives the same handler.
    w->cursor = 1;
    press(1, PADEV_REPEAT);
    EXPECT_EQ(w->cursor, 4);
}

TEST_F(PauseMenu, LabelsBeyondTheCountAreHidden) {
    ASSERT_EQ(mnPauseOpen(), 1);
    PauseMenuWork* w = mnPauseWork;
    // Runs over the whole label array, not just the open list: unused rows still need a text part,
    // only a hidden one.
    for (int i = 0; i < MN_PAUSE_ITEMS_MOST; i++) {
        Text2D* t = sprLayoutPartText(w->labels[i].part);
        ASSERT_NE(t, nullptr) << "label " << i;
        EXPECT_EQ(sprTextIsVisible(t), i < w->count ? 1 : 0) << "label " << i;
    }
    // A list of 12 gives step 7. The shortest lists have 5 items, which gives step 0, so the step
    // never goes negative.
    EXPECT_EQ(sprLayoutGetStep(mnPageLayout(&w->page, 5)), w->count - 5) << "the band's step by item count";
    // The lookup gives the item's index in the open list, or -1 when it is absent, so it can serve
    // as an index only for an item known to be listed.
    EXPECT_EQ(w->disabled[mnPauseFindItem(0xc001d)], 1) << "no replay recorded: no formation data";
    EXPECT_EQ(mnPauseFindItem(0x12345), -1);
}

TEST_F(PauseMenu, OnlineTheCursorStartsBelowTheGreyReturnItemUntilTheCountDownEnds) {
    // Must come before the open, which picks the kind and the starting cursor.
    netInterimSetActive(1);
    ASSERT_EQ(mnPauseOpen(), 1);
    PauseMenuWork* w = mnPauseWork;
    ASSERT_EQ(w->kind, MN_PAUSE_KIND_ONLINE);
    ASSERT_EQ(w->ids[0], 0xc000du);
    EXPECT_EQ(w->cursor, 1);
    EXPECT_EQ(w->disabled[0], 1);
    EXPECT_EQ(w->labels[0].colour, 22);
    EXPECT_EQ(mnPauseIsReady(), 0);
    // The count-down may end anywhere within the last three frames; what is fixed is that it is
    // still running before them and over after them.
    frames(mpPauseCountDown() - 3);
    EXPECT_EQ(mnPauseIsReady(), 0);
    frames(3);
    EXPECT_EQ(mnPauseIsReady(), 1);
    EXPECT_EQ(w->disabled[0], 0);
    // Enabled but not white, because the cursor stayed on item 1.
    EXPECT_EQ(w->labels[0].colour, 21);
}

TEST_F(PauseMenu, ClosingHandsTheMatchBack) {
    ASSERT_EQ(mnPauseOpen(), 1);
    frames(6);
    EXPECT_EQ(mnPauseWork->fade.direction, MN_PAGE_FADE_IDLE) << "faded in";
    press(14);  // Start closes the menu
    // The press has already run one frame, so the work must outlive it; the pause state stays 1
    // until the fade is done.
    ASSERT_NE(mnPauseWork, nullptr) << "it fades out first";
    EXPECT_EQ(mnPauseWork->fade.direction, MN_PAGE_FADE_OUT);
    EXPECT_EQ(PauseFlags.state, 1);
    frames(8);
    EXPECT_EQ(mnPauseWork, nullptr);
    EXPECT_EQ(PauseFlags.state, 2) << "the pause byte becomes 2";
    EXPECT_EQ(PauseFlags.pad, 0xFF) << "no pause pad";
    bool tore = false;
    // Searches all the requests, as the tear-down's need not be the last one.
    for (int i = 0; i < sndInterimRequestCount; i++) tore |= sndInterimRequests[i].soundId == 0x82000001u;
    EXPECT_TRUE(tore) << "offline the tear-down sends 0x82000001";
}

TEST_F(PauseMenu, LabelsSitOnTheirPartsAndTheFrameStepFollowsTheKind) {
    ASSERT_EQ(mnPauseOpen(), 1);
    PauseMenuWork* w = mnPauseWork;
    // Parts 0 and 1 hold the heading and the paused-by label, so row i sits on part 2 + i, row 11
    // on part 13.
    for (int i = 0; i < MN_PAUSE_ITEMS_MOST; i++) EXPECT_EQ(w->labels[i].part->id, uint32_t(2 + i)) << "label " << i;
    EXPECT_EQ(w->labels[MN_PAUSE_LABEL_HEADING].part->id, 0u);
    EXPECT_EQ(w->labels[MN_PAUSE_LABEL_PAUSED_BY].part->id, 1u);
    EXPECT_EQ(w->labels[MN_PAUSE_LABEL_ONLINE].part->id, 20u);
    EXPECT_EQ(w->labels[MN_PAUSE_LABEL_ONLINE + 1].part->id, 21u);
    EXPECT_EQ(w->frameStep, 0) << "offline kinds below 5";
    EXPECT_EQ(sprLayoutGetStep(mnPageLayout(&w->page, 1)), 0);
    frames(8);
    // Integer arithmetic: 7650 / 100 gives 76. The eight frames before it let the fade-in finish.
    EXPECT_EQ(sprGetAlpha(w->backSprite), 255 * 30 / 100) << "the darkening follows the page at 30 %";
    // From here w is stale, so the checks after reopening go through mnPauseWork. The frame step
    // is chosen at opening, hence the second open.
    mnPauseClose(-1);
    netInterimSetActive(1);
    ASSERT_EQ(mnPauseOpen(), 1);
    EXPECT_EQ(mnPauseWork->frameStep, 1) << "the online kind";
    EXPECT_EQ(sprLayoutGetStep(mnPageLayout(&mnPauseWork->page, 1)), 1);
}

TEST_F(PauseMenu, CancelStillClosesAfterTheCursorMoved) {
    ASSERT_EQ(mnPauseOpen(), 1);
    frames(2);
    // Two moves, so the decide handler is registered anew twice before cancel is tried.
    press(1, PADEV_REPEAT);
    press(1, PADEV_REPEAT);
    press(6);
    frames(8);
    EXPECT_EQ(mnPauseWork, nullptr) << "moving re-registers only the decide handler";
    EXPECT_EQ(PauseFlags.state, 2);
}

TEST_F(PauseMenu, DecideOnTheReturnItemClosesAsWell) {
    ASSERT_EQ(mnPauseOpen(), 1);
    frames(2);
    // The cursor has not moved since opening, so decide acts on item 0, the return item, which is
    // enabled offline from the start.
    press(5);
    frames(8);
    EXPECT_EQ(mnPauseWork, nullptr);
    EXPECT_EQ(PauseFlags.state, 2);
}

}  // namespace
