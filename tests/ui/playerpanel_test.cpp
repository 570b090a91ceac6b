// Player data panel rules: the ability block's fields, the value looks by
// kind and the change arrow's four bands.
#include "ui/playerpanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

TEST(PlayerPanel, AbilityFieldsReadTheirOwnBitsOnly) {
    struct Case {
        int index, word, shift, bits;
    };
    // Fields are 7 bits wide up to ability 25 and 3 bits from 26 on. Most words pack four of them
    // from bit 0, at 0, 7, 14 and 21; word 0 starts at bit 16 with two. The cases take the ends of
    // each run, where a wrong word or shift would show.
    const Case kCases[] = {
        {0, 0, 16, 7}, {1, 0, 23, 7}, {2, 1, 0, 7}, {5, 1, 21, 7}, {6, 2, 0, 7}, {13, 3, 21, 7},
        {17, 4, 21, 7}, {18, 5, 0, 7}, {20, 5, 14, 7}, {21, 6, 0, 7}, {24, 6, 21, 7}, {25, 7, 0, 7},
        {26, 7, 7, 3}, {27, 7, 10, 3}, {28, 7, 13, 3}, {29, 7, 16, 3},
    };
    for (const Case& c : kCases) {
        uint32_t block[MN_PDP_BLOCK_WORDS] = {};
        // The largest value of the field, 127 for 7 bits and 7 for 3 bits, so a width that is one
        // bit short is noticed.
        const uint32_t all = (1u << c.bits) - 1u;
        block[c.word] = all << c.shift;
        EXPECT_EQ(mnPdpGetAbility(block, c.index), int(all)) << c.index;
        // With one field full and the rest of the block empty, any other ability that reads
        // non-zero overlaps it.
        for (int other = 0; other < MN_PDP_ABILITIES; other++) {
            if (other != c.index) {
                EXPECT_EQ(mnPdpGetAbility(block, other), 0) << c.index << " seen by " << other;
            }
        }
        // The reverse picture: all bits set except this field. A read that is too wide or shifted
        // picks up a neighbour's bit and is no longer 0.
        std::memset(block, 0xff, sizeof block);
        block[c.word] &= ~(all << c.shift);
        EXPECT_EQ(mnPdpGetAbility(block, c.index), 0) << c.index << " reads no neighbour";
    }
    uint32_t block[MN_PDP_BLOCK_WORDS];
    // The block is all ones, so a 0 for index 30 or -1 has to come from the range check and not
    // from empty data.
    std::memset(block, 0xff, sizeof block);
    EXPECT_EQ(mnPdpGetAbility(block, 30), 0);
    EXPECT_EQ(mnPdpGetAbility(block, -1), 0);
    EXPECT_EQ(mnPdpGetAbility(nullptr, 0), 0);
}

TEST(PlayerPanel, SpecialsAndFlagsAreSingleBitsInTheirOrder) {
    struct Case {
        bool special;
        int index, word, bit;
    };
    // Specials climb: 0 to 3 are word 4 bits 28 to 31, then four each in words 5 and 6, then word
    // 7 from bit 21 to 31. Flags descend: word 3 bits 29 and 28, words 2 and 1 from bit 31 to 28,
    // then word 0 bits 31 and 30.
    const Case kCases[] = {
        {true, 0, 4, 28}, {true, 3, 4, 31}, {true, 4, 5, 28}, {true, 5, 5, 29}, {true, 7, 5, 31}, {true, 8, 6, 28}, {true, 11, 6, 31}, {true, 12, 7, 21},
        {true, 14, 7, 23}, {true, 15, 7, 24}, {true, 16, 7, 25}, {true, 22, 7, 31},
        {false, 0, 3, 29}, {false, 1, 3, 28}, {false, 2, 2, 31}, {false, 5, 2, 28}, {false, 6, 1, 31},
        {false, 9, 1, 28}, {false, 10, 0, 31}, {false, 11, 0, 30},
    };
    for (const Case& c : kCases) {
        uint32_t block[MN_PDP_BLOCK_WORDS] = {};
        block[c.word] = 1u << c.bit;
        const int count = c.special ? MN_PDP_SPECIALS : MN_PDP_FLAGS;
        // The whole range is read with one bit set, so two indexes that share a bit, or a swapped
        // order, fail at the index concerned.
        for (int i = 0; i < count; i++) {
            const int got = c.special ? mnPdpGetSpecial(block, i) : mnPdpGetFlag(block, i);
            EXPECT_EQ(got, i == c.index ? 1 : 0) << (c.special ? "special " : "flag ") << c.index << " at " << i;
        }
        std::memset(block, 0xff, sizeof block);
        block[c.word] &= ~(1u << c.bit);
        EXPECT_EQ(c.special ? mnPdpGetSpecial(block, c.index) : mnPdpGetFlag(block, c.index), 0)
            << c.index << " reads no neighbour";
    }
    uint32_t ones[MN_PDP_BLOCK_WORDS];
    std::memset(ones, 0xff, sizeof ones);
    // 23 and 12 are the first indexes past each range. The block is full of ones, so reading on
    // would return 1.
    EXPECT_EQ(mnPdpGetSpecial(ones, 23), 0);
    EXPECT_EQ(mnPdpGetFlag(ones, 12), 0);
    EXPECT_EQ(mnPdpGetFlag(nullptr, 0), 0);
}

