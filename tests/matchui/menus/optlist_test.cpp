// The option list's drawing over a real layout: the arrows beside the
// cursor row's value (anchor, right-hand limit, hidden ends), the values'
// parts by the records in use, the cursor bar's place.
#include "matchui/menus/optlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "match/core/match.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/support.h"
#include "pack.h"
#include "platform/host/memory.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/textpack.h"
#include "uigen.h"
#include "ui/ui.h"
#include "ui/widget.h"
#include "matchui/menus/chrome.h"

namespace {

// The rating chart's layout lends the test its parts: sequence 1 five text
// parts, sequence 2 slots 0..5.
constexpr uint32_t kChart = 0x10289;

// Tests in this fixture call the drawing functions straight, without mmOptListBuild, so the slot
// table and mmTextParts hold just what SetUp and the test put there. A test that wants a cursor,
// popup or preview fills those slots itself.
class OptionListLayout : public ::testing::Test {
protected:
    // The order matters: the heap must be up before the font copy and the layouts are made, and
    // both the text system and the menu core are reset before either is used.
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        // The local vector dies with SetUp, so the text system is handed a heap copy of the font.
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        // Both definitions have to be registered before the lookups below, or sprLayoutDefFind has
        // nothing to hand to sprLayoutCreate.
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, kChart}));
        // Three separate instances of one definition: this one plays sequence 2 for its anchor
        // parts, the other two play sequence 1 for text parts. Moving or hiding one leaves the
        // others alone.
        anchors = sprLayoutCreate(sprLayoutDefFind(kChart));
        texts = sprLayoutCreate(sprLayoutDefFind(kChart));
        more = sprLayoutCreate(sprLayoutDefFind(kChart));
        ASSERT_NE(more, nullptr);
        sprLayoutSetSequence(more, 1);
        ASSERT_NE(anchors, nullptr);
        ASSERT_NE(texts, nullptr);
        sprLayoutSetSequence(anchors, 2);
        sprLayoutSetSequence(texts, 1);
        // Slots begin null and just the anchors are filled, so a drawing call that needs another
        // slot finds it empty unless the test sets it.
        for (Layout2D*& l : slots) l = nullptr;
        slots[OPT_SLOT_ANCHORS] = anchors;
        s = OptionListState{};
        s.slots = slots;
        // Every record starts in use and away from both ends of its range, so both arrows show on
        // a row until a test changes its value.
        for (int k = 0; k < OPT_ITEMS; k++) s.items[k] = OptionItem{2, 2, 0, 0, 4, 4, 0, 0, 1, 0};
        // Arrow slot 0 is the left arrow and slot 1 the right one; the tests read them back by
        // these numbers.
        mmArrowSlotCreate(0, 2);
        mmArrowSlotCreate(1, 3);
        // Several group rows can name the same language row, so the set lets each pack be built
        // and registered once.
        for (const UiTextGroupRow& g : uiGroups()) {
            if (registered.count(g.langRow)) continue;
            registered.insert(g.langRow);
            // Registration gets a bare pointer into the pack, so the bytes are kept in a member
            // that lasts as long as the test, not in a loop local.
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    // Five text parts of the chart's labels as the screen's parts first..first + 4.
    void partsAt(int first) {
        // Each text starts as "v", so a test can tell a part that was written from one left alone.
        for (int i = 0; i < 5; i++) mmTextParts[first + i] = sprLayoutAddTextPart(texts, uint32_t(i), "v");
    }
    static std::string textOf(int part) {
        // A null string becomes an empty one, because building a std::string from null is
        // undefined.
        const char* t = sprTextGetString(sprLayoutPartText(mmTextParts[part]));
        return t ? t : "";
    }
    static bool shown(int part) { return sprTextIsVisible(sprLayoutPartText(mmTextParts[part])) != 0; }
    std::vector<PackBytes> packs;
    std::set<int> registered;
    void TearDown() override {
        // A test stopped half-way leaves no preview for the next.
        mtGameModeWord = 0;
        // A null state is enough to destroy a preview here. Both previews go while the layouts
        // still exist, ahead of the reset below.
        mmOptListBallPreview(nullptr, 0, OPT_PREVIEW_DESTROY);
        mmOptListStadiumPreview(nullptr, 0, OPT_PREVIEW_DESTROY);
        // The part table is global and points into this test's layouts. Emptying it keeps the next
        // test from reaching parts that the layout reset takes away.
        for (LayoutPart*& p : mmTextParts) p = nullptr;
        sprLayoutReset();
    }
    Layout2D* anchors = nullptr;
    Layout2D* texts = nullptr;
    Layout2D* more = nullptr;  // further text parts
    // Backs s.slots directly. Tests in this fixture don't call mmOptListFree, so a plain member
    // array will do.
    Layout2D* slots[OPT_SLOTS] = {};
    OptionListState s{};
};

// The left arrow goes 3 left of the row's anchor; the right one goes at anchor + text width - 6 +
// 15. With an empty value the width is 0, so an anchor at x = 100 gives arrows at 97 and 109.
TEST_F(OptionListLayout, ArrowsSitBesideTheValueAtTheRowsAnchor) {
    s.row = 1;
    // Row 1's value is the first value part: row n uses MM_TEXT_VALUE0 + n - 1.
    mmTextParts[MM_TEXT_VALUE0] = sprLayoutAddTextPart(texts, 0, "");
    mmOptListPlaceArrows(&s);
    float r[4];
    ASSERT_NE(sprLayoutGetPartRect(anchors, 1 + OPT_ARROW_ANCHOR_BASE, r), nullptr);
    float lx, ly, rx, ry;
    mmArrowSlotGetXY(0, &lx, &ly);
    mmArrowSlotGetXY(1, &rx, &ry);
    EXPECT_EQ(lx, r[0] - 3.0f);
    EXPECT_EQ(ly, r[1]);
    EXPECT_EQ(rx, r[0] - 6.0f + 15.0f) << "an empty value: the gap of -6 and 15";
    EXPECT_EQ(ry, r[1]);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 1);
}

