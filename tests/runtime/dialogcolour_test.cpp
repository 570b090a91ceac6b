// A dialog window's element colours: titles keep two slots, body lines and
// option rows ten; an index past either end lands on the nearest slot.
#include <gtest/gtest.h>

#include "ui/dialog.h"

namespace {

TEST(DialogColour, IndexClampedBySection) {
    mnDlgInterimReset();
    MnDialog* w = mnDlgCreateDefault();
    ASSERT_NE(w, nullptr);
    struct Case { int section, index, lands; };
    const Case cases[] = {
        {MN_DLG_SECTION_TITLE, 0, 0},   {MN_DLG_SECTION_TITLE, 1, 1},   {MN_DLG_SECTION_TITLE, 5, 1},
        {MN_DLG_SECTION_TITLE, -3, 0},  {MN_DLG_SECTION_LINE, 7, 7},    {MN_DLG_SECTION_LINE, 9, 9},
        {MN_DLG_SECTION_LINE, 12, 9},   {MN_DLG_SECTION_OPTION, 4, 4},  {MN_DLG_SECTION_OPTION, 10, 9},
        {MN_DLG_SECTION_OPTION, -1, 0},
    };
    uint8_t n = 1;
    for (const Case& c : cases) {
        const uint8_t rgba[4] = {n, uint8_t(n + 1), uint8_t(n + 2), 255};
        mnDlgSetColourShown(w, c.section, c.index, rgba);
        const uint8_t* got = mnDlgInterimColour(w, c.section, c.lands);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got[0], n) << c.section << " " << c.index;
        EXPECT_EQ(got[2], uint8_t(n + 2)) << c.section << " " << c.index;
        n = uint8_t(n + 10);
    }
    // A title index past 1 never reaches slot 2 of the title section.
    EXPECT_EQ(mnDlgInterimColour(w, MN_DLG_SECTION_TITLE, 1)[0], 21);
    // No section 3, no colour, no window: nothing is written.
    const uint8_t red[4] = {200, 0, 0, 255};
    mnDlgSetColourShown(w, 3, 0, red);
    mnDlgSetColourShown(w, MN_DLG_SECTION_LINE, 0, nullptr);
    mnDlgSetColourShown(nullptr, MN_DLG_SECTION_LINE, 0, red);
    EXPECT_NE(mnDlgInterimColour(w, MN_DLG_SECTION_LINE, 0)[0], 200);
    mnDlgInterimReset();
}

}  // namespace
