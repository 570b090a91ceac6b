// The menu chrome's value stepper and list input, the option list's pad
// step and the button-guide presets, driven through the pad-command words.
#include "matchui/menus/chrome.h"

#include <gtest/gtest.h>

#include <vector>

#include "matchui/menus/optlist.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "match/core/match.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include <cstring>
#include "ui/easyhelp.h"
#include "matchui/menus/onlinesides.h"
#include "support/fixturefont.h"
#include "ui/msgwindow.h"
#include "ui/widget.h"

namespace {

// One call of the stepper: the direction word, the value before it, the inclusive range min..max,
// and the value expected back.
struct StepCase {
    uint32_t dir;
    uint16_t value, min, max, want;
};

// MDSL_DOWN and MDSL_RIGHT count up, MDSL_UP and MDSL_LEFT count down, and a step past one end
// lands on the other. A word that is none of these four hands the value back as it came.
TEST(MenuChrome, StepValueWrapsBothWaysAndIgnoresOtherWords) {
    // The 7 in 0..5 starts above the maximum and must still land on 0, so the upward step has to
    // test for "at or above max" and not for equality. With min equal to max (2..2) both
    // directions give 2 again.
    const StepCase cases[] = {
        {MDSL_DOWN, 3, 0, 5, 4}, {MDSL_RIGHT, 5, 0, 5, 0}, {MDSL_RIGHT, 7, 0, 5, 0},
        {MDSL_UP, 3, 0, 5, 2},   {MDSL_LEFT, 0, 0, 5, 5},  {MDSL_LEFT, 2, 2, 2, 2},
        {MDSL_RIGHT, 2, 2, 2, 2}, {0, 3, 0, 5, 3},         {MDSL_PRESS_UP, 3, 0, 5, 3},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(mmStepValue(c.dir, c.value, c.min, c.max), c.want) << c.dir << " " << c.value;
}

// Five rows and a cursor kept in the fixture, so a test can chain presses and each press starts
// from the state the last one left.
class ListInput : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        // With this record a row is unlocked, does not wrap and runs from 0 to 3; the tests change
        // just the fields they are about.
        for (OptionItem& r : rows) r = OptionItem{0, 0, 0, 0, 3, 3, 0, 0, 1, 0};
    }
    // Runs one frame of list input with the two words on whichever pad mmMenuPad names, and
    // returns the list's result code. The words are cleared afterwards so that a later direct call
    // to mmListInput does not see them.
    uint32_t press(uint32_t button, uint32_t dir) {
        mdslButton[mmMenuPad] = button;
        mdslDirRepeat[mmMenuPad] = dir;
        // The cursor moves within rows 0 to 4, and both ends are included: the wrap test goes from
        // 4 to 0 and back.
        const uint32_t r = mmListInput(&cursor, 0, 4, rows, 5);
        mdslButton[mmMenuPad] = mdslDirRepeat[mmMenuPad] = 0;
        return r;
    }
    OptionItem rows[5];
    int8_t cursor = 0;
};

// With rows 1 and 2 locked the open rows are 0, 3 and 4. Down from 0 therefore visits 3, 4 and 0,
// and up visits 4, 3 and 0, crossing the locked pair in both directions.
TEST_F(ListInput, CursorSkipsLockedRowsAcrossTheWrap) {
    rows[1].locked = rows[2].locked = 1;
    EXPECT_EQ(press(0, MDSL_DOWN), MM_LIST_DOWN);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(press(0, MDSL_DOWN), MM_LIST_DOWN);
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(press(0, MDSL_DOWN), MM_LIST_DOWN);
    EXPECT_EQ(cursor, 0) << "down from the last row wraps to the first";
    EXPECT_EQ(press(0, MDSL_UP), MM_LIST_UP);
    EXPECT_EQ(cursor, 4) << "up from the first row wraps to the last";
    EXPECT_EQ(press(0, MDSL_UP), MM_LIST_UP);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(press(0, MDSL_UP), MM_LIST_UP);
    EXPECT_EQ(cursor, 0);
}

// The search for an open row has to end even when there is none. The result code still names the
// direction pressed, so a caller cannot take MM_LIST_DOWN as proof that the cursor moved.
TEST_F(ListInput, EveryRowLockedStopsAfterOneTurnWithTheCursorKept) {
    for (OptionItem& r : rows) r.locked = 1;
    cursor = 2;
    EXPECT_EQ(press(0, MDSL_DOWN), MM_LIST_DOWN);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(press(0, MDSL_UP), MM_LIST_UP);
    EXPECT_EQ(cursor, 2);
}