TEST_F(OptionListLayout, RightArrowPastTheLimitMovesToIt) {
    s.row = 3;
    // Shifting the whole layout by 300 carries row 3's anchor with it, so anchor + 9 lands beyond
    // the right-hand limit and the arrow must stop at exactly OPT_ARROW_RIGHT_AT.
    const float far[4] = {300.0f, 0.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(anchors, far);
    mmTextParts[MM_TEXT_VALUE0 + 2] = sprLayoutAddTextPart(texts, 2, "");
    mmOptListPlaceArrows(&s);
    float rx, ry;
    mmArrowSlotGetXY(1, &rx, &ry);
    EXPECT_EQ(rx, OPT_ARROW_RIGHT_AT);
}

TEST_F(OptionListLayout, EndsAndTheClosingRowHideTheirArrows) {
    s.row = 2;
    // With no wrap, a value at its maximum has nowhere to go to the right, so the right arrow
    // hides while the left one stays.
    s.items[2].value = 4;  // at the maximum, no wrap
    mmTextParts[MM_TEXT_VALUE0 + 1] = sprLayoutAddTextPart(texts, 1, "");
    mmOptListPlaceArrows(&s);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0);
    // Row 0 is the closing row and has no value to step. The left arrow was visible after the
    // previous call, so this also shows that placing hides an arrow that was on.
    s.row = 0;
    mmOptListPlaceArrows(&s);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 0);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0);
}

TEST_F(OptionListLayout, ValuesShowForUsedRecordsOnly) {
    // Row n draws into value part n - 1 and takes record 13 * page + n, so the same five parts
    // serve both pages.
    for (int row = 1; row <= 5; row++) mmTextParts[MM_TEXT_VALUE0 + row - 1] = sprLayoutAddTextPart(texts, uint32_t(row - 1), "v");
    s.items[3].used = 0;
    // No text arrays are passed: visibility follows the records even when there is no text to
    // write.
    mmOptListDrawValues(nullptr, &s);
    for (int row = 1; row <= 5; row++)
        EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + row - 1])), row == 3 ? 0 : 1) << row;
    // Record 3 goes back in use so that page 1 depends on record 18 alone. Row 3 then reads record
    // 16, and its part, hidden by the first call, must come on again.
    s.items[3].used = 1;
    s.page = 1;
    s.items[13 + 5].used = 0;
    mmOptListDrawValues(nullptr, &s);
    EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 4])), 0) << "page 1's row 5 is record 18";
    EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 2])), 1);
}

// Texts of the menu group: "Select", "Back", "Help", "Settings", "Details".
constexpr uint32_t kWords[5] = {0x6c0023, 0x6c0029, 0x6c0030, 0x6c003a, 0x6c004b};

// Labels are indexed from 0 and records from 1, as record 0 is the title and has no label:
// labels[i] belongs to record i + 1. The checks read parts 0 to 4 by number, which needs
// MM_TEXT_LABEL0 to be 0.
TEST_F(OptionListLayout, LabelsOfThePageByRecordAndPageCounter) {
    partsAt(MM_TEXT_LABEL0);
    mmTextParts[MM_TEXT_PAGE] = sprLayoutAddTextPart(more, 0, "");
    mmTextParts[MM_TEXT_TITLE] = sprLayoutAddTextPart(more, 1, "title");
    uint32_t labels[OPT_ITEMS - 1] = {};
    for (int i = 0; i < 5; i++) labels[i] = kWords[i];
    // The second page holds the same words in reverse, so part 0 reads "Select" on page 0 and
    // "Details" on page 1, and a page mix-up shows.
    for (int i = 0; i < 5; i++) labels[OPT_ROWS_PER_PAGE + i] = kWords[4 - i];
    // Record 3 owns labels[2], the third part; on page 1 that part belongs to record 16, which is
    // in use, so it must show again.
    s.items[3].used = 0;
    mmOptListDrawLabels(labels, &s);
    EXPECT_EQ(textOf(0), "Select");
    EXPECT_EQ(textOf(1), "Back");
    EXPECT_FALSE(shown(2)) << "record 3 is not used";
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(textOf(4), "Details");
    s.page = 1;
    // Both page numbers count from 0 and the counter from 1, so page 1 of last page 1 reads "2/2".
    s.lastPage = 1;
    mmOptListDrawLabels(labels, &s);
    EXPECT_EQ(textOf(0), "Details") << "page 1 reads labels from 13 on";
    EXPECT_EQ(textOf(4), "Select");
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(textOf(MM_TEXT_PAGE), "2/2");
    EXPECT_TRUE(shown(MM_TEXT_TITLE)) << "the labels leave the title alone";
}

TEST_F(OptionListLayout, ValuesByTheirTextArraysAndTheTitleFromRecordZero) {
    partsAt(MM_TEXT_VALUE0);
    mmTextParts[MM_TEXT_TITLE] = sprLayoutAddTextPart(more, 0, "");
    // This local hides the fixture's layout of the same name; partsAt still uses the member. The
    // array is indexed by record, so entry 0 feeds the title and entry n row n of page 0.
    const uint32_t* texts[OPT_ITEMS] = {};
    texts[0] = kWords;
    texts[1] = kWords;
    // A record's value counts from the start of its own array. This one begins at the second word,
    // so value 2 reads kWords[1 + 2], "Settings".
    texts[2] = kWords + 1;
    texts[5] = kWords;
    s.items[0].value = 3;
    s.items[1].value = 0;
    s.items[2].value = 2;  // kWords[3]
    s.items[5].value = 4;
    s.items[5].max = 4;
    mmOptListDrawValues(texts, &s);
    EXPECT_EQ(textOf(MM_TEXT_VALUE0 + 0), "Select");
    EXPECT_EQ(textOf(MM_TEXT_VALUE0 + 1), "Settings");
    EXPECT_EQ(textOf(MM_TEXT_VALUE0 + 2), "v") << "no array: the screen's own text stays";
    EXPECT_EQ(textOf(MM_TEXT_VALUE0 + 4), "Details") << "the maximum is in the array";
    EXPECT_EQ(textOf(MM_TEXT_TITLE), "Settings");
    s.items[5].value = 5;  // past the maximum: no entry of the array is read
    // A fresh part with its own text is needed, since the old one already reads "Details" and
    // could not show whether the call wrote to it. Value 5 would index one past the five words.
    mmTextParts[MM_TEXT_VALUE0 + 4] = sprLayoutAddTextPart(more, 4, "kept");
    mmOptListDrawValues(texts, &s);
    EXPECT_EQ(textOf(MM_TEXT_VALUE0 + 4), "kept");
}

