// The overlay's side variant rows: a row selected by the variant, read by side.
#include <gtest/gtest.h>

#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudvariant.h"
#include "support/reset.h"

namespace {

// Checks that selecting a variant fixes one row of the overlay's tables and that the readers then
// answer from it by side. The rows and the point table are globals which the tests overwrite, so
// the fixture copies row 0 and the points before each test and puts them back after it. A test
// fills row 0, selects it with hudSetVariant and only then reads, because a selection keeps the
// pointers it found and does not see later changes to the row.
class HudVariants : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        saved = hudVariantRows[0];
        for (int i = 0; i < HUD_VARIANT_POINTS; i++) {
            savedPoints[i][0] = hudVariantPointTable[i][0];
            savedPoints[i][1] = hudVariantPointTable[i][1];
        }
    }
    void TearDown() override {
        // Putting the row back does not touch pointers that a selection has already taken, so the
        // reset at the end is needed as well.
        hudVariantRows[0] = saved;
        for (int i = 0; i < HUD_VARIANT_POINTS; i++) {
            hudVariantPointTable[i][0] = savedPoints[i][0];
            hudVariantPointTable[i][1] = savedPoints[i][1];
        }
        hudVariantReset();
    }
    HudVariantRow saved{};
    float savedPoints[HUD_VARIANT_POINTS][2]{};
};

// A row with content on both sides: side 1's sprite entries hold the first
// byte's key (0) after an entry of another index.
const HudSpriteEntry kEntries0[] = {{3, nullptr, 30}, {0, nullptr, 31}};
// Two entries hold key 0, with 41 and 42, so a search that ran on to the last match would be
// noticed.
const HudSpriteEntry kEntries1[] = {{2, nullptr, 40}, {0, nullptr, 41}, {0, nullptr, 42}};
const HudDescriptor kDesc0{1, 0, 2, 0, kEntries0, 2, nullptr, 0, nullptr, 0, nullptr, 0};
const HudDescriptor kDesc1{2, 0, 3, 0, kEntries1, 3, nullptr, 0, nullptr, 0, nullptr, 0};
// The count of 1 cuts kEntries0 off after its entry of index 3, so the entry with key 0 and value
// 31 is out of reach and the lookup has to answer 0.
const HudDescriptor kDescNoKey{3, 0, 1, 0, kEntries0, 1, nullptr, 0, nullptr, 0, nullptr, 0};
const HudSpriteEntry kEntriesKeyFirst[] = {{0, nullptr, 50}, {0, nullptr, 51}};
const HudDescriptor kDescKeyFirst{4, 0, 2, 0, kEntriesKeyFirst, 2, nullptr, 0, nullptr, 0, nullptr, 0};
// Each entry pairs the value returned with an index into hudVariantPointTable. Index 2 is filled
// by fillRow, while HUD_VARIANT_POINTS is one past the last pair.
const HudVariantPointEntry kPoints0[] = {{100, 2}, {101, HUD_VARIANT_POINTS}};
const HudVariantPointEntry kPoints1[] = {{200, 5}};
const uint32_t kWordA0 = 7, kWordA1 = 8, kWordB0 = 9;

// Fills row 0 but selects nothing, so hudSetVariant has to be called after it. The pairs written
// at 2 and 5 are the ones that kPoints0[0] and kPoints1[0] name.
void fillRow() {
    hudVariantRows[0] = HudVariantRow{{&kDesc0, &kDesc1}, {{kPoints0, 2}, {kPoints1, 1}}, {&kWordA0, &kWordA1},
                                      {&kWordB0, nullptr}, 1};
    hudVariantPointTable[2][0] = 12.5f;
    hudVariantPointTable[2][1] = -4.0f;
    hudVariantPointTable[5][0] = 300.0f;
    hudVariantPointTable[5][1] = 200.0f;
}

TEST_F(HudVariants, TheSelectedRowAnswersBySide) {
    fillRow();
    hudSetVariant(0);
    EXPECT_EQ(hudGetVariant(), 0u);
    EXPECT_EQ(hudVariantRows[0].number, 1u) << "the row keeps its variant + 1";
    EXPECT_EQ(hudVariantDesc(0), &kDesc0);
    EXPECT_EQ(hudVariantDesc(1), &kDesc1);
    EXPECT_EQ(hudVariantDescPart(0), 31u) << "the entry whose sprite is the first byte's key";
    EXPECT_EQ(hudVariantDescPart(1), 41u) << "the first such entry";
    float at[2] = {-1, -1};
    EXPECT_EQ(hudVariantPoint(at, 0, 0), 100u);
    EXPECT_FLOAT_EQ(at[0], 12.5f);
    EXPECT_FLOAT_EQ(at[1], -4.0f);
    EXPECT_EQ(hudVariantPoint(at, 1, 0), 200u);
    EXPECT_FLOAT_EQ(at[0], 300.0f);
    EXPECT_FLOAT_EQ(at[1], 200.0f);
    EXPECT_EQ(hudVariantPoint(nullptr, 0, 0), 100u) << "the value without a point asked for";
    EXPECT_EQ(hudVariantWordA(0), 7u);
    EXPECT_EQ(hudVariantWordA(1), 8u);
    EXPECT_EQ(hudVariantWordB(0), 9u);
    EXPECT_EQ(hudVariantWordB(1), 0u) << "a side without its word";
}