// A row holds a working value, which left and right change at once, and a committedValue, which
// follows only on confirm. The steps below build on one another, from value 0 to 3, back to 0 and
// then to 1.
TEST_F(ListInput, ValuesChangeUncommittedUntilAConfirm) {
    cursor = 1;
    rows[1].value = rows[1].committedValue = 0;
    // The direction code comes back although the value stayed at its minimum, so here too the code
    // reports the press and not a change.
    EXPECT_EQ(press(0, MDSL_LEFT), MM_LIST_LEFT);
    EXPECT_EQ(rows[1].value, 0) << "no wrap: the minimum stays";
    rows[1].wrap = 1;
    EXPECT_EQ(press(0, MDSL_LEFT), MM_LIST_LEFT);
    EXPECT_EQ(rows[1].value, 3) << "wrap: the minimum goes to the maximum";
    EXPECT_EQ(press(0, MDSL_RIGHT), MM_LIST_RIGHT);
    EXPECT_EQ(rows[1].value, 0);
    EXPECT_EQ(press(0, MDSL_RIGHT), MM_LIST_RIGHT);
    EXPECT_EQ(rows[1].value, 1);
    EXPECT_EQ(rows[1].committedValue, 0);
    // Back leaves the working value alone as well: it is still 1 here, which is why the confirm
    // that follows commits 1.
    EXPECT_EQ(press(MDSL_BACK, 0), MM_LIST_BACK);
    EXPECT_EQ(rows[1].committedValue, 0) << "back commits nothing";
    // Both words are set in the same frame. The confirm is handled and the direction dropped, so
    // the cursor is still on row 1 below.
    EXPECT_EQ(press(MDSL_CONFIRM, MDSL_DOWN), MM_LIST_CONFIRM) << "the button word comes first";
    EXPECT_EQ(rows[1].committedValue, 1);
    EXPECT_EQ(cursor, 1);
    // MDSL_PRESS_DOWN is a different word from MDSL_DOWN, and the list does not act on it even
    // when it stands in the repeat slot.
    EXPECT_EQ(press(0, MDSL_PRESS_DOWN), MM_LIST_NONE);
}

// The list must index the pad words by mmMenuPad and not by a fixed pad 0. The same direction is
// put first on the wrong pad and then on the right one.
TEST_F(ListInput, ReadsTheMenuPadsWords) {
    mmMenuPad = 3;
    mdslDirRepeat[0] = MDSL_DOWN;
    EXPECT_EQ(mmListInput(&cursor, 0, 4, rows, 5), MM_LIST_NONE) << "pad 0 does not operate the menu";
    // Pad 0 has to be silent before the second half, otherwise a list that wrongly read pad 0
    // would pass it too.
    mdslDirRepeat[0] = 0;
    EXPECT_EQ(press(0, MDSL_DOWN), MM_LIST_DOWN);
    EXPECT_EQ(cursor, 1);
}

// Drives the option list one frame at a time and records the sounds of that frame, so that a test
// can check the result code, the state and the sound of one press together.
class OptionList : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        s = OptionListState{};
        // Fills records 0 to 13, which are the closing row 0 and rows 1 to 13 of page 0. Each is
        // in use, unlocked and without wrap, with values from 0 to 4. The second page's records
        // stay at their defaults.
        for (int k = 0; k <= OPT_LAST_ROW; k++) s.items[k] = OptionItem{1, 1, 0, 0, 4, 4, 0, 0, 1, 0};
    }
    // One frame of the list with these words on the menu pad; the sounds it
    // asked for are left in sounds.
    uint32_t press(uint32_t button, uint32_t dir) {
        mdslButton[0] = button;
        mdslDirRepeat[0] = dir;
        // The request log is emptied before the step, so what is read after it belongs to this
        // press alone.
        sndInterimReset();
        const uint32_t r = mmOptListPadStep(&s);
        mdslButton[0] = mdslDirRepeat[0] = 0;
        sounds.clear();
        // Only requests of kind SND_REQ_CALL are kept; another kind in the log would not show up
        // in sounds.
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].kind == SND_REQ_CALL) sounds.push_back(sndInterimRequests[i].soundId);
        return r;
    }
    OptionListState s{};
    // Tests compare the whole list, so Sounds{x} means exactly one sound was asked for, and
    // Sounds{} means none.
    std::vector<uint32_t> sounds;
};
using Sounds = std::vector<uint32_t>;
constexpr uint32_t kConfirmSound = 0x84008400, kBackSound = 0x84008401, kCursorSound = 0x8400f802,
                   kValueSound = 0x8400f803, kRefusedSound = 0x8c008005;

// Row 0 is the closing row and part of the ring: up from 1 and down from 13 both reach it. The
// cursor sound depends on the row really changing, while the result code does not.
TEST_F(OptionList, RowsWrapThroughTheClosingRowAndSkipLockedOnes) {
    s.row = 1;
    EXPECT_EQ(press(0, MDSL_UP), OPT_UP);
    EXPECT_EQ(s.row, 0) << "up from row 1";
    EXPECT_EQ(sounds, Sounds{kCursorSound});
    s.row = OPT_LAST_ROW;
    EXPECT_EQ(press(0, MDSL_DOWN), OPT_DOWN);
    EXPECT_EQ(s.row, 0) << "down from row 13";
    s.items[2].locked = 1;
    s.items[3].used = 0;
    s.row = 1;
    EXPECT_EQ(press(0, MDSL_DOWN), OPT_DOWN);
    EXPECT_EQ(s.row, 4) << "a locked and an unused row are passed over";
    EXPECT_EQ(press(0, MDSL_UP), OPT_UP);
    EXPECT_EQ(s.row, 1);
    // The loop starts at 1 and leaves the closing row open, so the search always has one row to
    // stop on.
    for (int k = 1; k <= OPT_LAST_ROW; k++) s.items[k].locked = 1;
    EXPECT_EQ(press(0, MDSL_DOWN), OPT_DOWN);
    EXPECT_EQ(s.row, 0) << "every row locked: the closing row ends the search";
    EXPECT_EQ(press(0, MDSL_DOWN), OPT_DOWN);
    EXPECT_EQ(s.row, 0) << "from the closing row a whole turn comes back to it";
    EXPECT_EQ(sounds, Sounds{}) << "the row did not change";
}

