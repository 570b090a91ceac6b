/*
 * Checks the button guide bar: storing labels, laying out icons and labels, and finding the slot
 * for a button. The tests work on the guide's global slot, entry and layout tables, so freshGuide
 * puts these back to their start state first. Layout runs as a chain: placing an icon sets where
 * its label starts, and placing the label sets where the next slot's icon starts. The calls must
 * therefore go icon, then label, slot by slot from the left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/memory.h"
#include "runtime/btnguide.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/btnguide.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {
// The guide's sprite groups come from the heaps.
void freshGuide() {
    c9Reset();
    memInit();
    mnBtnGuideInit();
}
// Exact float comparison works here because the positions and sizes are small whole numbers, which
// a float holds without rounding.
bool sameRect(const BtnGuideRect& r, float x, float y, float w, float h) {
    return r.x == x && r.y == y && r.width == w && r.height == h;
}
}  // namespace

TEST(BtnGuideLabel, LengthLimitAndAbsentText) {
    freshGuide();
    struct Case {
        const char* name;
        std::string text;
        bool absent;
        bool stored;
    };
    // The limit is 127 characters plus the terminator. Longer text is refused whole, not cut
    // short. An empty string still counts as a label, while a null pointer removes it.
    const Case cases[] = {
        {"short", "Back", false, true},
        {"empty", "", false, true},
        {"127 characters", std::string(127, 'a'), false, true},
        {"128 characters", std::string(128, 'b'), false, false},
        {"much longer", std::string(4000, 'c'), false, false},
        {"absent", "", true, false},
    };
    for (const Case& c : cases) {
        BtnGuideSlot& s = mnBtnGuideSlots[2];
        // The slot starts with a valid old label, so a refused text must be seen to clear the
        // pointer and yet leave the buffer as it was. The 4 bytes include the terminator.
        std::memcpy(s.labelBuf, "old", 4);
        s.label = s.labelBuf;
        mnBtnGuideSetLabel(2, c.absent ? nullptr : c.text.c_str());
        if (c.stored) {
            EXPECT_EQ(s.label, s.labelBuf) << c.name;
            EXPECT_EQ(std::string(s.labelBuf), c.text) << c.name;
        } else {
            EXPECT_EQ(s.label, nullptr) << c.name;
            EXPECT_STREQ(s.labelBuf, "old") << c.name << ": nothing copied";
        }
    }
    mnBtnGuideSetLabel(6, "x");  // no such slot: nothing is touched
    mnBtnGuideSetLabel(-1, "x");
    for (const BtnGuideSlot& s : mnBtnGuideSlots) EXPECT_TRUE(s.labelBuf[0] != 'x');
}

TEST(BtnGuidePlace, IconsAndLabelsAlongTheBar) {
    freshGuide();
    const float widths[6] = {40, 25, 60, 10, 33, 50};
    Text2D texts[6] = {};
    for (int i = 0; i < 6; i++) {
        texts[i].box[0] = widths[i];
        // The box height of 12 differs from the expected label height of 16, which shows that only
        // the width is taken from the text.
        texts[i].box[1] = 12;
        mnBtnGuideSlots[i].labelText = &texts[i];
    }
    const int kinds[6] = {0, 4, 11, 8, 2, 5};  // widths 14, 20, none, 28, 14, 23
    BtnGuideRect icon, label;

    float x = 16.0f;  // first icon's place on the bar
    for (int slot = 0; slot < 6; slot++) {
        mnBtnGuidePlaceIcon(&icon, kinds[slot], slot);
        // Kind 11 has no icon and is given zero size here instead of being looked up in the cell
        // table. The gap of 7 before the label still applies.
        float cellW = kinds[slot] == 11 ? 0.0f : mnBtnGuideIconCells[kinds[slot]].width;
        float cellH = kinds[slot] == 11 ? 0.0f : 15.0f;
        EXPECT_TRUE(sameRect(icon, x, 8.0f, cellW, cellH)) << "slot " << slot << " icon " << icon.x << "," << icon.y;
        mnBtnGuidePlaceLabel(slot, &label);
        float labelX = x + cellW + 7.0f;
        EXPECT_TRUE(sameRect(label, labelX, 7.0f, widths[slot], 16.0f)) << "slot " << slot << " label " << label.x;
        // Slot 0 starts at 16 with a 14 wide icon, so its label is at 16 + 14 + 7 = 37. With a
        // text 40 wide, slot 1 starts at 37 + 40 + 15 = 92.
        x = labelX + widths[slot] + 15.0f;
    }
    // After slot 5 the following place lands in record 6.
    EXPECT_EQ(mnBtnGuideLayout[6].icon.x, x);
    EXPECT_EQ(mnBtnGuideLayout[6].icon.y, 8.0f);
    EXPECT_EQ(mnBtnGuideLayout[6].icon.width, 0.0f);
    EXPECT_TRUE(sameRect(mnBtnGuideLayout[6].label, 0, 0, 0, 0));
}

// A bad slot number falls back to slot 0 and never indexes past the tables. Records 0 and 1 change
// as they would for slot 0, and records 2 to 6 must stay byte for byte the same.
TEST(BtnGuidePlace, SlotOutsideTheBarWorksOnSlotZero) {
    for (int slot : {-1, 6, 1000}) {
        freshGuide();
        const BtnGuideLayout before[7] = {mnBtnGuideLayout[0], mnBtnGuideLayout[1], mnBtnGuideLayout[2], mnBtnGuideLayout[3],
                                          mnBtnGuideLayout[4], mnBtnGuideLayout[5], mnBtnGuideLayout[6]};
        Text2D text{};
        text.box[0] = 30;
        text.box[1] = 12;
        mnBtnGuideSlots[0].labelText = &text;
        BtnGuideRect icon, label;
        mnBtnGuidePlaceIcon(&icon, 1, slot);
        EXPECT_TRUE(sameRect(icon, 16.0f, 8.0f, 14.0f, 15.0f)) << slot;
        mnBtnGuidePlaceLabel(slot, &label);
        EXPECT_TRUE(sameRect(label, 37.0f, 7.0f, 30.0f, 16.0f)) << slot;
        // Label x is 16 + 14 + 7 = 37, and the next icon goes to 37 + 30 + 15 = 82.
        EXPECT_EQ(mnBtnGuideLayout[1].icon.x, 82.0f) << slot;
        for (int r = 2; r < 7; r++) EXPECT_EQ(0, std::memcmp(&mnBtnGuideLayout[r], &before[r], sizeof before[r])) << slot;
    }
}

TEST(BtnGuidePlace, UnknownIconKindIsNoIcon) {
    for (int kind : {11, 12, -1, 255}) {
        freshGuide();
        BtnGuideRect icon;
        mnBtnGuidePlaceIcon(&icon, kind, 0);
        EXPECT_TRUE(sameRect(icon, 16.0f, 8.0f, 0.0f, 0.0f)) << kind;
        // The label x is set by the icon step alone: 16 + 0 + 7 = 23.
        EXPECT_EQ(mnBtnGuideLayout[0].label.x, 23.0f) << kind;
    }
}

TEST(BtnGuideSlots, FindSlotOfAButton) {
    struct Case {
        const char* name;
        uint32_t entries[7];
        bool labelled[6];
        uint32_t button;
        int32_t slot;
    };
    const uint32_t N = MN_BTNGUIDE_NO_BUTTON;
    // A listed button wins over a free label slot: button 9 gives 2 although slot 0 has no label.
    // An unlisted button gets the first slot without a label, and 6 when all six are taken.
    const Case cases[] = {
        {"listed", {5, 14, 9, N, N, N, N}, {}, 9, 2},
        {"first match wins", {3, 3, N, N, N, N, N}, {}, 3, 0},
        {"seventh record", {N, N, N, N, N, N, 12}, {}, 12, 6},
        {"gap in the labels", {N, N, N, N, N, N, N}, {true, true, false, true, false, false}, 7, 2},
        {"all labelled", {N, N, N, N, N, N, N}, {true, true, true, true, true, true}, 7, 6},
        {"none labelled", {N, N, N, N, N, N, N}, {}, 7, 0},
    };
    for (const Case& c : cases) {
        freshGuide();
        for (int i = 0; i < 7; i++) mnBtnGuideEntries[i].button = c.entries[i];
        for (int i = 0; i < 6; i++) mnBtnGuideSetLabel(i, c.labelled[i] ? "label" : nullptr);
        EXPECT_EQ(mnBtnGuideFindSlot(c.button), c.slot) << c.name;
    }
}