TEST(PlayerPanel, ValueLooks) {
    struct Case {
        int kind, value;
        const char* text;
        int highlight;
        float bar;
    };
    // For 0 to 99 the highlight is 9 from 95 up, 8 from 90, 7 from 80 and -1 below, after
    // clamping. The eight grades show value + 1 over a bar of (value + 1) / 8, so 6 gives "7" and
    // 0.875. Beyond 7 the text stops at "9" and the bar at full. Letter grades clamp to 0 to 2 and
    // have no bar.
    const Case kCases[] = {
        {MN_PDP_VALUE_0_99, 95, "95", 9, 95.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 94, "94", 8, 94.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 90, "90", 8, 90.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 89, "89", 7, 89.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 80, "80", 7, 80.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 79, "79", -1, 79.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 127, "99", 9, 1.0f},
        {MN_PDP_VALUE_0_99, -4, "0", -1, 0.0f},
        {MN_PDP_VALUE_GRADES8, 7, "8", 9, 1.0f},
        {MN_PDP_VALUE_GRADES8, 6, "7", 8, 0.875f},
        {MN_PDP_VALUE_GRADES8, 5, "6", -1, 0.75f},
        {MN_PDP_VALUE_GRADES8, 0, "1", -1, 0.125f},
        {MN_PDP_VALUE_GRADES8, 8, "9", 9, 1.0f},
        {MN_PDP_VALUE_GRADES8, 40, "9", 9, 1.0f},
        {MN_PDP_VALUE_GRADE, 0, "C", -1, 0.0f},
        {MN_PDP_VALUE_GRADE, 1, "B", 7, 0.0f},
        {MN_PDP_VALUE_GRADE, 2, "A", 9, 0.0f},
        {MN_PDP_VALUE_GRADE, 9, "A", 9, 0.0f},
        {MN_PDP_VALUE_GRADE, -1, "C", -1, 0.0f},
    };
    for (const Case& c : kCases) {
        const PdpValueLook l = mnPdpValueLook(c.kind, c.value);
        EXPECT_STREQ(l.text, c.text) << c.kind << " " << c.value;
        EXPECT_EQ(l.highlight, c.highlight) << c.kind << " " << c.value;
        EXPECT_FLOAT_EQ(l.bar, c.bar) << c.kind << " " << c.value;
    }
    EXPECT_STREQ(mnPdpValueLook(5, 3).text, "") << "other kinds are drawn by the row";
}

TEST(PlayerPanel, ChangeArrowBands) {
    struct Case {
        int a, b, shown;
        uint8_t r;
        uint16_t u;
    };
    // The bands go by second minus first: +10 or more, +1 to +9, -1 to -9, and -10 or less, with 0
    // hiding the arrow. 59 against 60 and 41 against 40 sit on both sides of the two inner limits.
    const Case kCases[] = {
        {50, 50, 0, 0, 0},   {50, 60, 1, 248, 0}, {50, 59, 1, 255, 0}, {50, 51, 1, 255, 0},
        {50, 49, 1, 115, 11}, {50, 41, 1, 115, 11}, {50, 40, 1, 0, 11},  {99, 0, 1, 0, 11},
    };
    for (const Case& c : kCases) {
        const PdpArrowLook l = mnPdpChangeArrow(c.a, c.b);
        EXPECT_EQ(l.shown, c.shown) << c.a << " to " << c.b;
        // A hidden arrow's colour and texels mean nothing, so they are not checked.
        if (!c.shown) continue;
        EXPECT_EQ(l.colour[0], c.r) << c.a << " to " << c.b;
        EXPECT_EQ(l.colour[3], 255);
        // The texel's x tells the direction: 0 for a rise and 11 for a drop. The rest of the
        // rectangle is the same for both.
        EXPECT_EQ(l.texel[0], c.u) << c.a << " to " << c.b;
        EXPECT_EQ(l.texel[1], 42);
        EXPECT_EQ(l.texel[2], 11);
        EXPECT_EQ(l.texel[3], 12);
    }
    // Red differs little between the two rising bands, 248 against 255; green tells them apart
    // clearly, 64 against 242.
    EXPECT_EQ(mnPdpChangeArrow(50, 60).colour[1], 64);
    EXPECT_EQ(mnPdpChangeArrow(50, 59).colour[1], 242);
}