// Left and right sound only when the value changes. A locked row is a different case from a value
// at its limit: it returns OPT_NONE and plays the refusal sound, where the limit returns the
// direction code in silence.
TEST_F(OptionList, LeftAtTheMinimumWithoutWrapKeepsTheValue) {
    s.row = 5;
    s.items[5].value = 0;
    EXPECT_EQ(press(0, MDSL_LEFT), OPT_LEFT);
    EXPECT_EQ(s.items[5].value, 0);
    EXPECT_EQ(sounds, Sounds{}) << "no sound when the value stays";
    EXPECT_EQ(press(0, MDSL_RIGHT), OPT_RIGHT);
    EXPECT_EQ(s.items[5].value, 1);
    EXPECT_EQ(sounds, Sounds{kValueSound});
    EXPECT_EQ(press(0, MDSL_LEFT), OPT_LEFT);
    EXPECT_EQ(s.items[5].value, 0);
    s.items[5].value = 4;
    EXPECT_EQ(press(0, MDSL_RIGHT), OPT_RIGHT);
    EXPECT_EQ(s.items[5].value, 4) << "the maximum without wrap stays";
    EXPECT_EQ(sounds, Sounds{});
    s.items[5].value = 0;
    s.items[5].wrap = 1;
    EXPECT_EQ(press(0, MDSL_LEFT), OPT_LEFT);
    EXPECT_EQ(s.items[5].value, 4);
    EXPECT_EQ(sounds, Sounds{kValueSound});
    EXPECT_EQ(press(0, MDSL_RIGHT), OPT_RIGHT);
    EXPECT_EQ(s.items[5].value, 0);
    // Wrap is still on and the value is 0, so without the lock right would give 1 and left would
    // give 4. Either slip would show in the value check.
    s.items[5].locked = 1;
    for (uint32_t dir : {MDSL_RIGHT, MDSL_LEFT}) {
        EXPECT_EQ(press(0, dir), OPT_NONE) << "a locked row refuses";
        EXPECT_EQ(s.items[5].value, 0);
        EXPECT_EQ(sounds, Sounds{kRefusedSound});
    }
    // The closing row has no value to change.
    s.row = 0;
    // 2 lies in the middle of the range, so a step to the left would have room to change it; the
    // value staying put is due to the row and not to a limit.
    s.items[0].value = 2;
    EXPECT_EQ(press(0, MDSL_LEFT), OPT_LEFT);
    EXPECT_EQ(s.items[0].value, 2);
    EXPECT_EQ(sounds, Sounds{});
}

// Closing from another row takes two presses. From row 6 the first confirm or back only moves to
// row 0 and returns OPT_CONFIRM_ROW or OPT_BACK_ROW; the second, made on row 0, returns the close
// code.
TEST_F(OptionList, OnlyConfirmOrBackOnTheClosingRowCloses) {
    s.row = 6;
    EXPECT_EQ(press(MDSL_CONFIRM, 0), OPT_CONFIRM_ROW);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(sounds, Sounds{kConfirmSound});
    EXPECT_EQ(press(MDSL_CONFIRM, 0), OPT_CLOSE_CONFIRM);
    s.row = 6;
    EXPECT_EQ(press(MDSL_BACK, 0), OPT_BACK_ROW);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(sounds, Sounds{kBackSound});
    EXPECT_EQ(press(MDSL_BACK, 0), OPT_CLOSE_BACK);
    // The result codes as the screens read them.
    EXPECT_EQ(OPT_CLOSE_BACK, 1u);
    // The numbers are pinned on purpose: renumbering the codes would go unnoticed by the
    // comparisons above, which use the names on both sides.
    EXPECT_EQ(OPT_CLOSE_CONFIRM, 2u);
    EXPECT_EQ(OPT_LEFT, 5u);
    EXPECT_EQ(OPT_CONFIRM_ROW, 9u);
    EXPECT_EQ(OPT_BACK_ROW, 10u);
}

// Button 8 turns forward and button 7 back, both wrapping between page 0 and lastPage. lastPage is
// an index, so 0 means a single page and 1 means two.
TEST_F(OptionList, PagesTurnOnlyWithASecondPage) {
    s.row = 3;
    press(MDSL_B8, 0);
    EXPECT_EQ(s.page, 0) << "one page: the page buttons change nothing";
    EXPECT_EQ(mmRedrawBits, 0u);
    s.lastPage = 1;
    // Empties the second page except for one row. Row r of page p reads record 13 * p + r, so the
    // cursor's row 3 would land on the unused record 16, and has to drop to row 1, which is record
    // 14.
    for (int k = OPT_ROWS_PER_PAGE; k < OPT_ITEMS; k++) s.items[k] = OptionItem{};
    s.items[OPT_ROWS_PER_PAGE + 1].used = 1;  // row 1 of page 1
    press(MDSL_B8, 0);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.row, 1) << "the row drops to the nearest one in use";
    // Only bit 0 is tested, so a page turn may set other redraw bits without failing here.
    EXPECT_EQ(mmRedrawBits & 1u, 1u);
    press(MDSL_B8, 0);
    EXPECT_EQ(s.page, 0) << "past the last page back to the first";
    press(MDSL_B7, 0);
    EXPECT_EQ(s.page, 1) << "before the first page to the last";
}

