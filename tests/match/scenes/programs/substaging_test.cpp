// The substitution scene's staging choices: styles by the reason of the
// change, the motions and files they play, the camera rows and the board.
#include <gtest/gtest.h>

#include <set>

#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"

namespace {

// The arguments run code, leads, outgoing, forced, while the braces fill the struct in its own
// order, so sub(3, 1) is code 3 for a leading side, not a forced one. The leading 1 marks the
// place as taken.
SubStyleInput sub(int code, int leads = 0, int outgoing = 1, int forced = 0) {
    return {1, uint8_t(outgoing), int8_t(code), uint8_t(forced), uint8_t(leads)};
}
// An empty place: the first member is 0 and the code is -1, and the style expected for it is 255.
constexpr SubStyleInput kNone = {0, 0, -1, 0, 0};

TEST(SubstitutionStyles, TheReasonAndTheScoreChooseTheStyle) {
    struct Case {
        const char* what;
        SubStyleInput a, b;
        int r;
        int style0, style1;
    };
    // With one place filled, the low bit of r picks within a pair: not leading, draw 2 gives style
    // 0 and draw 3 gives style 1. Two places never share a style here, so two injured players get
    // 5 and then 4.
    const Case cases[] = {
        {"no substitution, no style", kNone, kNone, 0, 255, 255},
        {"injured", sub(6), kNone, 0, 5, 255},
        {"injured twice: the second takes the pair's other", sub(6), sub(6), 0, 5, 4},
        {"forced", sub(0, 0, 1, 1), kNone, 0, 6, 255},
        {"forced twice", sub(0, 0, 1, 1), sub(1, 1, 1, 1), 1, 6, 2},
        {"not leading, even draw", sub(2), kNone, 2, 0, 255},
        {"not leading, odd draw", sub(2), kNone, 3, 1, 255},
        {"not leading twice", sub(2), sub(1), 0, 0, 1},
        {"leading with a tired player", sub(4, 1), kNone, 1, 4, 255},
        {"leading with code 3", sub(3, 1), sub(3, 1), 0, 4, 2},
        {"leading with code 2, even draw", sub(2, 1), kNone, 0, 2, 255},
        {"leading with code 5, odd draw", sub(5, 1), kNone, 1, 3, 255},
        {"nobody to show going off, even draw", sub(0, 0, 0), sub(0, 0, 0), 0, 7, 8},
        {"nobody to show going off, odd draw", sub(0, 0, 0), kNone, 1, 8, 255},
        {"without an outgoing person an injury still plays 7 or 8", sub(6, 0, 0), kNone, 0, 7, 255},
        {"the injury outranks a forced reason", sub(6, 0, 1, 1), kNone, 0, 5, 255},
        {"only the second place shown", kNone, sub(6), 0, 255, 5},
    };
    for (const Case& c : cases) {
        const SubStyleInput in[2] = {c.a, c.b};
        // 9 is neither a style (0 to 8) nor the 255 of an empty place, so an entry the function
        // left unwritten fails the comparison.
        uint8_t style[2] = {9, 9};
        scrSubstitutionChooseStyles(in, c.r, style);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(style[0], c.style0);
        EXPECT_EQ(style[1], c.style1);
    }
}

TEST(SubstitutionStyles, EveryPairOfStylesHasAMotionSet) {
    // The first set holding both styles; a style pair no set holds has none.
    struct Case {
        int a, b, set;
    };
    // 255 matches any set, and the order of the two styles does not matter. Styles 5 and 255 give
    // 13, the lowest set with a 5 in it, although 14, 15 and 16 hold one too.
    const Case cases[] = {
        {255, 255, 0}, {0, 255, 1}, {255, 4, 1}, {1, 255, 2}, {2, 255, 3}, {3, 255, 4}, {0, 1, 3}, {0, 3, 4},
        {2, 4, 5},     {3, 6, 6},   {1, 7, 7},   {3, 7, 8},   {6, 7, 9},   {0, 8, 10},  {2, 8, 11},  {4, 8, 12},
        {1, 5, 13},    {3, 5, 14},  {4, 5, 15},  {5, 6, 15},  {7, 8, 16},  {5, 8, 16},  {5, 255, 13}, {0, 0, 1},
        {7, 255, 7},   {8, 255, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "styles " << c.a << ", " << c.b);
        EXPECT_EQ(scrStyleMotionSetOf(uint8_t(c.a), uint8_t(c.b)), c.set);
    }
    // Every pair the style choice can give is held by some set.
    for (int a = 0; a < 9; a++)
        for (int b = 0; b < 9; b++) EXPECT_NE(scrStyleMotionSetOf(uint8_t(a), uint8_t(b)), SUB_MOTION_SET_NONE) << a << b;
    // These two readers take their styles from the shared work instead of arguments. Styles 2 and
    // 5 meet in set 14, and the file is 145, that of style 2 in the first place; style 5 alone
    // would be 148.
    SubstitutionWork.style[0] = 2;
    SubstitutionWork.style[1] = 5;
    EXPECT_EQ(scrStyleMotionSetIndex(), 14);
    EXPECT_EQ(scrStyleSceneFile(), 145);
    // The work is global, so the styles written above must not stay behind for a later test.
    scrSubstitutionClearWork();
}

TEST(SubstitutionStyles, TheThreeStylesOfASetPlayThreeDifferentPairs) {
    // Indexed by set number. Row 0 only fills the place of set 0, which holds no styles, and the
    // loop starts at 1.
    const uint8_t sets[17][3] = {
        {0, 0, 0}, {0, 4, 6}, {1, 4, 6}, {0, 1, 2}, {0, 1, 3}, {2, 3, 4}, {2, 3, 6}, {0, 1, 7}, {2, 3, 7},
        {4, 6, 7}, {0, 1, 8}, {2, 3, 8}, {4, 6, 8}, {0, 1, 5}, {2, 3, 5}, {4, 5, 6}, {5, 7, 8},
    };
    for (int set = 1; set <= 16; set++) {
        // Collects the first motion of each style's pair, so its size is the number of different
        // pairs the set plays.
        std::set<int> firsts;
        for (int k = 0; k < 3; k++) {
            const int style = sets[set][k];
            const int a = scrStyleMotionAlias(0, set, style);
            const int b = scrStyleMotionAlias(1, set, style);
            SCOPED_TRACE(testing::Message() << "set " << set << " style " << style);
            EXPECT_EQ(b, a + 1);
            EXPECT_GE(a, 1435);
            EXPECT_LE(b, 1440);
            // Pairs start at 1435, 1437 or 1439. An even start would overlap two pairs and still
            // pass the range checks.
            EXPECT_EQ((a - 1435) % 2, 0);
            firsts.insert(a);
        }
        // Set 16's styles 7 and 8 share their pair.
        EXPECT_EQ(firsts.size(), set == 16 ? 2u : 3u) << "set " << set;
    }
    EXPECT_EQ(scrStyleMotionAlias(0, 16, 7), 1435);
    EXPECT_EQ(scrStyleMotionAlias(1, 16, 8), 1436);
}

TEST(SubstitutionStyles, ExtraRolesAndSetsOutsideTheTable) {
    struct Case {
        int second, set, role, id;
    };
    // Roles 10 and 11 have ids of their own, and role 10 gives the same one for both persons.
    // Roles 9 and 12 give 65535, while a set outside 1 to 16 gives 0. The pair does not follow the
    // place in the set: style 1 is the second style of set 4 but plays the third pair, hence 1440.
    // Style 0, which set 5 lacks, falls to the first pair.
    const Case cases[] = {
        {0, 3, 10, 1442}, {1, 3, 10, 1442}, {0, 3, 11, 1441}, {0, 3, 9, 65535}, {0, 3, 12, 65535},
        {0, 0, 0, 0},     {0, 17, 0, 0},    {1, 5, 0, 1436},  {0, 6, 6, 1439},  {1, 4, 1, 1440},
    };
    for (const Case& c : cases) EXPECT_EQ(scrStyleMotionAlias(c.second, c.set, c.role), c.id) << c.set << "/" << c.role;
}

TEST(SubstitutionStyles, EachStyleHasItsSceneFile) {
    // The files do not simply count up with the style: style 6 has 142, below the 143 of style 0.
    // The last entry is for 255, no style, which the loop passes in place of 9.
    const int files[10] = {143, 144, 145, 146, 147, 148, 142, 149, 150, 0};
    for (int s = 0; s < 10; s++) EXPECT_EQ(scrStyleSceneFileOf(uint8_t(s == 9 ? 255 : s)), files[s]) << s;
}

TEST(SubstitutionCamera, TheRowFollowsTheStyleTheSideAndTheDraw) {
    struct Case {
        const char* what;
        int style, side, d, n, same, stored;
        int row;
    };
    // The same-side flag does not push all styles one way. For style 2 with code 5 and draw 0 it
    // moves row 14 to 15, but for styles 5, 7 and 8 with draw 1 it gives the lower row, such as 31
    // instead of 32.
    const Case cases[] = {
        {"style 0", 0, 0, 5, 0, 0, 0, 4},
        {"style 0 side 1", 0, 1, 5, 0, 0, 0, 7},
        {"style 1 side 1", 1, 1, 4, 0, 0, 0, 12},
        {"style 2", 2, 0, 3, 0, 0, 0, 17},
        {"style 2 side 1", 2, 1, 2, 0, 0, 0, 20},
        {"style 2 code 5", 2, 0, 1, 1, 0, 0, 15},
        {"style 2 code 5 even", 2, 0, 0, 1, 0, 0, 14},
        {"style 2 code 5 same side", 2, 0, 0, 1, 1, 0, 15},
        {"style 2 code 5 same side, side 1", 2, 1, 0, 1, 1, 0, 19},
        {"style 3", 3, 1, 1, 0, 0, 0, 25},
        {"style 3 code 5 same side", 3, 0, 0, 1, 1, 0, 23},
        {"style 4 code 5", 4, 0, 1, 1, 0, 0, 26},
        {"style 4", 4, 0, 1, 0, 0, 0, 28},
        {"style 4 stored", 4, 0, 5, 0, 0, 1, 28},
        {"style 5 odd", 5, 0, 1, 0, 0, 0, 30},
        {"style 5 same side", 5, 0, 1, 0, 1, 0, 29},
        {"style 6", 6, 1, 1, 0, 0, 0, 1},
        {"style 7", 7, 0, 1, 0, 0, 0, 32},
        {"style 7 same side", 7, 0, 1, 0, 1, 0, 31},
        {"style 8", 8, 0, 1, 0, 0, 0, 34},
        {"style 8 same side", 8, 0, 1, 0, 1, 0, 33},
        {"no style", 255, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scrSubstitutionShotRow(uint8_t(c.style), c.side, c.d, c.n, c.same, c.stored), c.row);
    }
    // One buffer serves all three calls and is not cleared between them, so the third entry is
    // checked only after the first call.
    SubShot list[3];
    scrSubstitutionShotList(13, list);
    EXPECT_EQ(list[0].code, 6);
    EXPECT_EQ(list[1].code, 108);
    EXPECT_EQ(list[2].code, 100);
    scrSubstitutionShotList(21, list);
    EXPECT_EQ(list[0].code, 8);
    EXPECT_EQ(list[1].code, 108);
    scrSubstitutionShotList(28, list);
    EXPECT_EQ(list[0].code, 3);
    EXPECT_EQ(list[1].code, 108);
}

TEST(SubstitutionBoard, NumbersShowTheirDigitCells) {
    struct Case {
        int number;
        BoardCell units, tens;
    };
    // Digits 1 to 6 lie in row 0 at column digit - 1; 7, 8, 9 and 0 follow in row 1 from column 1.
    // Cell {0, 1} means no digit: it is the tens of a number below 10 and both cells from 100 up.
    // So 70 is {4, 1} for the 0 and {1, 1} for the 7.
    const Case cases[] = {
        {1, {0, 0}, {0, 1}},   {6, {5, 0}, {0, 1}},   {7, {1, 1}, {0, 1}},  {9, {3, 1}, {0, 1}},
        {10, {4, 1}, {0, 0}},  {23, {2, 0}, {1, 0}},  {99, {3, 1}, {3, 1}}, {70, {4, 1}, {1, 1}},
        {100, {0, 1}, {0, 1}}, {255, {0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        BoardCell u{9, 9}, t{9, 9};
        scrBoardNumberCells(c.number, &u, &t);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(u.col, c.units.col);
        EXPECT_EQ(u.row, c.units.row);
        EXPECT_EQ(t.col, c.tens.col);
        EXPECT_EQ(t.row, c.tens.row);
    }
}

}  // namespace