TEST_F(HudVariants, TheFiveBytesAreTheSameForBothSides) {
    uint8_t (*const bytes[])(int) = {hudVariantByteA, hudVariantByteB, hudVariantByteC, hudVariantByteD, hudVariantByteE};
    const uint8_t kExpected[] = {0, 2, 3, 1, 4};
    // Row 0 is not filled here, so the expected bytes do not rest on descriptors, points or words
    // put there by a test.
    hudSetVariant(0);
    for (int t = 0; t < 5; t++)
        for (int side = 0; side < 2; side++) EXPECT_EQ(bytes[t](side), kExpected[t]) << "table " << t << " side " << side;
}

// Reads past the lists, the sides or the rows answer 0 and leave the point alone.
TEST_F(HudVariants, ReadsOutsideTheRowsListsAndSidesAnswerZero) {
    fillRow();
    hudSetVariant(0);
    // No filled pair holds -1, so a write to the point by a refused read is noticed.
    float at[2] = {-1, -1};
    EXPECT_EQ(hudVariantPoint(at, 0, 2), 0u) << "past the list";
    EXPECT_EQ(hudVariantPoint(at, 0, -1), 0u);
    EXPECT_EQ(hudVariantPoint(at, 0, 1), 101u) << "an entry whose pair lies past the table keeps its value";
    EXPECT_FLOAT_EQ(at[0], -1.0f) << "and leaves the point alone";
    EXPECT_FLOAT_EQ(at[1], -1.0f);
    for (int side : {-1, 2}) {
        EXPECT_EQ(hudVariantDesc(side), nullptr) << side;
        EXPECT_EQ(hudVariantDescPart(side), 0u) << side;
        EXPECT_EQ(hudVariantPoint(at, side, 0), 0u) << side;
        EXPECT_EQ(hudVariantWordA(side), 0u) << side;
        EXPECT_EQ(hudVariantByteB(side), 0) << side;
    }
    // A changed descriptor needs a new selection, since the earlier one still holds kDesc0.
    hudVariantRows[0].desc[0] = &kDescNoKey;
    hudSetVariant(0);
    EXPECT_EQ(hudVariantDescPart(0), 0u) << "no entry holds the key";
    hudVariantRows[0].desc[0] = &kDescKeyFirst;
    hudSetVariant(0);
    EXPECT_EQ(hudVariantDescPart(0), 50u) << "the anchor entry itself may hold it";
    // A variant past the rows selects nothing.
    hudSetVariant(HUD_VARIANTS);
    // The number asked for is kept even though no row answers to it.
    EXPECT_EQ(hudGetVariant(), uint32_t(HUD_VARIANTS));
    EXPECT_EQ(hudVariantDesc(0), nullptr);
    EXPECT_EQ(hudVariantPoint(at, 0, 0), 0u);
    EXPECT_EQ(hudVariantWordA(1), 0u);
    EXPECT_EQ(hudVariantByteE(1), 0);
    hudSetVariant(0);
    EXPECT_EQ(hudVariantByteE(1), 4);
}

// The pointers are taken when the row is selected.
TEST_F(HudVariants, ARowChangedAfterItsSelectionIsReadOnlyOnceSelectedAgain) {
    fillRow();
    hudSetVariant(0);
    hudVariantRows[0].desc[0] = &kDesc1;
    EXPECT_EQ(hudVariantDesc(0), &kDesc0);
    hudSetVariant(0);
    EXPECT_EQ(hudVariantDesc(0), &kDesc1);
}

// As shipped the row holds nothing of its own.
TEST_F(HudVariants, TheShippedRowHoldsOnlyItsNumber) {
    hudSetVariant(0);
    EXPECT_EQ(hudVariantDesc(0), nullptr);
    EXPECT_EQ(hudVariantDesc(1), nullptr);
    EXPECT_EQ(hudVariantPoint(nullptr, 0, 0), 0u);
    EXPECT_EQ(hudVariantWordB(1), 0u);
    EXPECT_EQ(hudVariantRows[0].number, 1u);
}

}  // namespace