// mmGuidePreset remembers the last preset asked for, and 255 is its value after a reset. Asking
// for 27 twice has to leave it at 27.
TEST(ButtonGuide, APresetAlreadyAppliedIsNotRebuilt) {
    c9Reset();
    EXPECT_EQ(mmGuidePreset, 255);
    mmSetButtonGuide(27);
    EXPECT_EQ(mmGuidePreset, 27);
    mmSetButtonGuide(27);
    EXPECT_EQ(mmGuidePreset, 27);
    mmSetButtonGuide(40);
    EXPECT_EQ(mmGuidePreset, 40) << "a preset past the table has no entries";
    // The argument is a mask that is merged in, not a bit number and not a sum: 4, 4 and 1 give 5,
    // where adding would give 9.
    mmSetRedrawBit(&mmRedrawBits, 4);
    mmSetRedrawBit(&mmRedrawBits, 4);
    mmSetRedrawBit(&mmRedrawBits, 1);
    EXPECT_EQ(mmRedrawBits, 5u);
}

}  // namespace

namespace {

// The two mode words that select the header, and the style number expected for them.
struct HeaderCase {
    uint32_t gameMode, topMode;
    int style;
};

// Neither word decides alone. Game mode 4 gives style 6 in the main menu but 3 in SYS_MODE_7_MENU,
// while the main menu gives 6 for mode 5 but 0 for mode 12.
TEST(MenuChromeHeader, StyleByGameModeTopModeAndConnection) {
    c9Reset();
    const HeaderCase cases[] = {
        {0, SYS_MODE_4_MAIN_MENU, 6}, {0, SYS_MODE_7_MENU, 0}, {7, SYS_MODE_4_MAIN_MENU, 6}, {7, SYS_MODE_8_OFFLINE_MATCH, 0},
        {1, SYS_MODE_7_MENU, 4},      {2, SYS_MODE_4_MAIN_MENU, 6}, {4, SYS_MODE_7_MENU, 3}, {4, SYS_MODE_4_MAIN_MENU, 6},
        {5, SYS_MODE_4_MAIN_MENU, 6}, {5, SYS_MODE_7_MENU, 0},      {12, SYS_MODE_4_MAIN_MENU, 0}, {3, SYS_MODE_7_MENU, 6},
        {14, SYS_MODE_7_MENU, 6},
    };
    for (const HeaderCase& c : cases) {
        mtGameModeWord = c.gameMode;
        sysModeSet(0, c.topMode);
        EXPECT_EQ(mmHeaderStyle(), c.style) << "game mode " << c.gameMode << " top mode " << c.topMode;
    }
    // The words of the last case are still set and would give style 6, so the 5 can only come from
    // the connection.
    netInterimSetActive(1);
    EXPECT_EQ(mmHeaderStyle(), 5) << "a network connection always takes style 5";
    netInterimSetActive(0);
}

// The argument is a three-way command: 1 shows the line, 0 hides it and 2 empties its text. Hiding
// and emptying are separate, so 1 can bring the line up with the text set earlier.
TEST(MenuChromeHelpLine, OffOnClearOrText) {
    c9Reset();
    mnEasyHelpSetString("a help text");
    mmSetHelpLine(1);
    EXPECT_EQ(mnEasyHelpIsOn(), 1);
    EXPECT_STREQ(mnEasyHelp.text, "a help text") << "switching on keeps the text";
    mmSetHelpLine(0);
    EXPECT_EQ(mnEasyHelpIsOn(), 0);
    mmSetHelpLine(2);
    EXPECT_STREQ(mnEasyHelp.text, "");
}

// Registers the two layout files from which the backdrop kinds under test are built. Without them
// the layout kinds would have no definition to use.
class Backdrops : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        // The plain backdrop under its own id, and the language-0 one under the id the kinds 1..4 find.
        std::vector<UiLayout> backdrops;
        for (const UiLayout& l : uiLayouts())
            if (l.fileId == 0x102D9) backdrops.push_back(l);
        for (const UiLayoutPack& pk : uiLayoutPacks())
            if (pk.fileId == 0x102CC) backdrops.push_back(pk.members[0]);
        // Both files must have been found. A fatal failure in SetUp makes the framework skip the
        // test body, so no test runs on half the data.
        ASSERT_EQ(backdrops.size(), 2u);
        for (const UiLayout& l : backdrops) {
            const PackBytes b = uiLayoutFile(l);
            // The bytes are copied into allocated memory because b is destroyed at the end of each
            // turn of the loop, while the registered layout is used later by the tests.
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            // The pack member is not registered under its own file id but under the id that
            // mmBackdropLayoutFor gives for language 0, the one the lookup asks for.
            ASSERT_NE(sprLayoutDefRegister(l.fileId == 0x102D9 ? l.fileId : mmBackdropLayoutFor(0), p, uint32_t(b.size())),
                      nullptr);
        }
    }
    void TearDown() override { sprLayoutReset(); }
};