TEST_F(OptionListLayout, RowColoursReachBothTheLabelAndTheValue) {
    partsAt(MM_TEXT_LABEL0);
    // Label and value share a part here, so the five checks see the last colour written to each
    // row. The separate value part further down shows that values are reached in their own right.
    for (int i = 0; i < 5; i++) mmTextParts[MM_TEXT_VALUE0 + i] = mmTextParts[MM_TEXT_LABEL0 + i];
    s.row = 2;
    s.items[4].locked = 1;
    mmOptListColourRows(&s);
    // Entry i is the colour of row i + 1: row 2 holds the cursor, row 4 is locked, the rest are
    // plain.
    const int want[5] = {MM_COLOUR_NORMAL, MM_COLOUR_SELECTED, MM_COLOUR_NORMAL, MM_COLOUR_DISABLED, MM_COLOUR_NORMAL};
    for (int i = 0; i < 5; i++) {
        uint8_t got[4], colour[4];
        sprTextGetColour(sprLayoutPartText(mmTextParts[i]), got);
        mnGetColor(want[i], colour);
        EXPECT_EQ(std::memcmp(got, colour, 4), 0) << "row " << i + 1;
    }
    // Separate parts: the value of row 5 coloured apart from its label.
    mmTextParts[MM_TEXT_VALUE0 + 4] = sprLayoutAddTextPart(more, 1, "x");
    // Row 5 was normal before, so finding the selected colour on its new value part proves that
    // this call set it.
    s.row = 5;
    mmOptListColourRows(&s);
    uint8_t got[4], colour[4];
    sprTextGetColour(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 4]), got);
    mnGetColor(MM_COLOUR_SELECTED, colour);
    EXPECT_EQ(std::memcmp(got, colour, 4), 0);
}

TEST_F(OptionListLayout, RightArrowClearsTheValuesWidth) {
    s.row = 1;
    mmTextParts[MM_TEXT_VALUE0] = sprLayoutAddTextPart(texts, 0, "Wide value");
    const float width = sprTextGetWidth(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0]));
    // A width of 0 would make this the same check as the empty value's, so the font has to give
    // the text some width.
    ASSERT_GT(width, 0.0f);
    mmOptListPlaceArrows(&s);
    float r[4];
    // Part 3 is row 1's arrow anchor, the one the first test names as 1 + OPT_ARROW_ANCHOR_BASE.
    ASSERT_NE(sprLayoutGetPartRect(anchors, 3, r), nullptr);
    float rx, ry;
    mmArrowSlotGetXY(1, &rx, &ry);
    // A value 100 wide puts the arrow at anchor + 109: past the end of the text, not at a fixed
    // column.
    EXPECT_EQ(rx, r[0] + width - 6.0f + 15.0f);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
}

TEST_F(OptionListLayout, CursorBarSitsOnItsRowAtTheRowsDepth) {
    // One layout serves as both slots: the bar's size is read from part 0 and the rows' origin and
    // step from part 1, so the two roles don't clash.
    slots[OPT_SLOT_CURSOR_SIZE] = anchors;
    slots[OPT_SLOT_CURSOR_ROWS] = anchors;
    mmOptListCursorBar = mnCmncsrCreate(0);
    ASSERT_NE(mmOptListCursorBar, nullptr);
    float rows[4], size[4];
    ASSERT_NE(sprLayoutGetPartRect(anchors, 1, rows), nullptr);
    ASSERT_NE(sprLayoutGetPartRect(anchors, 0, size), nullptr);
    // Row 0 sits at the rows part's own y, and row 13 is the last of a full page, 13 part heights
    // further down.
    for (int row : {0, 4, 13}) {
        s.row = int8_t(row);
        mmOptListPlaceCursor(&s);
        EXPECT_EQ(mmOptListCursorBar->x, rows[0]) << row;
        EXPECT_EQ(mmOptListCursorBar->y, float(row) * rows[3] + rows[1]) << row;
        EXPECT_EQ(mmOptListCursorBar->w, size[2]) << row;
        EXPECT_EQ(mmOptListCursorBar->h, size[3]) << row;
    }
    // The bar is a global the fixture doesn't clean up, so the test frees it and clears the
    // pointer.
    mnCmncsrFree(mmOptListCursorBar);
    mmOptListCursorBar = nullptr;
}

// Value texts around the two widths: shrunk above 205, the popup above 225.
TEST_F(OptionListLayout, WideValuesShrinkAndTheWidestTakeThePopup) {
    slots[OPT_SLOT_CURSOR_SIZE] = anchors;
    slots[OPT_SLOT_CURSOR_ROWS] = anchors;
    slots[OPT_SLOT_POPUP] = more;
    // The popup drawing also places the cursor bar, so one must exist for the position checks in
    // the loop.
    mmOptListCursorBar = mnCmncsrCreate(0);
    partsAt(MM_TEXT_VALUE0);  // rows 1..5
    mmTextParts[MM_TEXT_POPUP] = sprLayoutAddTextPart(more, 0, "");
    // Row 5's value part doubles as the measuring text while the two strings are found.
    Text2D* probe = sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + 4]);
    // The shortest runs of one letter past each width in the screen's font.
    auto past = [&](float width) {
        std::string t;
        // The full box is set again in each round so that the width is taken at normal size. The
        // cap of 200 letters ends the loop when the font never gets past the width.
        do {
            t += 'm';
            mnLayoutTextSetBox(mmTextParts[MM_TEXT_VALUE0 + 4], OPT_VALUE_BOX_W, OPT_VALUE_BOX_H);
            mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0 + 4], t.c_str());
        } while (sprTextGetWidth(probe) <= width && t.size() < 200);
        return t;
    };
    const std::string shrunk = past(OPT_VALUE_WIDE), wide = past(OPT_VALUE_POPUP_W);
    // The second string is the shortest run past 225, so any shorter run is at most 225 wide. This
    // check therefore puts the first string between 205 and 225, and it also fails if both
    // searches ran into the 200 cap.
    ASSERT_LT(shrunk.size(), wide.size()) << "the font tells the two widths apart";
    // Row 5 still holds the last probe string, which is wide enough for the popup, so it is made
    // short again.
    mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0 + 4], "m");
    mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0 + 0], wide.c_str());
    mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0 + 1], shrunk.c_str());
    mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0 + 2], "m");
    auto text = [](int row) { return sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0 + row - 1]); };
    struct Case {
        int row;
        bool popup;
        const char* what;
    };
    const Case kCases[] = {
        {1, true, "the widest value goes into the popup"},
        {2, false, "a value shrunk into its box needs no popup"},
        {3, false, "a short value sits in its row"},
        {0, false, "the closing row never shows the popup"},
    };
    for (const Case& c : kCases) {
        s.row = int8_t(c.row);
        // The popup text, the popup's visibility and the bar's place are all set to something
        // other than the expected result, so each check can pass only through what the call does.
        mnLayoutTextSetString(mmTextParts[MM_TEXT_POPUP], "");
        sprLayoutSetVisible(more, c.popup ? 0 : 1);
        mmOptListCursorBar->x = mmOptListCursorBar->y = -1000.0f;
        // With no text arrays the strings placed above stay in the parts, and the widths measured
        // are theirs.
        mmOptListDrawValuePopup(nullptr, &s);
        EXPECT_EQ(sprLayoutIsVisible(more), c.popup ? 1 : 0) << c.what;
        EXPECT_EQ(textOf(MM_TEXT_POPUP), c.popup ? wide : "") << c.what;
        if (c.popup) {
            EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmTextParts[MM_TEXT_POPUP])), 1) << c.what;
        }
        // Off the popup the bar sits on its row; the popup's own bar part is
        // not in this layout, so there the bar stays put.
        float rows[4];
        ASSERT_NE(sprLayoutGetPartRect(anchors, 1, rows), nullptr);
        EXPECT_EQ(mmOptListCursorBar->y, c.popup ? -1000.0f : float(c.row) * rows[3] + rows[1]) << c.what;
        // Every value's box by its own width, whichever row the cursor is on.
        EXPECT_EQ(text(1)->box[0], OPT_VALUE_BOX_W) << c.what;
        // Row 2 gets the narrower box and its own alignment. Row 1 is wider still but keeps the
        // full box, since the popup shows it instead.
        EXPECT_EQ(text(2)->box[0], OPT_VALUE_SHRUNK_W) << c.what;
        EXPECT_EQ(text(2)->align, OPT_VALUE_SHRUNK_ALIGN) << c.what;
        EXPECT_EQ(text(3)->box[0], OPT_VALUE_BOX_W) << c.what;
        EXPECT_EQ(text(3)->box[1], OPT_VALUE_BOX_H) << c.what;
    }
    mnCmncsrFree(mmOptListCursorBar);
    mmOptListCursorBar = nullptr;
}

