// The menu panel's value column and subtitle: every row 0..15 takes a value,
// rows outside are refused, nothing is kept before the panel opens.
#include "matchui/menus/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Takes one panel through its life in order: writes before opening, writes at and beyond the row
// limits, a replacement, then the close. Later steps rely on text left by earlier ones, and the
// setters are checked only through the text getters.
TEST(Panel, ValuesOnEveryRowAndNoneOutsideOrBeforeOpening) {
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    const std::vector<uint8_t> f = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(f), uint32_t(f.size())), 1);
    mmPanelSetRowValue(3, "early", 0);
    mmPanelSetSubtitle("early");
    EXPECT_STREQ(mmPanelRowValueText(3), "") << "no panel yet";
    EXPECT_STREQ(mmPanelSubtitleText(), "");
    mmPanelOpen("T");
    struct Case {
        int row;
        bool kept;
    };
    // With 16 rows these are -1, 0, 1, 15 and 16: both end rows and the first row beyond each.
    const Case kCases[] = {{-1, false}, {0, true}, {1, true}, {MM_PANEL_ROWS - 1, true}, {MM_PANEL_ROWS, false}};
    for (const Case& c : kCases) {
        const std::string v = "v" + std::to_string(c.row);
        mmPanelSetRowValue(c.row, v.c_str(), c.row == 1 ? MM_PANEL_GREYED : 0);
        // Row 15 reads back "v15", while "v-1" sent to row -1 must read as an empty string.
        EXPECT_EQ(std::string(mmPanelRowValueText(c.row)), c.kept ? v : "") << "row " << c.row;
    }
    mmPanelSetRowValue(1, "again", 1);
    EXPECT_STREQ(mmPanelRowValueText(1), "again") << "a second value replaces the first";
    mmPanelSetSubtitle("sub");
    EXPECT_STREQ(mmPanelSubtitleText(), "sub");
    mmPanelClose();
    // Row 0 held "v0" from the loop until the close.
    EXPECT_STREQ(mmPanelRowValueText(0), "") << "closing forgets the values";
    EXPECT_STREQ(mmPanelSubtitleText(), "");
}

}  // namespace