// Each kind has its own slot in mmBackdropSlots, and plays the sequence with the same number as
// the slot: kind 2 uses slot 5 and sequence 5. Kind 7 differs in its play state, 0 instead of 2.
TEST_F(Backdrops, KindsBuildTheirSlotWithTheirSequenceAndFreeIt) {
    struct Case {
        int32_t kind;
        int slot, sequence, playState;
    };
    const Case cases[] = {{MM_BACKDROP_1_MAIN, 0, 0, 2}, {MM_BACKDROP_2_SEQ5, 5, 5, 2}, {MM_BACKDROP_3_PICTURE, 7, 7, 2},
                          {MM_BACKDROP_4_SEQ6, 6, 6, 2}, {MM_BACKDROP_7_PLAIN, 1, 1, 0}};
    for (const Case& c : cases) {
        Layout2D* l = static_cast<Layout2D*>(mmSetBackdrop(c.kind));
        ASSERT_NE(l, nullptr) << c.kind;
        EXPECT_EQ(mmBackdropSlots[c.slot], l) << c.kind;
        EXPECT_EQ(l->sequence, sprLayoutDefGetSequence(l->def, c.sequence)) << c.kind;
        EXPECT_EQ(sprLayoutGetStep(l), 0) << c.kind;
        EXPECT_EQ(sprLayoutGetPlayState(l), c.playState) << c.kind;
        EXPECT_EQ(sprLayoutIsVisible(l), 1) << c.kind;
        EXPECT_EQ(mmBackdropKind, c.kind);
        // The cases run without freeing in between, so a count of 1 shows that mmSetBackdrop
        // released the old layout itself.
        EXPECT_EQ(sprLayoutLiveCount(), 1) << "the previous backdrop went first";
    }
    mmBackdropFree();
    EXPECT_EQ(sprLayoutLiveCount(), 0);
    // Slot 1 belongs to kind 7, the last one built by the loop. Freeing must null the slot too, or
    // it would point at a destroyed layout.
    EXPECT_EQ(mmBackdropSlots[1], nullptr);
    EXPECT_EQ(mmSetBackdrop(0), nullptr) << "no kind 0";
    EXPECT_EQ(mmSetBackdrop(8), nullptr);
}

// This kind returns a sprite group and not a layout, so the caller must cast by kind. The group is
// held in mmBackdropGroup.
TEST_F(Backdrops, TheFadeKindIsTwoSpritesDarkeningDownwards) {
    auto* g = static_cast<SpriteGroup*>(mmSetBackdrop(MM_BACKDROP_6_FADE));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(mmBackdropGroup, g);
    EXPECT_EQ(sprGroupCount(g), 2);
    EXPECT_EQ(sprGroupGetZ(g), 15000.0f);
    EXPECT_EQ(mmBackdropCoverPicture(), 20159u);
    // Kind 5 builds nothing, so the null group afterwards shows the release on its own.
    mmSetBackdrop(MM_BACKDROP_5_EMPTY);
    EXPECT_EQ(mmBackdropGroup, nullptr) << "replaced: the group is destroyed";
}

TEST(MenuChromeBackdrop, CoverPicturesByKindAndReleaseOfAnEmptyKind) {
    c9Reset();
    EXPECT_EQ(mmBackdropKind, MM_BACKDROP_1_MAIN) << "starts at kind 1 with nothing built";
    // Indexed by kind. 0 means no cover picture, which holds for kinds 0, 5 and 7.
    const uint32_t covers[8] = {0, 20239, 20240, 20241, 20039, 0, 20159, 0};
    for (int32_t kind = 0; kind <= MM_BACKDROP_7_PLAIN; kind++) {
        // The kind is written directly, with nothing built, because the cover lookup depends on
        // the kind alone.
        mmBackdropKind = kind;
        EXPECT_EQ(mmBackdropCoverPicture(), covers[kind]) << kind;
    }
    mmBackdropKind = 9;
    EXPECT_EQ(mmBackdropCoverPicture(), 0u);
    // The current kind is still the out-of-range 9 with no backdrop behind it, so the release that
    // comes first has to cope with both.
    EXPECT_EQ(mmSetBackdrop(MM_BACKDROP_5_EMPTY), nullptr) << "kind 5 builds nothing";
    EXPECT_EQ(mmBackdropKind, MM_BACKDROP_5_EMPTY);
    mmBackdropFree();
    EXPECT_EQ(mmBackdropKind, MM_BACKDROP_NONE);
    // Indexed by language. The ids do not simply count up: languages 4 and 5 take 0x10102d1 and
    // 0x10102d0 in that order, and 6 and 7 share the id of language 0.
    const uint32_t layouts[8] = {0x10102cc, 0x10102cd, 0x10102ce, 0x10102cf, 0x10102d1, 0x10102d0, 0x10102cc, 0x10102cc};
    for (uint32_t lang = 0; lang < 8; lang++) EXPECT_EQ(mmBackdropLayoutFor(lang), layouts[lang]) << lang;
}

}  // namespace