// A layout of the screen's own parts, each slot where the test puts it.
// Its one sequence holds the state for `steps` steps; its texts are in the
// rating chart's fonts.
Layout2D* slotLayout(uint32_t id, std::vector<UiLayoutSlot> parts, int steps = 1, std::vector<UiLayoutText> texts = {}) {
    UiLayout l{id, {}, {}, {}, {}};
    // Text parts need fonts to draw with, so the new layout borrows the chart's font list.
    for (const UiLayout& chart : uiLayouts())
        if (chart.fileId == kChart) l.fonts = chart.fonts;
    UiLayoutState st;
    st.slots = std::move(parts);
    st.texts = std::move(texts);
    l.states.push_back(st);
    UiLayoutSeq seq{{}, true};
    // Every step shows state 0, so changing the step changes the number a caller reads back while
    // the parts stay put.
    for (int i = 0; i < steps; i++) seq.steps.push_back({0, 1});
    l.seqs.push_back(seq);
    const PackBytes f = uiLayoutFile(l);
    // The definition is registered by pointer and the built file is a local, so it is copied to
    // the heap first. A failure along the way returns null, which callers assert on.
    void* copy = memAlloc(f.size());
    if (!copy) return nullptr;
    std::memcpy(copy, f.data(), f.size());
    if (!sprLayoutDefRegister(id, static_cast<uint8_t*>(copy), uint32_t(f.size()))) return nullptr;
    return sprLayoutCreate(sprLayoutDefFind(id));
}

// The cursor from the size and rows parts, and, for the widest value, from
// the popup's bar part with the arrows at its two ends.
TEST_F(OptionListLayout, CursorAndArrowsFollowTheirPartsOnAndOffThePopup) {
    // The numbers differ on purpose: the bar must take 300 by 20 from here but not the position 7,
    // 9, and must step by the rows part's height of 18, not by 20.
    Layout2D* size = slotLayout(0x1ff01, {{0, 7.0f, 9.0f, 300.0f, 20.0f, 0}});
    Layout2D* rows = slotLayout(0x1ff02, {{0, 0.0f, 0.0f, 1.0f, 1.0f, 0}, {1, -100.0f, -50.0f, 280.0f, 18.0f, 7}});
    Layout2D* popup = slotLayout(0x1ff03, {{OPT_POPUP_CURSOR, 10.0f, 20.0f, 250.0f, 22.0f, 9},
                                           {OPT_POPUP_ARROW_L, 4.0f, 21.0f, 8.0f, 8.0f, 0},
                                           {OPT_POPUP_ARROW_R, 270.0f, 23.0f, 8.0f, 8.0f, 0}});
    // This layout has just row 1's popup anchor and no ordinary arrow anchor, so the arrows can't
    // get their places from here when the popup is up.
    Layout2D* anchor = slotLayout(0x1ff04, {{1 + OPT_POPUP_ANCHOR_BASE, 40.0f, 60.0f, 1.0f, 1.0f, 0}});
    ASSERT_TRUE(size && rows && popup && anchor);
    slots[OPT_SLOT_CURSOR_SIZE] = size;
    slots[OPT_SLOT_CURSOR_ROWS] = rows;
    slots[OPT_SLOT_POPUP] = popup;
    slots[OPT_SLOT_ANCHORS] = anchor;
    mmOptListCursorBar = mnCmncsrCreate(0);
    ASSERT_NE(mmOptListCursorBar, nullptr);
    const SpriteGroup* bar = mmOptListCursorBar->plateA.group;
    ASSERT_NE(bar, nullptr);
    // The depth is read before the first placement, so the later checks can tell a depth taken
    // from the rows part from the one the bar was created with.
    const float z = sprGroupGetZ(bar);

    s.row = 2;
    mmOptListPlaceCursor(&s);
    float r[4];
    ASSERT_NE(sprLayoutGetPartRect(rows, 1, r), nullptr);
    EXPECT_EQ(mmOptListCursorBar->x, r[0]);
    // Row 2 lies two steps of 18 below the part: 36 under its top edge.
    EXPECT_EQ(mmOptListCursorBar->y, 2 * 18.0f + r[1]);
    EXPECT_EQ(mmOptListCursorBar->w, 300.0f) << "the size part's width";
    EXPECT_EQ(mmOptListCursorBar->h, 20.0f) << "the size part's height";
    EXPECT_EQ(sprGroupGetZ(bar), sprLayoutGetPartZ(rows, 1)) << "the rows part's depth";
    EXPECT_NE(sprGroupGetZ(bar), z);

    partsAt(MM_TEXT_VALUE0);
    mmTextParts[MM_TEXT_POPUP] = sprLayoutAddTextPart(more, 0, "");
    // Widths are measured in the full box, as in the test above, and the run grows until it passes
    // the popup width.
    mnLayoutTextSetBox(mmTextParts[MM_TEXT_VALUE0], OPT_VALUE_BOX_W, OPT_VALUE_BOX_H);
    std::string wide;
    while (sprTextGetWidth(sprLayoutPartText(mmTextParts[MM_TEXT_VALUE0])) <= OPT_VALUE_POPUP_W && wide.size() < 200) {
        wide += 'm';
        mnLayoutTextSetString(mmTextParts[MM_TEXT_VALUE0], wide.c_str());
    }
    s.row = 1;
    mmOptListDrawValuePopup(nullptr, &s);
    float at[4], pos[4];
    ASSERT_NE(sprLayoutGetPartRect(anchor, 1 + OPT_POPUP_ANCHOR_BASE, at), nullptr);
    sprLayoutGetPosition(popup, pos);
    EXPECT_EQ(pos[0], at[0]) << "the popup at its row's anchor";
    EXPECT_EQ(pos[1], at[1]);
    // The rectangle is read after the call, because the call moves the popup layout and its parts
    // move with it.
    ASSERT_NE(sprLayoutGetPartRect(popup, OPT_POPUP_CURSOR, r), nullptr);
    EXPECT_EQ(mmOptListCursorBar->x, r[0]);
    EXPECT_EQ(mmOptListCursorBar->y, r[1]);
    EXPECT_EQ(mmOptListCursorBar->w, 250.0f);
    EXPECT_EQ(mmOptListCursorBar->h, 22.0f);
    EXPECT_EQ(sprGroupGetZ(bar), sprLayoutGetPartZ(popup, OPT_POPUP_CURSOR));
    float x, y;
    // On the popup each arrow takes the place of its own part, left for slot 0 and right for slot
    // 1; the value's width no longer counts.
    for (const auto& [slot, part] : {std::pair{0, OPT_POPUP_ARROW_L}, std::pair{1, OPT_POPUP_ARROW_R}}) {
        ASSERT_NE(sprLayoutGetPartRect(popup, part, r), nullptr);
        mmArrowSlotGetXY(slot, &x, &y);
        EXPECT_EQ(x, r[0]) << "arrow " << slot;
        EXPECT_EQ(y, r[1]) << "arrow " << slot;
    }
    mnCmncsrFree(mmOptListCursorBar);
    mmOptListCursorBar = nullptr;
}