// --- the panel of rows ---

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        mnFontAliasInit();
        for (const UiLayout& l : uiLayouts()) {
            // Of the generated layouts just this one is registered for these tests.
            if (l.fileId != 0x1001A) continue;
            const PackBytes b = uiLayoutFile(l);
            // b lives for one turn of the loop, so the registry is given a heap copy that outlasts
            // it.
            ASSERT_NE(sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(b)), uint32_t(b.size())), nullptr);
        }
        // Counted after the set-up is complete, so TearDown compares with what existed before any
        // panel and finds what the panel left behind.
        widgetsBefore = sprWidgetLiveCount();
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        mnPdpDestroy(panel);
        EXPECT_EQ(sprWidgetLiveCount(), widgetsBefore) << "the panel's widgets went with it";
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "and the value arrows";
    }
    // Overwrites the stored pointer, so a test that opens a second panel has to destroy the first
    // one itself; otherwise its widgets would still be counted in TearDown.
    PlayerDataPanel* open(int kind, int rows = 4) {
        // Starts with x and y; the last value is the row height, so row 2 lies at 2 * 18 = 36.
        const float rect[4] = {-100.0f, -80.0f, 0.0f, 18.0f};
        panel = mnPdpCreate(kind, rect, rows);
        return panel;
    }
    // A missing label gives a readable word, so a comparison fails with a message instead of
    // reading through null.
    static std::string text(const Widget2D* label) { return label ? sprLabelGetString(label) : "(none)"; }
    // Compares all four colour bytes with the menu colour of that number; a missing widget counts
    // as not having it.
    static bool menuColour(const Widget2D* w, int n) {
        uint8_t c[4];
        mnGetColor(n, c);
        return w && std::memcmp(w->colour, c, 4) == 0;
    }
    // Measured along the top edge, from corner 0 to corner 1, since a bar shows its value by its
    // drawn width.
    static float width(const Sprite2D* s) { return s->corners[1].x - s->corners[0].x; }
    PlayerDataPanel* panel = nullptr;
    // The two players' ability blocks, zero at the start. Tests change words after mnPdpSetPlayer
    // and then set an item or refresh, as the panel reads the blocks again at those points.
    uint32_t a[MN_PDP_BLOCK_WORDS] = {}, b[MN_PDP_BLOCK_WORDS] = {};
    int widgetsBefore = 0, layoutsBefore = 0;
};

TEST_F(Panel, RowsSitOneRowHeightApartAndCountsAreClamped) {
    // Kind and row count are brought into range instead of refused: kind 7 becomes 2 and 0 rows
    // become 1. Further down, kind -1 becomes 0.
    ASSERT_NE(open(7, 0), nullptr);
    EXPECT_EQ(panel->kind, 2);
    EXPECT_EQ(panel->rowCount, 1);
    EXPECT_EQ(panel->selectedRow, -1);
    EXPECT_EQ(panel->arrowsShown, 1);
    mnPdpDestroy(panel);
    ASSERT_NE(open(-1, 3), nullptr);
    EXPECT_EQ(panel->kind, 0);
    EXPECT_EQ(panel->root->rect[0], -100.0f);
    EXPECT_EQ(panel->root->rect[1], -80.0f);
    EXPECT_EQ(panel->rows[2].row->rect[1], 36.0f);
    // A row index out of range gives the nearest end, so 9 is the last of three rows and -4 the
    // first. Callers get a row and not null.
    EXPECT_EQ(mnPdpGetRow(panel, 9), &panel->rows[2]);
    EXPECT_EQ(mnPdpGetRow(panel, -4), &panel->rows[0]);
    EXPECT_EQ(mnPdpCreate(0, nullptr, 3), nullptr);
}

// A 0-99 value: its text, the highlight by band and the bar filled to
// value / 99 of its width in the highlight colour.
TEST_F(Panel, AbilityValuesShowTheirBandAndBar) {
    struct Case {
        int value;
        const char* shown;
        int colour;  // -1 plain
    } const kCases[] = {{95, "95", 9}, {94, "94", 8}, {80, "80", 7}, {79, "79", -1}, {120, "99", 9}, {-3, "0", -1}};
    ASSERT_NE(open(0), nullptr);
    mnPdpSetPlayer(panel, 0, a);
    PlayerDataRow* r = mnPdpGetRow(panel, 0);
    for (const Case& c : kCases) {
        // Setting the item loads the value from the block, which is 0 here, so the case's own
        // value has to be set after it.
        mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 3);
        mnPdpRowSetValue(r, 0, c.value);
        const PdpColumn& col = r->columns[0];
        EXPECT_EQ(text(col.label), c.shown);
        EXPECT_EQ(col.label->alignH, 2u);
        // A highlighted label itself takes menu colour 0 and a plain one colour 2; the band's
        // colour goes to the bar and into the text's parameters.
        EXPECT_TRUE(menuColour(col.label, c.colour < 0 ? 2 : 0)) << c.value;
        ASSERT_NE(col.bar, nullptr);
        // The expected width uses the text shown and so includes the clamp: 95 gives 33 * 95 / 99,
        // about 31.7, and 120 is shown as 99 and fills all 33.
        EXPECT_FLOAT_EQ(width(col.bar), 33.0f * float(std::atoi(c.shown)) / 99.0f) << c.value;
        EXPECT_EQ(width(col.barBack), 33.0f);
        // White is what a bar keeps when its value has no highlight; otherwise the band's menu
        // colour replaces it.
        uint8_t tint[4], want[4] = {255, 255, 255, 255};
        sprGetColour(col.bar, tint);
        if (c.colour >= 0) mnGetColor(c.colour, want);
        EXPECT_EQ(std::memcmp(tint, want, 4), 0) << c.value;
        EXPECT_EQ(col.label->text->modeParam[0], want[0]) << "the highlight replaces the text's first colour";
        EXPECT_EQ(col.label->text->modeParam[4], 64);
    }
    // Read from the block: word 1 bits 21-27 for ability 5.
    a[1] = 88u << 21;
    mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 5);
    EXPECT_EQ(r->columns[0].value, 88);
    EXPECT_EQ(text(r->columns[0].label), "88");
    EXPECT_EQ(r->valueKind, MN_PDP_VALUE_0_99);
}

