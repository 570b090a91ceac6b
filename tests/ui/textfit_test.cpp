// Fitting texts to their boxes: shorter variants followed until one fits (and
// never round a loop), vertical centring, the undone shrink, align-fit.
#include "ui/textfit.h"

#include <gtest/gtest.h>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/text.h"
#include "ui/textpack.h"

namespace {

constexpr FileId kPack = 0x10777;
constexpr uint16_t kGroup = 9;
// The group fills the upper 16 bits and the item the lower 16: with group 9, id(1) is 0x00090001.
constexpr TextId id(uint16_t item) { return TextId(kGroup) << 16 | item; }

// Gives each test a live, empty text and one registered pack of group 9. The setup asserts each
// step, so a test body can use the text without checking it for null.
class TextFit : public ::testing::Test {
protected:
    Text2D* text = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        // 1 -> 2 -> 3 a chain shortening to one word; 5 <-> 6 a loop of two
        // texts too tall; 7 names a variant that is not there.
        const PackBytes g = fixture::groupFile(kGroup, {{1, 2, "A A A A"}, {2, 3, "A A A"}, {3, 0, "AB"},
                                                        {4, 3, "AB"}, {5, 6, "A A A A"}, {6, 5, "B B B B"},
                                                        {7, 99, "T T T T"}});
        const PackBytes pack = fixture::packFile({g});
        // The vector ends with SetUp while the tests still look its strings up, so they rely on
        // the registration keeping its own copy of the groups.
        ASSERT_NE(sprResPackRegister(kPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        const float at[3] = {0.0f, 0.0f, 0.0f};
        text = sprTextCreateAt(23, at, "");
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override {
        // The text goes first, then the packs. The live count must reach zero here, so a test that
        // creates another text has to destroy it itself.
        sprTextDestroy(text);
        sprResPackReset();
        EXPECT_EQ(sprTextLiveCount(), 0);
    }
    void box(float w, float h) { sprTextSetBox(text, w, h); }
};

TEST_F(TextFit, ShorterVariantsAreTakenWhileTheTextIsTooTall) {
    struct Case { float w, h; TextId id; const char* shown; const char* why; };
    // Width 12 makes the spaced letters wrap into several lines, while 200 leaves them on one.
    // With height 24, item 1's four letters are too tall and item 2's three fit, so the walk stops
    // there; with height 8 it goes on to item 3.
    const Case cases[] = {
        {12.0f, 8.0f, id(1), "AB", "the chain is walked to its end, where the one line fits"},
        {12.0f, 24.0f, id(1), "A A A", "the first variant that fits stays"},
        {200.0f, 8.0f, id(1), "A A A A", "a text that fits keeps its first string"},
        {200.0f, 8.0f, id(4), "AB", "a variant is only taken for a text too tall"},
        {12.0f, 8.0f, id(5), "B B B B", "a loop of two is walked once round and stops at the text seen"},
        {12.0f, 8.0f, id(7), "T T T T", "a missing variant leaves the last string taken"},
    };
    for (const Case& c : cases) {
        // Cleared so that a string left by the case before cannot satisfy the comparison below.
        sprTextSetString(text, "");
        box(c.w, c.h);
        mnTextSetByIdFit(text, c.id);
        EXPECT_STREQ(sprTextGetString(text), c.shown) << c.why;
        float r[4];
        sprTextGetRect(text, r);
        EXPECT_EQ(r[2], c.w) << "the box is kept";
        EXPECT_EQ(r[3], c.h);
    }
}

TEST_F(TextFit, NothingHappensForANullTextIdZeroOrAnUnloadedId) {
    sprTextSetString(text, "B");
    mnTextSetByIdFit(nullptr, id(1));
    mnTextSetByIdFit(text, 0);
    // Group 9 is registered but has no item 42; the next call names a group that no pack holds.
    // Both must leave "B" standing.
    mnTextSetByIdFit(text, id(42));
    mnTextSetByIdFit(text, TextId(77) << 16 | 1);
    EXPECT_STREQ(sprTextGetString(text), "B");
}

TEST_F(TextFit, CentringMovesTheTextHalfTheSpareHeightAndShrinksTheBox) {
    sprTextSetString(text, "AB");
    sprTextSetPosition(text, 10.0f, 20.0f);
    box(100.0f, 40.0f);
    const float h = sprTextGetHeight(text);
    ASSERT_GT(h, 0.0f);
    mnTextCentreVertically(text);
    float r[4];
    sprTextGetRect(text, r);
    EXPECT_EQ(r[0], 10.0f);
    // Half the spare height goes above the text: were h 8, the top would move from 20 to 20 + 32 /
    // 2 = 36. The box then takes exactly the text's height.
    EXPECT_EQ(r[1], 20.0f + (40.0f - h) / 2.0f);
    EXPECT_EQ(r[2], 100.0f) << "the width is unchanged";
    EXPECT_EQ(r[3], h);
    mnTextCentreVertically(nullptr);
}

TEST_F(TextFit, ShrinkIsUndoneOnlyForFitModesOneAndTwo) {
    struct Case { uint8_t mode; float scale; int answer; float after; };
    // The answer tells whether the mode is one that shrinks, not whether the scale changed: mode 2
    // at 1.5 answers 1 yet keeps 1.5, since only a scale below 1 is brought back to 1.
    const Case cases[] = {{1, 0.5f, 1, 1.0f}, {2, 0.75f, 1, 1.0f}, {2, 1.5f, 1, 1.5f}, {0, 0.5f, 0, 0.5f}, {3, 0.5f, 0, 0.5f}};
    for (const Case& c : cases) {
        const float s[2] = {c.scale, 0.6f};
        sprTextSetScale(text, s);
        sprTextSetLayoutMode(text, c.mode);
        // Written directly as well, so that the reset meets exactly the case's number whatever the
        // setter stores for it.
        text->layoutMode = c.mode;
        EXPECT_EQ(mnTextResetShrink(text), c.answer) << "mode " << int(c.mode);
        EXPECT_EQ(text->scale[0], c.after) << "mode " << int(c.mode) << " scale " << c.scale;
        EXPECT_EQ(text->scale[1], 0.6f) << "the vertical scale is kept";
    }
    EXPECT_EQ(mnTextResetShrink(nullptr), 0);
}

TEST_F(TextFit, AlignFitWhenOneUnitTooWideAndTheGivenAlignmentWhenExact) {
    sprTextSetString(text, "AB");
    box(100.0f, 8.0f);
    const float w = sprTextGetWidth(text);
    ASSERT_GT(w, 1.0f);
    struct Case { float box; uint8_t want; };
    // The boundary is the text's own width: a box of exactly w still counts as wide enough and
    // keeps alignment 2. The assertion above keeps w - 1 positive.
    for (const Case c : {Case{w - 1.0f, MN_ALIGN_FIT}, Case{w, 2}, Case{w + 30.0f, 2}}) {
        box(c.box, 8.0f);
        EXPECT_EQ(mnTextSetAlignFit(text, 2), c.want) << "box " << c.box << " text " << w;
        EXPECT_EQ(text->align, c.want);
        float r[4];
        sprTextGetRect(text, r);
        EXPECT_EQ(r[2], c.box) << "the box comes back after the measure";
        EXPECT_EQ(r[3], 8.0f);
    }
}

}  // namespace