namespace {

class OptionListDraw : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        s = OptionListState{};
        // Fills the records of both pages, since the drawing tests also look at page 1.
        for (int k = 0; k < OPT_ITEMS; k++) s.items[k] = OptionItem{1, 1, 0, 0, 4, 4, 0, 0, 1, 0};
    }
    OptionListState s{};
};

TEST_F(OptionListDraw, RowColoursLockedSelectedNormalAndUnusedRowsUntouched) {
    s.row = 3;
    s.items[5].locked = 1;
    s.items[7].used = 0;
    s.items[3].locked = 1;  // the cursor never rests on a locked row; if it did, disabled wins
    // Indexed by row, where 0 means the row's colour is left alone. That is so for the closing row
    // and the unused row 7. Rows 3 and 5 are locked and give 4, the others give 2.
    const int want[14] = {0, 2, 2, 4, 2, 4, 2, 0, 2, 2, 2, 2, 2, 2};
    for (int row = 0; row <= OPT_LAST_ROW; row++) EXPECT_EQ(mmOptListRowColour(&s, row), want[row]) << row;
    s.items[3].locked = 0;
    EXPECT_EQ(mmOptListRowColour(&s, 3), MM_COLOUR_SELECTED);
    s.page = 1;  // rows of the second page read records 13..26
    s.items[13 + 2].locked = 1;
    EXPECT_EQ(mmOptListRowColour(&s, 2), MM_COLOUR_DISABLED);
    EXPECT_EQ(mmOptListRowColour(&s, 14), 0) << "past the last row";
}

// One option row with the cursor position, and the mask of arrows that should be visible.
struct ArrowCase {
    uint16_t value, min, max;
    uint8_t wrap, locked;
    int8_t row;
    uint32_t shown;
};

// Without wrap the left arrow goes at the minimum and the right one at the maximum. With wrap both
// stay, as a step is possible at either end. A lock or the closing row hides both whatever the
// value is.
TEST_F(OptionListDraw, ArrowsHideAtTheEndsWithoutWrapOnLockedRowsAndOnTheClosingRow) {
    const ArrowCase cases[] = {
        {2, 0, 4, 0, 0, 1, OPT_ARROW_LEFT | OPT_ARROW_RIGHT},
        {0, 0, 4, 0, 0, 1, OPT_ARROW_RIGHT},
        {4, 0, 4, 0, 0, 1, OPT_ARROW_LEFT},
        {3, 3, 3, 0, 0, 1, OPT_ARROW_RIGHT},  // one value only: just the left one goes
        {0, 0, 4, 1, 0, 1, OPT_ARROW_LEFT | OPT_ARROW_RIGHT},
        {4, 0, 4, 1, 0, 1, OPT_ARROW_LEFT | OPT_ARROW_RIGHT},
        {2, 0, 4, 1, 1, 1, 0},
        {2, 0, 4, 1, 0, 0, 0},
    };
    for (const ArrowCase& c : cases) {
        // Called by hand so that each case starts from fresh records; the framework itself runs it
        // only once per test.
        SetUp();
        s.row = c.row;
        OptionItem& it = s.items[1];
        it.value = c.value;
        it.min = c.min;
        it.max = c.max;
        it.wrap = c.wrap;
        it.locked = c.locked;
        EXPECT_EQ(mmOptListArrowsShown(&s), c.shown) << c.value << " in " << c.min << ".." << c.max << " wrap " << int(c.wrap)
                                                    << " locked " << int(c.locked) << " row " << int(c.row);
    }
    // Record 1 still holds the last case: value 2 of 0..4, wrap on, unlocked. On row 1 that would
    // show both arrows, so only the cleared used flag can hide them.
    s.row = 1;
    s.items[1].used = 0;
    EXPECT_EQ(mmOptListArrowsShown(&s), 0u) << "an unused row";
}

// The limits belong to the lower class: 205 still fits and 225 is still only shrunk.
TEST_F(OptionListDraw, ValueBoxesByWidthAndTheRightArrowsLimit) {
    struct Case {
        float width;
        int fit;
    };
    for (const Case& c : {Case{0, OPT_VALUE_FITS}, Case{205, OPT_VALUE_FITS}, Case{205.5f, OPT_VALUE_SHRUNK},
                          Case{225, OPT_VALUE_SHRUNK}, Case{226, OPT_VALUE_POPUP}})
        EXPECT_EQ(mmOptListValueFit(c.width), c.fit) << c.width;
    // Up to 205 the arrow stands at the position passed in, negative ones included. Beyond that it
    // jumps to the fixed 217 and no longer follows the text.
    EXPECT_EQ(mmOptListRightArrowX(205.0f), 205.0f);
    EXPECT_EQ(mmOptListRightArrowX(205.5f), 217.0f);
    EXPECT_EQ(mmOptListRightArrowX(-30.0f), -30.0f);
}