// The ball preview on the ball row: picture and reflection over their parts,
// beside the row's anchor, the caption counting the nine balls.
TEST_F(OptionListLayout, BallPreviewShowsTheBallAndItsReflectionBesideItsRow) {
    // The reflection starts where the picture ends: 4 + 64 = 68.
    Layout2D* ball = slotLayout(0x1ff05, {{OPT_BALL_PICTURE, 10.0f, 4.0f, 64.0f, 64.0f, 11},
                                          {OPT_BALL_REFLECTION, 10.0f, 68.0f, 64.0f, 24.0f, 0}},
                                 1, {UiLayoutText{0, 0, 10.0f, 96.0f, 64.0f, 16.0f, MM_TEXT_BALL, 0, 0}});
    // Two neighbouring anchors, for row 3 and one further down, 18 apart, so the effect of the
    // column step can be seen in y.
    Layout2D* anchor = slotLayout(0x1ff06, {{3 + OPT_BALL_ANCHOR_BASE, 200.0f, 30.0f, 1.0f, 1.0f, 0},
                                            {4 + OPT_BALL_ANCHOR_BASE, 200.0f, 48.0f, 1.0f, 1.0f, 0}});
    Layout2D* columns = slotLayout(0x1ff07, {{0, 0.0f, 0.0f, 1.0f, 1.0f, 0}}, 2);
    ASSERT_TRUE(ball && anchor && columns);
    slots[OPT_SLOT_BALL] = ball;
    slots[OPT_SLOT_ANCHORS] = anchor;
    slots[OPT_SLOT_COLUMNS] = columns;
    // The texture of ball 4 is the base id plus 4. It is the one ball texture this test registers,
    // so the later calls for other balls check the caption, place and sprite count, not the
    // picture.
    void* t = texCreate(nullptr, OPT_BALL_TEXTURE0 + 4, TEXK_8BIT, 32, 32);
    ASSERT_NE(t, nullptr);
    TexEntry* ballTex = sprTexRegister(t);
    ASSERT_NE(ballTex, nullptr);

    s.row = 3;
    // A caption the screen made already is the one written.
    LayoutPart* caption = sprLayoutAddTextPart(ball, MM_TEXT_BALL, "");
    ASSERT_NE(caption, nullptr);
    mmTextParts[MM_TEXT_BALL] = caption;
    // Balls count from 0 and the caption from 1, so ball 4 reads "5/9".
    mmOptListBallPreview(&s, 4, OPT_PREVIEW_CREATE);
    EXPECT_EQ(mmTextParts[MM_TEXT_BALL], caption);
    SpriteGroup* g = mmOptListBallGroup();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sprGroupGetZ(g), sprLayoutGetPartZ(ball, OPT_BALL_PICTURE)) << "at the picture part's depth";
    EXPECT_NE(sprGroupGetZ(g), 0.0f);
    float pos[4];
    sprGroupGetPosition(g, pos);
    EXPECT_EQ(pos[0], 200.0f) << "at the row's anchor";
    EXPECT_EQ(pos[1], 30.0f);
    ASSERT_EQ(sprGroupCount(g), 2);
    Sprite2D* picture = sprGroupGetSprite(g, 0);
    Sprite2D* mirror = sprGroupGetSprite(g, 1);
    for (auto [sp, part] : {std::pair{picture, OPT_BALL_PICTURE}, std::pair{mirror, OPT_BALL_REFLECTION}}) {
        // Four corners of four floats each: c[0] and c[1] are the top left corner's x and y, c[12]
        // and c[13] the bottom right's.
        float r[4], c[16];
        ASSERT_NE(sprLayoutGetPartRect(ball, part, r), nullptr);
        sprGetCornerPositions(sp, c);
        EXPECT_EQ(sp->texture, ballTex) << part;
        EXPECT_EQ(sp->visible, 1) << part;
        EXPECT_EQ(c[0], r[0]) << part;
        EXPECT_EQ(c[1], r[1]) << part;
        EXPECT_EQ(c[12], r[0] + r[2]) << part;
        EXPECT_EQ(c[13], r[1] + r[3]) << part;
    }
    float uv[4][3];
    sprGetUvNormalized(mirror, uv);
    // Corners 0 and 1 are the top edge. v runs from 1 there to 0.64 at the bottom, so the
    // reflection shows the lowest 36 per cent of the picture turned over. The tolerance of 1/32 is
    // one texel of this texture.
    const float kUv[4][2] = {{0, 1}, {1, 1}, {0, 0.64f}, {1, 0.64f}};
    // The top edge has alpha 0x99, or 153 of 255, which is 60 per cent; the bottom edge is fully
    // clear.
    const uint8_t kAlpha[4] = {0x99, 0x99, 0, 0};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(uv[i][0], kUv[i][0], 1.0 / 32) << "corner " << i;
        EXPECT_NEAR(uv[i][1], kUv[i][1], 1.0 / 32) << "corner " << i << ": upside down";
        EXPECT_EQ(mirror->colours[i][3], kAlpha[i]) << "corner " << i << ": fading downwards";
        EXPECT_EQ(picture->colours[i][3], 255) << "corner " << i;
    }
    EXPECT_EQ(textOf(MM_TEXT_BALL), "5/9");
    EXPECT_TRUE(shown(MM_TEXT_BALL));

    // Another ball with the columns at their second step: one anchor lower,
    // the old sprites replaced.
    sprLayoutSetStep(columns, 1);
    // The anchor is row + step: row 3 at step 1 uses the anchor of number 4, at y = 48. A count
    // still at 2 shows that the old sprites were not added to.
    mmOptListBallPreview(&s, 8, OPT_PREVIEW_SHOW);
    sprGroupGetPosition(g, pos);
    EXPECT_EQ(pos[1], 48.0f);
    EXPECT_EQ(sprGroupCount(g), 2);
    EXPECT_EQ(textOf(MM_TEXT_BALL), "9/9");
    // OPT_BALLS is one past the last index, so the call is ignored and the caption of ball 8
    // stays.
    mmOptListBallPreview(&s, OPT_BALLS, OPT_PREVIEW_SHOW);
    EXPECT_EQ(textOf(MM_TEXT_BALL), "9/9") << "no tenth ball";

    // Hiding keeps the group alive, so the pointer g stays good for the checks that follow until
    // the destroy call.
    mmOptListBallPreview(&s, 0, OPT_PREVIEW_HIDE);
    EXPECT_EQ(g->visible, 0);
    EXPECT_EQ(sprLayoutIsVisible(ball), 0);
    mmOptListBallPreview(&s, 0, OPT_PREVIEW_SHOW);
    EXPECT_EQ(g->visible, 1);
    EXPECT_EQ(sprLayoutIsVisible(ball), 1);
    EXPECT_EQ(textOf(MM_TEXT_BALL), "1/9") << "the first ball";
    // The ball's layout is reached through the state's slots, so with a null state it cannot be
    // hidden and stays visible.
    mmOptListBallPreview(nullptr, 0, OPT_PREVIEW_HIDE);
    EXPECT_EQ(g->visible, 0) << "without a screen state only the group hides";
    EXPECT_EQ(sprLayoutIsVisible(ball), 1);
    // Destroying also clears the caption's entry in the part table, even though the screen made
    // that part.
    mmOptListBallPreview(&s, 0, OPT_PREVIEW_DESTROY);
    EXPECT_EQ(mmOptListBallGroup(), nullptr);
    EXPECT_EQ(mmTextParts[MM_TEXT_BALL], nullptr);
}