TEST_F(Panel, GradeAbilitiesShowOneMoreAndGradesShowLetters) {
    ASSERT_NE(open(1), nullptr);
    mnPdpSetPlayer(panel, 0, a);
    PlayerDataRow* r = mnPdpGetRow(panel, 1);
    // Ability 26 takes bits 7 to 9 of word 7, so 7 is its largest value. It is shown as 8 and
    // fills kind 1's bar of 27.
    a[7] = 7u << 7;  // ability 26
    mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 26);
    EXPECT_EQ(r->valueKind, MN_PDP_VALUE_GRADES8);
    EXPECT_EQ(text(r->columns[0].label), "8");
    EXPECT_FLOAT_EQ(width(r->columns[0].bar), 27.0f) << "full";
    mnPdpRowSetValue(r, 0, 6);
    EXPECT_EQ(text(r->columns[0].label), "7");
    EXPECT_FLOAT_EQ(width(r->columns[0].bar), 27.0f * 0.875f);
    // Value 2 counts as 3 of 8, so the bar is 27 * 0.375 = 10.125 wide, and the label stays plain.
    mnPdpRowSetValue(r, 0, 2);
    EXPECT_FLOAT_EQ(width(r->columns[0].bar), 27.0f * 0.375f);
    EXPECT_TRUE(menuColour(r->columns[0].label, 2));

    const char* kLetters[] = {"C", "B", "A"};
    // Indexed by grade like the letters: C has no highlight and falls back to the plain label
    // colour 2, while B and A take their bands 7 and 9.
    const int kColours[] = {2, 7, 9};
    for (int g = 0; g < 3; g++) {
        // The grade sits in bits 19 and 20 of word 7, right above the last 3-bit ability.
        a[7] = uint32_t(g) << 19;
        mnPdpRowSetItem(r, MN_PDP_ITEM_GRADE, 0);
        EXPECT_EQ(text(r->columns[0].label), kLetters[g]);
        uint8_t c[4];
        mnGetColor(kColours[g], c);
        EXPECT_EQ(r->columns[0].label->text->modeParam[0], c[0]) << g;
        // The bar exists from the ability shown in this row before, so the change of item has to
        // hide it.
        EXPECT_EQ(r->columns[0].bar->visible, 0) << "no bar for a grade";
    }
}

// Column 1 minus column 0 picks the change arrow's colour; equal values and
// a panel not comparing hide it.
TEST_F(Panel, TheChangeArrowFollowsTheDifference) {
    ASSERT_NE(open(0), nullptr);
    mnPdpSetPlayer(panel, 0, a);
    mnPdpSetPlayer(panel, 1, b);
    // Any flag but 0 turns comparing on and is kept as 1.
    mnPdpSetCompare(panel, 2);
    EXPECT_EQ(panel->compare, 1);
    PlayerDataRow* r = mnPdpGetRow(panel, 0);
    struct Case {
        int first, second;
        uint8_t red;  // 0 with visible 0: hidden
        int shown;
    } const kCases[] = {{50, 60, 248, 1}, {50, 59, 255, 1}, {50, 50, 0, 0}, {50, 41, 115, 1}, {50, 40, 0, 1}};
    for (const Case& c : kCases) {
        // Ability 0 starts at bit 16 of word 0. The blocks are changed first and the item set
        // after, because setting it is what reads both players.
        a[0] = uint32_t(c.first) << 16;
        b[0] = uint32_t(c.second) << 16;
        mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 0);
        EXPECT_EQ(text(r->columns[1].label), std::to_string(c.second));
        EXPECT_EQ(r->columns[1].label->visible, 1);
        ASSERT_NE(r->changeArrow, nullptr);
        EXPECT_EQ(r->changeArrow->visible, c.shown) << c.second;
        // The shown flag decides, not the red value: a drop of 10 has red 0 as well and is
        // visible.
        if (!c.shown) continue;
        uint8_t got[4];
        sprGetColour(r->changeArrow, got);
        EXPECT_EQ(got[0], c.red) << c.second;
        EXPECT_EQ(r->changeArrow->corners[0].x, 122.0f);
    }
    // A difference of 20 would show the arrow while comparing, so its absence after the refresh
    // comes from the compare switch alone.
    a[0] = 50u << 16;
    b[0] = 70u << 16;
    mnPdpSetCompare(panel, 0);
    mnPdpRefresh(panel);
    EXPECT_EQ(r->changeArrow->visible, 0) << "not comparing";
    EXPECT_EQ(r->columns[1].label->visible, 0) << "nor column 1";
    EXPECT_EQ(text(r->columns[0].label), "50");
    mnPdpDestroy(panel);
    ASSERT_NE(open(2), nullptr);
    mnPdpSetCompare(panel, 1);
    EXPECT_EQ(panel->compare, 0) << "kind 2 has one column";
    mnPdpRowSetValue(mnPdpGetRow(panel, 0), 1, 30);
    EXPECT_EQ(mnPdpGetRow(panel, 0)->columns[1].value, 0);
    // Index 2 is past the last column of any kind. The write has to be dropped rather than land in
    // column 1.
    mnPdpRowSetValue(mnPdpGetRow(panel, 0), 2, 30);
    EXPECT_EQ(mnPdpGetRow(panel, 0)->columns[1].value, 0) << "no column 2";
}