// Label part n of page p reads record 13 * p + n + 1, because the closing row has no label. Part
// 12 of page 1 therefore reads 13 + 12 + 1 = 26, and part 13 is out of range.
TEST_F(OptionListDraw, LabelsOfUsedRecordsAndThePageCounter) {
    s.items[4].used = 0;  // row 4 of page 0 is label part 3
    for (int part = 0; part < OPT_ROWS_PER_PAGE; part++) EXPECT_EQ(mmOptListLabelShown(&s, part), part == 3 ? 0 : 1) << part;
    EXPECT_EQ(mmOptListLabelShown(&s, 13), 0);
    s.page = 1;
    s.items[26].used = 0;
    EXPECT_EQ(mmOptListLabelShown(&s, 12), 0) << "page 1's last label reads record 26";
    EXPECT_EQ(mmOptListLabelShown(&s, 11), 1);
    s.lastPage = 1;
    char text[16];
    // Both numbers are stored from 0 and shown from 1, so page 1 with lastPage 1 reads "2/2".
    mmOptListPageCounter(&s, text, sizeof text);
    EXPECT_STREQ(text, "2/2");
    s.page = 0;
    s.lastPage = 0;
    mmOptListPageCounter(&s, text, sizeof text);
    EXPECT_STREQ(text, "1/1");
}

}  // namespace

namespace {

// The side screens' guide, help and help request, with the scrolling help
// able to open (the large font in place).
class SideScreenChrome : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        taskRunUpdateList();
        for (PadSideRecord& r : mmPadSides) r = PadSideRecord{};
        for (uint32_t& b : mdslButton) b = 0;
    }
    // The tests also call this between their cases, so it has to work with the help already
    // closed, when the loop simply does nothing.
    void TearDown() override {
        // Closing is retried with a draw pass in between. The limit of four turns keeps a window
        // that never closes from hanging the run.
        for (int i = 0; i < 4 && mnHelpIsOpen(); i++) {
            mnHelpCloseNow();
            taskRunDrawList();
        }
        netInterimSetActive(0);
    }
    void openHelp() {
        mmSideScreenHelp(0);
        // A fatal assertion leaves only this helper. The calling test records the failure but goes
        // on.
        ASSERT_EQ(mnHelpIsOpen(), 1);
    }
};

TEST_F(SideScreenChrome, GuideByHelpTopModeAndALevelZeroPadOnASide) {
    // The guide presets: 4 the side screens', 5 with the team set-up offered, 15 over the help window.
    struct Case { const char* what; bool help; uint32_t topMode; uint8_t level; int8_t side; int32_t want; };
    const Case kCases[] = {
        {"a level-0 pad on the first side", false, SYS_MODE_7_MENU, 0, -1, 5},
        {"a level-0 pad on the second side", false, SYS_MODE_8_OFFLINE_MATCH, 0, 1, 5},
        {"the main menu never offers team set-up", false, SYS_MODE_4_MAIN_MENU, 0, -1, 4},
        {"a level-0 pad in the middle", false, SYS_MODE_7_MENU, 0, 0, 4},
        {"a level-0 side owner without a player", false, SYS_MODE_7_MENU, 0, 3, 4},
        {"a pad of level 1 on a side", false, SYS_MODE_7_MENU, 1, -1, 4},
        {"the help open", true, SYS_MODE_7_MENU, 0, -1, 15},
        {"the help open in the main menu", true, SYS_MODE_4_MAIN_MENU, 1, 0, 15},
    };
    // An open help window decides first, ahead of the top mode and the pads. After it, preset 5
    // needs a level-0 pad at side -1 or 1 outside the main menu, and what remains gets 4.
    for (const Case& c : kCases) {
        // Puts the pads at level 5 in the middle, so that pad 4 alone decides the case.
        for (PadSideRecord& r : mmPadSides) r.level = 5, r.side = 0;
        mmPadSides[4].level = c.level;
        mmPadSides[4].side = c.side;
        if (c.help) openHelp();
        sysModeSet(0, c.topMode);
        // Clears the preset left by the previous case. Several neighbours expect the same number,
        // and a call that did nothing would otherwise pass.
        mmGuidePreset = 255;
        mmSideScreenGuide();
        EXPECT_EQ(mmGuidePreset, c.want) << c.what;
        EXPECT_EQ(mmAnyKindZeroOnSide(), 0) << c.what << ": the flag is cleared after";
        TearDown();
    }
}