// The stadium preview: the picture at its part beside the row, the region,
// the capacity and year lines, the place among the stadiums offered.
TEST_F(OptionListLayout, StadiumPreviewNamesItsRegionLinesAndPlace) {
    std::vector<UiLayoutText> texts;
    // One text part for each of the region, capacity, year and count lines, 20 apart, each
    // carrying the part number the preview looks for.
    for (int p = MM_TEXT_STADIUM_REGION; p <= MM_TEXT_STADIUM_COUNT; p++)
        texts.push_back(UiLayoutText{0, 0, 0.0f, 20.0f * float(p - 26), 200.0f, 16.0f, uint16_t(p), 0, 0});
    Layout2D* stadium = slotLayout(0x1ff08, {{OPT_STADIUM_PICTURE, 6.0f, 8.0f, 128.0f, 72.0f, 13}}, 1, texts);
    Layout2D* anchor = slotLayout(0x1ff09, {{5 + OPT_STADIUM_ANCHOR_BASE, 150.0f, 70.0f, 1.0f, 1.0f, 0}});
    ASSERT_TRUE(stadium && anchor);
    slots[OPT_SLOT_STADIUM] = stadium;
    slots[OPT_SLOT_ANCHORS] = anchor;
    mmStadiumTableReset();
    // With rows 1 and 2 hidden, the rows offered up to row 3 are 0 and 3, so row 3 is second. The
    // table is reset first, so a change from an earlier test can't shift the count.
    mmStadiumTable[1].hidden = mmStadiumTable[2].hidden = 1;
    void* t = texCreate(nullptr, mmStadiumTable[3].texture, TEXK_8BIT, 32, 32);
    ASSERT_NE(t, nullptr);
    TexEntry* picture = sprTexRegister(t);
    ASSERT_NE(picture, nullptr);
    // Builds the expected line: the label, two spaces, a colon, a space and the number. A number
    // of 0 leaves nothing after the colon.
    auto line = [](uint32_t label, uint32_t n) {
        const char* l = sprTextGet(TextId(label));
        return std::string(l ? l : "") + "  : " + (n ? std::to_string(n) : "");
    };

    mtGameModeWord = 0;
    s.row = 5;
    mmOptListStadiumPreview(&s, 3, OPT_PREVIEW_CREATE);
    SpriteGroup* g = mmOptListStadiumGroup();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sprGroupGetZ(g), sprLayoutGetPartZ(stadium, OPT_STADIUM_PICTURE));
    EXPECT_NE(sprGroupGetZ(g), 0.0f);
    float pos[4], r[4], c[16];
    sprGroupGetPosition(g, pos);
    EXPECT_EQ(pos[0], 150.0f);
    EXPECT_EQ(pos[1], 70.0f);
    ASSERT_EQ(sprGroupCount(g), 1);
    Sprite2D* sp = sprGroupGetSprite(g, 0);
    EXPECT_EQ(sp->texture, picture);
    ASSERT_NE(sprLayoutGetPartRect(stadium, OPT_STADIUM_PICTURE, r), nullptr);
    sprGetCornerPositions(sp, c);
    EXPECT_EQ(c[0], r[0]);
    EXPECT_EQ(c[13], r[1] + r[3]);
    const char* region = sprTextGet(TextId(mmStadiumRegionTexts[mmStadiumTable[3].region]));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_REGION), region);
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_CAPACITY), line(MS_TEXT_CAPACITY, mmStadiumTable[3].capacity));
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_YEAR), line(MS_TEXT_YEAR, mmStadiumTable[3].year));
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_COUNT), "2/34") << "two rows hidden before it";
    for (int p = MM_TEXT_STADIUM_REGION; p <= MM_TEXT_STADIUM_COUNT; p++) EXPECT_TRUE(shown(p)) << p;

    // The random row has neither capacity nor year.
    mmOptListStadiumPreview(&s, MM_STADIUM_RANDOM_ROW, OPT_PREVIEW_SHOW);
    // The random row is expected to give the bare label, just as a zero number does, and it comes
    // last in the count.
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_CAPACITY), line(MS_TEXT_CAPACITY, 0));
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_YEAR), line(MS_TEXT_YEAR, 0));
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_COUNT), "34/34");
    EXPECT_EQ(sprGroupCount(g), 1);
    // MM_STADIUMS is one past the last row, so the preview keeps what it showed.
    mmOptListStadiumPreview(&s, MM_STADIUMS, OPT_PREVIEW_SHOW);
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_COUNT), "34/34") << "no row past the table";

    mmOptListStadiumPreview(&s, 0, OPT_PREVIEW_HIDE);
    EXPECT_EQ(g->visible, 0);
    EXPECT_EQ(sprLayoutIsVisible(stadium), 0);
    mmOptListStadiumPreview(&s, 0, OPT_PREVIEW_DESTROY);
    EXPECT_EQ(mmOptListStadiumGroup(), nullptr);
    for (int p = MM_TEXT_STADIUM_REGION; p <= MM_TEXT_STADIUM_COUNT; p++) EXPECT_EQ(mmTextParts[p], nullptr) << p;
    // Showing does not make a preview: after a destroy the layout stays hidden until a create
    // call.
    mmOptListStadiumPreview(&s, 3, OPT_PREVIEW_SHOW);
    EXPECT_EQ(sprLayoutIsVisible(stadium), 0) << "nothing to show once destroyed";

    // Only the match settings and mode five's settings show a stadium.
    for (uint32_t mode : {1u, 2u, 4u, 14u}) {
        // The group was destroyed above, so a null group here means that the create call was
        // refused in this mode.
        mtGameModeWord = mode;
        mmOptListStadiumPreview(&s, 3, OPT_PREVIEW_CREATE);
        EXPECT_EQ(mmOptListStadiumGroup(), nullptr) << "game mode " << mode;
    }
    for (uint32_t mode : {5u, 7u}) {
        mtGameModeWord = mode;
        mmOptListStadiumPreview(&s, 3, OPT_PREVIEW_CREATE);
        EXPECT_NE(mmOptListStadiumGroup(), nullptr) << "game mode " << mode;
        // Each mode must start without a group, or the next check would pass on the one left by
        // the mode before.
        mmOptListStadiumPreview(&s, 0, OPT_PREVIEW_DESTROY);
    }
    mtGameModeWord = 0;
}