TEST_F(Panel, AnIndexOutOfItsRangeHidesTheRow) {
    struct Case {
        int kind, type, index;
        // Each range is tried at its last good index and the first bad one: 29 and 30, 22 and 23,
        // 11 and 12. Kind 2 has no flags, position takes index 0 alone, type 9 is unknown, and
        // free text accepts any index, since it reads no value.
        bool valid;
    } const kCases[] = {
        {0, MN_PDP_ITEM_ABILITY, 29, true}, {0, MN_PDP_ITEM_ABILITY, 30, false}, {0, MN_PDP_ITEM_SPECIAL, 22, true},
        {0, MN_PDP_ITEM_SPECIAL, 23, false}, {0, MN_PDP_ITEM_FLAG, 11, true},    {0, MN_PDP_ITEM_FLAG, 12, false},
        {2, MN_PDP_ITEM_FLAG, 0, false},     {1, MN_PDP_ITEM_POSITION, 1, false}, {1, MN_PDP_ITEM_SIDE, 0, true},
        {0, MN_PDP_ITEM_ABILITY, -1, false}, {0, 9, 0, false},                     {0, MN_PDP_ITEM_TEXT, 500, true},
    };
    for (const Case& c : kCases) {
        // On the first turn no panel is open yet and the pointer is null; later turns close the
        // previous kind's panel.
        mnPdpDestroy(panel);
        ASSERT_NE(open(c.kind), nullptr);
        PlayerDataRow* r = mnPdpGetRow(panel, 2);
        mnPdpRowSetItem(r, c.type, c.index);
        EXPECT_EQ(r->row->visible, c.valid ? 1 : 0) << c.kind << " " << c.type << " " << c.index;
        // A refused item is stored as invalid instead of keeping the type that was asked for.
        EXPECT_EQ(r->itemType, c.valid ? c.type : MN_PDP_ITEM_INVALID);
    }
    // A row made valid again shows.
    PlayerDataRow* r = mnPdpGetRow(panel, 1);
    // Row 1 is made invalid first, so the next call has to bring back a row that was really
    // hidden.
    mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 40);
    EXPECT_EQ(r->row->visible, 0);
    mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 1);
    EXPECT_EQ(r->row->visible, 1);
    mnPdpShowRows(panel, 0);
    EXPECT_EQ(r->row->visible, 0) << "all rows hidden";
    mnPdpShowRows(panel, 1);
    EXPECT_EQ(r->row->visible, 1);
}

TEST_F(Panel, OnOffPositionSideAndFreeTextRows) {
    ASSERT_NE(open(0), nullptr);
    mnPdpSetPlayer(panel, 0, a);
    PlayerDataRow* r = mnPdpGetRow(panel, 0);
    // Special ability 15: word 7 bit 24.
    a[7] = 1u << 24;
    mnPdpRowSetItem(r, MN_PDP_ITEM_SPECIAL, 15);
    EXPECT_EQ(r->columns[0].value, 1);
    EXPECT_EQ(r->columns[0].label->visible, 1) << "on";
    a[7] = 0;
    // The item is not set again: the refresh alone reads the cleared bit and hides the label.
    mnPdpRefresh(panel);
    EXPECT_EQ(r->columns[0].label->visible, 0) << "off hides it";
    // Position: word 0 bits 12-15, an icon in the icon rectangle.
    a[0] = 5u << 12;
    mnPdpRowSetItem(r, MN_PDP_ITEM_POSITION, 0);
    ASSERT_NE(r->columns[0].icon, nullptr);
    EXPECT_EQ(r->columns[0].icon->visible, 1);
    EXPECT_EQ(r->columns[0].icon->corners[0].x, 90.0f);
    EXPECT_EQ(r->columns[0].label->visible, 0);
    // This row has not shown an ability, so its bar may not have been made; no bar counts as
    // hidden.
    EXPECT_EQ(r->columns[0].bar ? r->columns[0].bar->visible : 0, 0);
    a[0] = 1u << 12;  // icon 1 shows nothing
    mnPdpRefresh(panel);
    EXPECT_EQ(r->columns[0].icon->visible, 0);
    // Side: word 3 bits 30-31, word 0 bit 0 the variant.
    for (uint32_t side : {0u, 1u, 2u}) {
        for (uint32_t variant : {0u, 1u}) {
            a[3] = side << 30;
            a[0] = variant;
            mnPdpRowSetItem(r, MN_PDP_ITEM_SIDE, 0);
            EXPECT_EQ(r->columns[0].value, int(side));
            EXPECT_EQ(r->variant, variant);
            EXPECT_EQ(r->columns[0].label->alignH, 18u);
            EXPECT_EQ(r->columns[0].label->visible, 1);
        }
    }
    // Free text: the owner's text as the name, no value.
    mnPdpRowSetItem(r, MN_PDP_ITEM_TEXT, 0);
    mnPdpRowSetText(r, "Captain");
    EXPECT_EQ(text(r->name), "Captain");
    EXPECT_EQ(r->columns[0].label->visible, 0);
    // An ability row gets its name from its item, so text set from outside must be ignored there.
    mnPdpRowSetItem(mnPdpGetRow(panel, 1), MN_PDP_ITEM_ABILITY, 0);
    mnPdpRowSetText(mnPdpGetRow(panel, 1), "not a text row");
    EXPECT_STRNE(mnPdpGetRow(panel, 1)->text, "not a text row");
}