// The help lists the pages from the one asked for to the end: offline page 2 gives the last two of
// four. Pages 3 and 8 both give only the last page, while 9 and -1 start again from the first.
// Online there is a separate list of two pages.
TEST_F(SideScreenChrome, HelpPagesOfflineAndOnlineFromThePageAsked) {
    struct Case { bool online; int page; std::vector<uint32_t> want; };
    const Case kCases[] = {
        {false, 0, {0xc90009, 0xc9000d, 0xc9000b, 0xc9000c}},
        {false, 2, {0xc9000b, 0xc9000c}},
        {false, 3, {0xc9000c}},
        {false, 8, {0xc9000c}},
        {false, 9, {0xc90009, 0xc9000d, 0xc9000b, 0xc9000c}},
        {false, -1, {0xc90009, 0xc9000d, 0xc9000b, 0xc9000c}},
        {true, 0, {0xc90010, 0xc9000b}},
        {true, 1, {0xc9000b}},
    };
    for (const Case& c : kCases) {
        netInterimSetActive(c.online ? 1 : 0);
        mmSideScreenHelp(c.page);
        EXPECT_EQ(mnHelpIsOpen(), 1) << "page " << c.page;
        const MnMsgLines* l = mmSideScreenHelpLines();
        // Must be fatal, as the loop below indexes entries by the expected count.
        ASSERT_EQ(l->count, int32_t(c.want.size())) << "online " << c.online << " page " << c.page;
        for (size_t i = 0; i < c.want.size(); i++) {
            EXPECT_EQ(l->entries[i]->kind, 2u) << "a page by its text id";
            EXPECT_EQ(l->entries[i]->textId, c.want[i]) << "online " << c.online << " page " << c.page << " line " << i;
        }
        TearDown();
    }
}

// The word is compared whole, not tested for a bit: MDSL_B11 together with MDSL_B11_HELD is no
// request. Any of the pads may ask, from 0 to 7, not just the one operating the menu.
TEST_F(SideScreenChrome, HelpIsRequestedByButtonElevenOutsideTheMainMenuWithTheHelpClosed) {
    struct Case { const char* what; uint32_t topMode; int pad; uint32_t word; bool help; int want; };
    const Case kCases[] = {
        {"pad 0 presses button 11", SYS_MODE_7_MENU, 0, MDSL_B11, false, 1},
        {"the last pad presses it", SYS_MODE_8_OFFLINE_MATCH, 7, MDSL_B11, false, 1},
        {"in the main menu", SYS_MODE_4_MAIN_MENU, 0, MDSL_B11, false, 0},
        {"another button", SYS_MODE_7_MENU, 3, MDSL_B12, false, 0},
        {"button 11 with another word of the frame", SYS_MODE_7_MENU, 3, MDSL_B11 | MDSL_B11_HELD, false, 0},
        {"the help already open", SYS_MODE_7_MENU, 0, MDSL_B11, true, 0},
    };
    for (const Case& c : kCases) {
        // TearDown does not touch the pad words, so a press from the previous case would still
        // count here.
        for (uint32_t& b : mdslButton) b = 0;
        if (c.help) openHelp();
        sysModeSet(0, c.topMode);
        mdslButton[c.pad] = c.word;
        EXPECT_EQ(mmHelpRequested(), c.want) << c.what;
        TearDown();
    }
}

// The bar hangs under a panel, which hangs under a root. Only the panel carries the depth passed
// in, 3000, while the root stays at 0.
TEST(MenuScrollBar, TrackAndThumbUnderAPanelAtTheDepthAndFreedWithItsRoot) {
    c9Reset();
    memInit();
    mnCoreInit();
    // Taken before anything is created, so that the check after the free compares with this start
    // and not with an assumed zero.
    const int live = sprWidgetLiveCount();
    mmScrollBarCreate(120.0f, -40.0f, 3000.0f, 8.0f, 180.0f, 8.0f, 30.0f);
    Widget2D* bar = mmScrollBarFrame();
    ASSERT_NE(bar, nullptr);
    Widget2D* panel = bar->parent;
    ASSERT_NE(panel, nullptr);
    Widget2D* root = panel->parent;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(root->visible, 1);
    EXPECT_FLOAT_EQ(root->z, 0.0f);
    EXPECT_FLOAT_EQ(root->rect[0], 0.0f);
    EXPECT_FLOAT_EQ(root->rect[1], 0.0f);
    EXPECT_FLOAT_EQ(root->rect[2], 200.0f);
    EXPECT_FLOAT_EQ(root->rect[3], 200.0f);
    EXPECT_EQ(panel->visible, 1);
    EXPECT_FLOAT_EQ(panel->z, 3000.0f);
    EXPECT_EQ(bar->visible, 1);
    const float rect[4] = {120.0f, -40.0f, 8.0f, 180.0f};
    for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(bar->rect[k], rect[k]) << k;
    EXPECT_FLOAT_EQ(bar->parts[0].height, 180.0f) << "the track";
    EXPECT_FLOAT_EQ(bar->parts[1].height, 30.0f) << "the thumb";
    for (int p = 0; p < 2; p++)
        for (int k = 0; k < 4; k++) EXPECT_EQ(bar->parts[p].colour[k], 255) << "opaque white, part " << p;
    // Positions are fractions of the track and are clamped to 0..1, so 1.5 is kept as 1 and -0.5
    // as 0.
    const struct { float asked, kept; } kPositions[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& p : kPositions) {
        mmScrollBarSetPos(p.asked);
        EXPECT_FLOAT_EQ(bar->fraction, p.kept) << p.asked;
    }
    // Frees the whole chain, so bar, panel and root must not be read after this. The accessor
    // returns null from here on.
    mmScrollBarFree();
    EXPECT_EQ(mmScrollBarFrame(), nullptr);
    EXPECT_EQ(sprWidgetLiveCount(), live) << "the frame, the panel and the root went";
    mmScrollBarSetPos(0.5f);  // nothing to move: no fault
    mmScrollBarFree();
}

}  // namespace