TEST(OptionListCursor, RowsStepByThePartsHeight) {
    const float rows[4] = {-120.0f, -80.0f, 300.0f, 18.0f}, size[4] = {5.0f, 6.0f, 340.0f, 20.0f};
    float out[4];
    // x, y and the row step come from the rows part, width and height from the size part, whose
    // own 5 and 6 are ignored.
    mmOptListCursorRect(rows, size, 0, out);
    EXPECT_EQ(out[0], -120.0f);
    EXPECT_EQ(out[1], -80.0f);
    EXPECT_EQ(out[2], 340.0f);
    EXPECT_EQ(out[3], 20.0f);
    mmOptListCursorRect(rows, size, 13, out);
    // -80 + 234 puts row 13 at y = 154.
    EXPECT_EQ(out[1], -80.0f + 13 * 18.0f);
}

}  // namespace

namespace {
// The screen built on the generated layout, as the settings screens build it.
class OptionListBuild : public ::testing::Test {
protected:
    // Same order as the other fixture's SetUp, but with the option list's own layout registered,
    // since these tests go through mmOptListBuild.
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, OPT_LAYOUT}));
        mtGameModeWord = 3;  // no settings screen of its own: the build runs no redraw
        for (const UiTextGroupRow& g : uiGroups()) {
            if (!registered.insert(g.langRow).second) continue;
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
        s = OptionListState{};
        // Records 0 to 12 are in use and 13 onwards are blank, so the last row of page 0 must come
        // out hidden.
        for (int k = 0; k < 13; k++) s.items[k] = OptionItem{1, 1, 0, 0, 3, 3, 0, 1, 1, 0};
        // The request bits are global and the build is checked by their exact value, so they start
        // from zero.
        mmRedrawBits = 0;
    }
    void TearDown() override {
        // Freeing twice does no harm, so this also covers tests that have freed the list
        // themselves. It runs before the layout reset, while the slots are still there to free.
        mmOptListFree(&s);
        mtGameModeWord = 0;
        sprLayoutReset();
    }
    // Gives null for a part that doesn't exist, so a test can assert on it before reading the
    // text.
    static const Text2D* textOf(int part) { return mmTextParts[part] ? sprLayoutPartText(mmTextParts[part]) : nullptr; }
    std::vector<PackBytes> packs;
    std::set<int> registered;
    OptionListState s{};
};
// Two pages of thirteen labels. Fourteen are given and the other twelve are zero, so page 1 has a
// single label.
constexpr uint32_t kLabels[26] = {0x200df, 0x20011, 0x200ab, 0x200ad, 0x20019, 0x20017, 0x20056, 0x2000a, 0x20057,
                                  0x20054, 0x20007, 0x20022, 0x20021, 0x12c0030};
}  // namespace