// Selection: the name in menu colour 3, the two value arrows beside the
// value column while arrows are shown; deselected rows lose both.
TEST_F(Panel, ASelectedRowLightsItsNameAndShowsItsValueArrows) {
    ASSERT_NE(open(1), nullptr);
    mnPdpSetPlayer(panel, 0, a);
    // All four rows get valid items, so the selection can move between rows that are visible.
    for (int i = 0; i < 4; i++) mnPdpRowSetItem(mnPdpGetRow(panel, i), MN_PDP_ITEM_ABILITY, i);
    PlayerDataRow* r = mnPdpGetRow(panel, 2);
    EXPECT_TRUE(menuColour(r->name, 2));
    mnPdpSelectRow(panel, 2);
    EXPECT_EQ(panel->selectedRow, 2);
    EXPECT_TRUE(menuColour(r->name, 3));
    EXPECT_TRUE(menuColour(r->columns[0].label, 0)) << "a selected row's values in colour 0";
    ASSERT_NE(r->valueArrows[0], nullptr);
    ASSERT_NE(r->valueArrows[1], nullptr);
    EXPECT_EQ(r->valueArrows[0]->visible, 1);
    // The arrows frame kind 1's number, which starts at 92 and is 32 wide. The left one is 14 wide
    // and ends where the number begins, at 78; the right one starts one unit after it, at 125.
    EXPECT_EQ(r->valueArrows[0]->rect[0], 92.0f - 14.0f);
    EXPECT_EQ(r->valueArrows[1]->rect[0], 92.0f + 32.0f + 1.0f);
    EXPECT_EQ(r->valueArrows[0]->rect[1], 0.0f) << "14 high: 7 - 7";
    // Hiding the arrows leaves the selection as it is, so showing them again brings them back
    // without a new select.
    mnPdpShowArrows(panel, 0);
    EXPECT_EQ(r->valueArrows[0]->visible, 0);
    mnPdpShowArrows(panel, 1);
    EXPECT_EQ(r->valueArrows[1]->visible, 1);
    // Selecting another row has to undo the first one: its name goes back to colour 2 and its
    // arrows vanish, so one row at a time is lit.
    mnPdpSelectRow(panel, 0);
    EXPECT_TRUE(menuColour(r->name, 2));
    EXPECT_EQ(r->valueArrows[0]->visible, 0) << "deselected";
    EXPECT_EQ(panel->rows[0].selected, 1);
    // An index past the last row clears the selection, unlike mnPdpGetRow, which would take the
    // nearest row.
    mnPdpSelectRow(panel, 9);
    EXPECT_EQ(panel->selectedRow, -1);
    EXPECT_EQ(panel->rows[0].selected, 0);
    const float at[3] = {5.0f, 6.0f, 40.0f};
    mnPdpSetPosition(panel, at);
    EXPECT_EQ(panel->root->rect[0], 5.0f);
    EXPECT_EQ(panel->root->rect[1], 6.0f);
    // The third value is the depth. It has to reach the rows too, and not just the root.
    EXPECT_EQ(panel->rows[3].row->z, 40.0f);
}