TEST_F(OptionListBuild, MakesEverySlotTheTextPartsTheCursorAndHiddenArrows) {
    // The count of live layouts before the build is what freeing must return to; a higher one
    // would be a leaked slot or arrow.
    const int before = sprLayoutLiveCount();
    mmOptListBuild(kLabels, &s);
    ASSERT_EQ(s.slots != nullptr, true);
    EXPECT_EQ(s.layoutDef, sprLayoutDefFind(OPT_LAYOUT));
    // Each slot's index is also the number of the sequence it plays, so adding a slot means adding
    // the sequence at the same place in the layout.
    for (int slot = OPT_SLOT_CURSOR_SIZE; slot <= OPT_SLOT_PAGES; slot++) {
        ASSERT_NE(s.slots[slot], nullptr) << "slot " << slot;
        EXPECT_EQ(s.slots[slot]->sequenceIndex, slot) << "slot " << slot << " plays its own sequence";
    }
    // The slots after the page counter's belong to no part of the build and must stay null.
    for (int slot = OPT_SLOT_PAGES + 1; slot < OPT_SLOTS; slot++) EXPECT_EQ(s.slots[slot], nullptr) << "slot " << slot;
    // Labels, title, values, popup and page counter; previews make their own.
    for (int p = 0; p <= 26; p++) ASSERT_NE(textOf(p), nullptr) << "part " << p;
    ASSERT_NE(textOf(MM_TEXT_POPUP), nullptr);
    ASSERT_NE(textOf(MM_TEXT_PAGE), nullptr);
    ASSERT_NE(textOf(MM_TEXT_BALL), nullptr);
    for (int i = 0; i < OPT_ROWS_PER_PAGE; i++) EXPECT_EQ(textOf(i)->align, OPT_LABEL_ALIGN) << "label " << i;
    EXPECT_STREQ(sprTextGetString(textOf(0)), sprTextGet(TextId(kLabels[0]))) << "the labels are drawn";
    // Part 11 is record 12 and part 12 is record 13, as labels start at 0 and records at 1.
    EXPECT_TRUE(sprTextIsVisible(textOf(OPT_ROWS_PER_PAGE - 2))) << "record 12 is used";
    EXPECT_FALSE(sprTextIsVisible(textOf(OPT_ROWS_PER_PAGE - 1))) << "record 13 is not";
    uint8_t selected[4];
    mnGetColor(MM_COLOUR_SELECTED, selected);
    EXPECT_EQ(std::memcmp(textOf(MM_TEXT_POPUP)->colour, selected, 4), 0) << "the popup's text in the selected colour";
    ASSERT_NE(mmOptListCursorBar, nullptr);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 0);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 0);
    EXPECT_EQ(sprLayoutIsVisible(s.slots[OPT_SLOT_BALL]), 0) << "the ball preview waits for its row";
    EXPECT_EQ(mmGuidePreset, OPT_GUIDE_OPEN);
    EXPECT_EQ(mmRedrawBits, 1u | 2u | 4u) << "the whole page asked for; no redraw of this mode took it";
    EXPECT_GT(sprLayoutLiveCount(), before);
    mmOptListFree(&s);
    EXPECT_EQ(sprLayoutLiveCount(), before) << "every slot and arrow freed";
    EXPECT_EQ(s.slots, nullptr);
    for (int p = 0; p < MM_TEXT_PARTS; p++) EXPECT_EQ(mmTextParts[p], nullptr) << "part " << p;
    EXPECT_EQ(mmOptListCursorBar, nullptr);
    EXPECT_EQ(mmOptListPageArrows, nullptr);
    EXPECT_EQ(mmOptListBallGroup(), nullptr);
    EXPECT_EQ(mmGuidePreset, OPT_GUIDE_CLOSED);
    mmOptListFree(&s);  // twice: nothing left to free
    EXPECT_EQ(sprLayoutLiveCount(), before);
}

TEST_F(OptionListBuild, OnePageHidesThePageCounterAndArrowsTwoPagesShowThem) {
    for (int8_t last : {int8_t(0), int8_t(1)}) {
        // lastPage is the index of the last page: 0 means one page and no counter, 1 means two, so
        // the first page reads "1/2".
        s.lastPage = last;
        mmOptListBuild(kLabels, &s);
        ASSERT_NE(mmOptListPageArrows, nullptr);
        EXPECT_EQ(sprWidgetIsVisible(mmOptListPageArrows->panel) != 0, last > 0) << "last page " << int(last);
        EXPECT_EQ(sprTextIsVisible(textOf(MM_TEXT_PAGE)) != 0, last > 0) << "last page " << int(last);
        EXPECT_EQ(sprLayoutIsVisible(s.slots[OPT_SLOT_PAGES]) != 0, last > 0) << "last page " << int(last);
        if (last) {
            EXPECT_STREQ(sprTextGetString(textOf(MM_TEXT_PAGE)), "1/2");
        }
        // The list is freed before the next round, as a second build would otherwise replace
        // pointers still in use.
        mmOptListFree(&s);
    }
}

TEST_F(OptionListBuild, EachFamilyOfScreensTakesItsStepOfTheSharedSlots) {
    struct Case {
        uint32_t gameModeWord;
        int step;
    };
    // Modes 4 and 14 take steps 1 and 2, and the others listed take step 0. The step picks the
    // variant in the four slots whose arrangement differs between screens; cursor size, popup and
    // pages stay at step 0 for all of these modes.
    const Case kCases[] = {{0, 0}, {1, 0}, {4, 1}, {5, 0}, {7, 0}, {14, 2}};
    for (const Case& c : kCases) {
        EXPECT_EQ(mmOptListFamilyStep(c.gameModeWord), c.step) << "game mode word " << c.gameModeWord;
        // The mode has to be set before the build, which chooses the step from it.
        mtGameModeWord = c.gameModeWord;
        mmOptListBuild(kLabels, &s);
        for (int slot : {OPT_SLOT_CURSOR_ROWS, OPT_SLOT_COLUMNS, OPT_SLOT_ANCHORS, OPT_SLOT_DECORATION})
            EXPECT_EQ(sprLayoutGetStep(s.slots[slot]), c.step) << "game mode word " << c.gameModeWord << " slot " << slot;
        for (int slot : {OPT_SLOT_CURSOR_SIZE, OPT_SLOT_POPUP, OPT_SLOT_PAGES})
            EXPECT_EQ(sprLayoutGetStep(s.slots[slot]), 0) << "game mode word " << c.gameModeWord << " slot " << slot;
        mmOptListFree(&s);
    }
}

TEST_F(OptionListBuild, TheMatchSettingsRedrawRunsOnceForItsGameModeOnly) {
    // The match settings screen's redraw takes the requests and clears them.
    mtGameModeWord = 0;
    // The match settings screen has a global list of its own; it is put in a known empty state
    // before a build in its mode sets off that screen's redraw.
    mmMatchSettingsList = OptionListState{};
    mmOptListBuild(kLabels, &s);
    EXPECT_EQ(mmRedrawBits, 0u);
    mmOptListFree(&s);
    // The bits were 0 after the first build, so the 7 here comes from this one: all three requests
    // made and none taken in mode 14.
    mtGameModeWord = 14;
    mmOptListBuild(kLabels, &s);
    EXPECT_EQ(mmRedrawBits, 7u);
}

TEST_F(OptionListBuild, WithoutItsLayoutTheScreenStillRunsAndFreesCleanly) {
    // SetUp registered the layout, so it is taken away again before the build looks for it.
    sprLayoutDefUnload(OPT_LAYOUT);
    ASSERT_EQ(sprLayoutDefFind(OPT_LAYOUT), nullptr);
    // An ordinary row is chosen because row 0 has no arrows or popup and would pass without trying
    // the missing slots.
    s.row = 2;
    mmOptListBuild(kLabels, &s);
    // The slot table itself is still made; it is the entries that are null, and every drawing call
    // below has to cope with that.
    for (int slot = 0; slot < OPT_SLOTS; slot++) EXPECT_EQ(s.slots[slot], nullptr) << "slot " << slot;
    mmOptListPlaceCursor(&s);
    mmOptListPlaceArrows(&s);
    mmOptListDrawValuePopup(nullptr, &s);
    EXPECT_EQ(mmOptListPadStep(&s), OPT_NONE);
    mmOptListFree(&s);
    EXPECT_EQ(mmOptListCursorBar, nullptr);
}