// Names by panel kind: kinds 0 and 1 share the first tables, kind 2 has its
// own; the flags are not in kind 2. Side values by value and variant.
TEST(PlayerPanel, ItemNamesAndSideTexts) {
    // An id of 0 means the item has no name, as for free text, flags in kind 2 and indexes out of
    // range. Kind 9 gives the same name as kind 2, the last one.
    struct Case {
        int kind, type, index;
        TextId id;
    } const kCases[] = {
        {0, MN_PDP_ITEM_ABILITY, 3, 0x24005b}, {1, MN_PDP_ITEM_ABILITY, 3, 0x24005b}, {2, MN_PDP_ITEM_ABILITY, 3, 0x240006},
        {2, MN_PDP_ITEM_ABILITY, 29, 0x240044}, {0, MN_PDP_ITEM_SPECIAL, 22, 0x25001b}, {2, MN_PDP_ITEM_SPECIAL, 22, 0x25004e},
        {0, MN_PDP_ITEM_FLAG, 11, 0x650001},   {2, MN_PDP_ITEM_FLAG, 0, 0},             {0, MN_PDP_ITEM_POSITION, 0, 0x650030},
        {2, MN_PDP_ITEM_GRADE, 0, 0x250032},   {2, MN_PDP_ITEM_SIDE, 0, 0x650039},      {1, MN_PDP_ITEM_SIDE, 0, 0x65003d},
        {0, MN_PDP_ITEM_TEXT, 0, 0},           {0, MN_PDP_ITEM_ABILITY, 30, 0},         {9, MN_PDP_ITEM_ABILITY, 3, 0x240006},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(mnPdpItemName(c.kind, c.type, c.index), c.id) << c.kind << " " << c.type << " " << c.index;
    // Sides 0 and 1 each have a text per variant, and the order is not regular: variant 0 has the
    // higher id for side 0 and the lower one for side 1. Any other side, -1 included, shares a
    // single text.
    EXPECT_EQ(mnPdpSideText(0, 0), 0x6c0071u);
    EXPECT_EQ(mnPdpSideText(0, 1), 0x6c0070u);
    EXPECT_EQ(mnPdpSideText(1, 0), 0x6c0072u);
    EXPECT_EQ(mnPdpSideText(1, 1), 0x6c0073u);
    EXPECT_EQ(mnPdpSideText(2, 1), 0x6c0074u);
    EXPECT_EQ(mnPdpSideText(-1, 0), 0x6c0074u);
    // The one-value items read index 0 only.
    uint32_t block[MN_PDP_BLOCK_WORDS] = {};
    // Each field is filled completely: four bits of position give 15, two bits of side and of
    // grade give 3. Index 1 must then read 0 although the bits are set.
    block[0] = 0xfu << 12;
    block[3] = 3u << 30;
    block[7] = 3u << 19;
    for (int type : {MN_PDP_ITEM_POSITION, MN_PDP_ITEM_SIDE, MN_PDP_ITEM_GRADE}) {
        EXPECT_EQ(mnPdpReadItem(block, type, 0), type == MN_PDP_ITEM_POSITION ? 15 : 3) << type;
        EXPECT_EQ(mnPdpReadItem(block, type, 1), 0) << type;
        EXPECT_EQ(mnPdpReadItem(nullptr, type, 0), 0) << type;
    }
    EXPECT_EQ(mnPdpReadItem(block, MN_PDP_ITEM_TEXT, 0), 0);
}

// The parts' rectangles by kind: numbers, texts and bars of both columns.
struct Geometry {
    // Indexed by column, then x, y, width, height. All zeros mean that the kind has no such part
    // in that column.
    float number[2][4], text[2][4], bar[2][4];
};
// Indexed by kind. Kind 0 has two columns but one bar, kind 1 has both twice, and kind 2 has a
// single column whose texts are wider than its numbers, 71 against 16.
const Geometry kGeometry[3] = {
    {{{86, 0, 32, 14}, {122, 0, 32, 14}}, {{86, 0, 32, 14}, {122, 0, 32, 14}}, {{121, 4, 33, 6}, {0, 0, 0, 0}}},
    {{{92, 0, 32, 14}, {152, 0, 32, 14}}, {{92, 0, 32, 14}, {152, 0, 32, 14}}, {{127, 4, 27, 6}, {187, 4, 27, 6}}},
    {{{210, 0, 16, 16}, {0, 0, 0, 0}}, {{210, 0, 71, 16}, {0, 0, 0, 0}}, {{246, 5, 35, 6}, {0, 0, 0, 0}}},
};

// Where each kind puts its parts.
TEST_F(Panel, EachKindPlacesItsParts) {
    struct Case {
        int kind;
        float name[4], number[2], bar1;  // bar1: column 1's bar x, 0 none
        float icon0;
    } const kCases[] = {
        {0, {0, 0, 100, 14}, {86, 122}, 0, 90},
        {1, {0, 0, 100, 14}, {92, 152}, 187, 108},
        {2, {0, 0, 192, 16}, {210, 0}, 0, 210},
    };
    for (const Case& c : kCases) {
        mnPdpDestroy(panel);
        ASSERT_NE(open(c.kind), nullptr);
        mnPdpSetPlayer(panel, 0, a);
        mnPdpSetPlayer(panel, 1, b);
        // Comparing is switched on for each kind so that column 1 shows where there is one; kind 2
        // ignores it.
        mnPdpSetCompare(panel, 1);
        PlayerDataRow* r = mnPdpGetRow(panel, 0);
        mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 0);
        ASSERT_NE(r->name, nullptr);
        for (int i = 0; i < 4; i++) EXPECT_EQ(r->name->rect[i], c.name[i]) << c.kind << " " << i;
        EXPECT_EQ(r->name->alignH, 16u);
        EXPECT_EQ(r->name->alignV, 2u);
        EXPECT_EQ(r->columns[0].label->rect[0], c.number[0]) << c.kind;
        if (c.kind != 2) {
            EXPECT_EQ(r->columns[1].label->rect[0], c.number[1]) << c.kind;
            EXPECT_EQ(r->columns[1].label->visible, 1);
        } else {
            // Either answer will do: the second label was not made, or it was made and is hidden.
            EXPECT_TRUE(r->columns[1].label == nullptr || r->columns[1].label->visible == 0) << "one column";
        }
        if (c.bar1 > 0) {
            ASSERT_NE(r->columns[1].bar, nullptr);
            EXPECT_EQ(r->columns[1].bar->corners[0].x, c.bar1);
        } else {
            EXPECT_TRUE(r->columns[1].bar == nullptr || r->columns[1].bar->visible == 0) << c.kind;
        }
        // The whole rectangles of the numbers, the bars and the texts, by column.
        const Geometry& g = kGeometry[c.kind];
        for (int col = 0; col < (c.kind == 2 ? 1 : 2); col++) {
            const Widget2D* l = r->columns[col].label;
            for (int i = 0; i < 4; i++) EXPECT_EQ(l->rect[i], g.number[col][i]) << c.kind << " number " << col << " " << i;
            // The back is measured rather than the bar, because the bar's width follows the value,
            // and that is 0 here.
            const Sprite2D* back = r->columns[col].barBack;
            if (g.bar[col][2] > 0) {
                ASSERT_NE(back, nullptr) << c.kind << " " << col;
                EXPECT_EQ(back->corners[0].x, g.bar[col][0]) << c.kind << " bar " << col;
                EXPECT_EQ(back->corners[0].y, g.bar[col][1]) << c.kind << " bar " << col;
                // Corner 3 is the bottom right, so x and width are added before comparing: kind 0
                // gives 121 + 33 = 154, and below it 4 + 6 = 10.
                EXPECT_EQ(back->corners[3].x, g.bar[col][0] + g.bar[col][2]) << c.kind << " bar " << col;
                EXPECT_EQ(back->corners[3].y, g.bar[col][1] + g.bar[col][3]) << c.kind << " bar " << col;
                EXPECT_EQ(sprUvWordU(back->uv[0].packed), 117);
                EXPECT_EQ(sprUvWordU(r->columns[col].bar->uv[0].packed), 121) << "the bar's own texel";
                EXPECT_EQ(sprUvWordU(r->columns[col].bar->uv[3].packed), 122);
                EXPECT_EQ(sprUvWordV(r->columns[col].bar->uv[3].packed), 126);
            }
        }
        // 77 and 12 differ, so a column that read the wrong player would show the other number.
        a[0] = 77u << 16;
        b[0] = 12u << 16;
        mnPdpRefresh(panel);
        EXPECT_EQ(text(r->columns[0].label), "77") << "a refresh reads the players again, row 0 too";
        if (c.kind != 2) {
            EXPECT_EQ(text(r->columns[1].label), "12");
        }
        a[0] = b[0] = 0;
        // Side is a text item, so its label moves from the number rectangle to the text rectangle.
        // That makes a difference in kind 2, where the width goes from 16 to 71.
        mnPdpRowSetItem(r, MN_PDP_ITEM_SIDE, 0);
        for (int col = 0; col < (c.kind == 2 ? 1 : 2); col++)
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(r->columns[col].label->rect[i], g.text[col][i]) << c.kind << " text " << col << " " << i;
        mnPdpRowSetItem(r, MN_PDP_ITEM_POSITION, 0);
        EXPECT_EQ(r->columns[0].icon->corners[0].x, c.icon0) << c.kind;
        // Position 5 has an icon to show. The position bits lie below ability 0's, so the ability
        // row set next still reads 0 and has to hide the icon by itself.
        a[0] = 5u << 12;
        mnPdpRefresh(panel);
        EXPECT_EQ(r->columns[0].icon->visible, 1);
        mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 0);
        EXPECT_EQ(r->columns[0].icon->visible, 0) << "an ability row shows no icon";
        a[0] = 0;
        // Kind 2 shows an off special ability in colour 0; the others hide it.
        mnPdpRowSetItem(r, MN_PDP_ITEM_SPECIAL, 0);
        EXPECT_EQ(r->columns[0].label->visible, c.kind == 2 ? 1 : 0) << c.kind;
        if (c.kind == 2) {
            uint8_t lit[4];
            mnGetColor(0, lit);
            EXPECT_EQ(std::memcmp(r->columns[0].label->text->modeParam, lit, 4), 0);
            EXPECT_TRUE(menuColour(r->columns[0].label, 0)) << "a lit label in colour 0";
            // The value arrows of an on/off row sit beside the number rectangle.
            mnPdpSelectRow(panel, 0);
            ASSERT_NE(r->valueArrows[1], nullptr);
            // The number rectangle is 16 wide, so the right arrow stands at 227. Measured from the
            // 71 wide text rectangle it would be at 282.
            EXPECT_EQ(r->valueArrows[1]->rect[0], 210.0f + 16.0f + 1.0f);
            EXPECT_EQ(sprTextGetFontId(r->name->text), 23u) << "kind 2 names in font 23";
            EXPECT_EQ(sprTextGetFontId(r->columns[0].label->text), 33u) << "but its values in font 33";
            mnPdpRowSetItem(r, MN_PDP_ITEM_GRADE, 0);
            EXPECT_EQ(r->columns[0].label->rect[2], 71.0f) << "a grade takes the text rectangle in kind 2";
        } else {
            EXPECT_EQ(sprTextGetFontId(r->name->text), 33u);
            // The row is changed back to an ability so that the font of a number is checked, not
            // that of the hidden special.
            mnPdpRowSetItem(r, MN_PDP_ITEM_ABILITY, 0);
            EXPECT_EQ(sprTextGetFontId(r->columns[0].label->text), 33u);
        }
    }
}

}  // namespace
