// The button-guide bar: entry order, fading, squeezing, dimming, the save
// stack, and the buttons it leaves out.
#include "ui/btnguide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/memory.h"
#include "runtime/btnguide.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Fixture for the guide tests: SetUp runs one frame so that the guide's task has started, and
// TearDown ends the guide and counts what it left. Every test is therefore also a check for leaked
// labels and groups.
class GuideBar : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        mnBtnGuideInit();
        mnBtnGuideClear();  // the guide's task exists and has started
        frame();
    }
    void TearDown() override {
        // The guide ends before the counts are taken, since it owns the labels and the icon group
        // being counted.
        mnBtnGuideTerm();
        EXPECT_EQ(sprTextLiveCount(), 0) << "the guide's labels go with it";
        EXPECT_EQ(sprGroupLiveCount(), 0);
    }
    static void frame(int n = 1) {
        // Only the task list runs, without the sprite update: the guide's own task moves the
        // fades.
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    // Gives the buttons in slot order, which is their order on the bar from left to right; slots
    // without a label are left out.
    static std::vector<uint32_t> shownButtons() {
        std::vector<uint32_t> b;
        for (const BtnGuideSlot& s : mnBtnGuideSlots)
            if (s.label) b.push_back(s.button);
        return b;
    }
    static float labelX(int slot) {
        float r[4];
        sprTextGetRect(mnBtnGuideSlots[slot].labelText, r);
        return r[0];
    }
};

TEST_F(GuideBar, EntriesSortByRankWhateverOrderTheyCome) {
    const BtnGuideLabelPair pairs[] = {{6, "B"}, {5, "A"}, {11, "T"}, {14, "AB"}};
    // Given as 6, 5, 11, 14 and shown as 11, 5, 6, 14, so the place comes from the button's rank
    // and not from the call or the button's number.
    mnBtnGuideSetLabels(pairs, 4);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{11, 5, 6, 14}));
    EXPECT_LT(labelX(1), labelX(2)) << "button 5 left of button 6";
    EXPECT_STREQ(mnBtnGuideGetLabel(6), "B");
    EXPECT_EQ(mnBtnGuideGetLabel(7), nullptr);
    // The icons come from their cells of the icon sheet.
    EXPECT_EQ(mnBtnGuideSlots[1].iconIndex, 0u);
    // The icon follows the button, not the slot: button 11 has cell 2 although it stands first.
    EXPECT_EQ(mnBtnGuideSlots[0].iconIndex, 2u);
    EXPECT_EQ(mnBtnGuideSlots[3].iconIndex, 10u);
    EXPECT_EQ(sprGroupCount(mnBtnGuideIconGroup()), 4);
    // Label x = icon x + icon width + 7 from the bar's left at -256.
    EXPECT_EQ(labelX(0), -256.0f + 16.0f + 14.0f + 7.0f);
}

TEST_F(GuideBar, NewEntriesFadeInBy64AndTheSameSetDoesNotRestartThem) {
    const BtnGuideLabelPair pairs[] = {{5, "A"}, {6, "B"}};
    mnBtnGuideSetLabels(pairs, 2);
    std::vector<int> alphas{mnBtnGuideSlots[0].alpha};
    for (int f = 0; f < 5; f++) {
        frame();
        alphas.push_back(mnBtnGuideSlots[0].alpha);
    }
    // A new entry starts at 0 and gains 64 a frame; the fourth step would reach 256 and is held at
    // 255.
    EXPECT_EQ(alphas, (std::vector<int>{0, 64, 128, 192, 255, 255}));
    uint8_t c[4];
    sprTextGetColour(mnBtnGuideSlots[0].labelText, c);
    EXPECT_EQ(c[3], 255);
    Text2D* before = mnBtnGuideSlots[1].labelText;
    mnBtnGuideSetLabels(pairs, 2);
    EXPECT_EQ(mnBtnGuideSlots[1].labelText, before) << "nothing rebuilt";
    EXPECT_EQ(mnBtnGuideSlots[1].alpha, 255);
    // A changed label rebuilds only its own entry.
    const BtnGuidePair none[] = {{5, 0x7fff0001}};
    // The call is dropped whole, so the two entries already there stay instead of being replaced
    // by an empty set.
    mnBtnGuideSet(none, 1);  // a text that is not there: nothing at all
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{5, 6}));
    const BtnGuideLabelPair changed[] = {{5, "A"}, {6, "T"}};
    // Button 5 keeps its label and its full alpha, while button 6 gets a new text and fades in
    // again from 0.
    mnBtnGuideSetLabels(changed, 2);
    EXPECT_EQ(mnBtnGuideSlots[0].alpha, 255);
    EXPECT_EQ(mnBtnGuideSlots[1].alpha, 0);
    EXPECT_STREQ(mnBtnGuideGetLabel(6), "T");
}

TEST_F(GuideBar, DimmedEntriesFadeTo128) {
    mnBtnGuideAddLabel(5, "A");
    // Four frames take the entry to 255, so the dimming below starts from full.
    frame(4);
    // The first call changes the entry and returns 1; repeating it changes nothing and returns 0.
    // A button without a slot gives 1 as well, so 1 does not prove that an entry was dimmed.
    EXPECT_EQ(mnBtnGuideSetActive(5, 0), 1);
    EXPECT_EQ(mnBtnGuideSetActive(5, 0), 0);
    EXPECT_EQ(mnBtnGuideSetActive(9, 0), 1) << "no slot shows 9";
    std::vector<int> alphas;
    for (int f = 0; f < 3; f++) {
        frame();
        alphas.push_back(mnBtnGuideSlots[0].alpha);
    }
    // Down by 64 a frame: 255, 191, then 127 would be too low and is held at 128.
    EXPECT_EQ(alphas, (std::vector<int>{191, 128, 128}));
    mnBtnGuideSetActive(5, 1);
    // Two frames are enough on the way back: 128 + 64 = 192, and the next step is held at 255.
    frame(2);
    EXPECT_EQ(mnBtnGuideSlots[0].alpha, 255);
}

TEST_F(GuideBar, SixLongLabelsAreNarrowedToEndAtTheRightEdge) {
    // The five long labels need 5 * 150 = 750 pixels by themselves, well over the 512 of the bar,
    // so squeezing cannot be avoided.
    const std::string longLabel(30, 'A');  // 30 letters of 5 pixels
    const std::string shorter(15, 'B');
    const BtnGuideLabelPair pairs[] = {{5, longLabel.c_str()}, {6, longLabel.c_str()}, {7, shorter.c_str()},
                                       {8, longLabel.c_str()}, {11, longLabel.c_str()}, {12, longLabel.c_str()}};
    mnBtnGuideSetLabels(pairs, 6);
    ASSERT_EQ(shownButtons().size(), 6u);
    // Layout positions count from the bar's left, unlike the text rectangles, which start from
    // -256. The entry after the last label therefore shows where the row ends.
    const float end = mnBtnGuideLayout[6].icon.x;  // where a seventh icon would go: 15 past the last label
    EXPECT_LE(end, 512.0f);
    EXPECT_GT(end, 512.0f - 6.0f) << "the squeeze takes only the excess";
    float w[6];
    for (int i = 0; i < 6; i++) {
        float r[4];
        sprTextGetRect(mnBtnGuideSlots[i].labelText, r);
        w[i] = r[2];
    }
    const float natural = sprTextMeasureWidth(23, longLabel.c_str());
    EXPECT_LT(w[0], natural);
    // Slot 4 has to be the short label, as the proportion is taken between it and the long one in
    // slot 0.
    ASSERT_EQ(mnBtnGuideSlots[4].button, 7u) << "ranks 0, 1, 2, 3, 4, 5";
    // All labels share one scale: the ratio of the squeezed widths must equal the ratio of the
    // natural ones, so a short label is narrowed too.
    EXPECT_NEAR(w[4] / w[0], sprTextMeasureWidth(23, shorter.c_str()) / natural, 0.01f) << "in proportion";
}

TEST_F(GuideBar, PushSetPopRestoresTheSavedGuide) {
    const BtnGuideLabelPair first[] = {{5, "A"}, {6, "B"}};
    mnBtnGuideSetLabels(first, 2);
    // The push keeps buttons and label texts, so the set that replaces the guide does not touch
    // what the pop brings back.
    mnBtnGuidePush();
    const BtnGuideLabelPair second[] = {{12, "T"}};
    mnBtnGuideSetLabels(second, 1);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{12}));
    mnBtnGuidePop();
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{5, 6}));
    EXPECT_STREQ(mnBtnGuideGetLabel(6), "B");
    EXPECT_EQ(mnBtnGuideSaveDepth(), 0);
    mnBtnGuidePop();  // empty stack: nothing
    EXPECT_EQ(shownButtons().size(), 2u);
    // From an empty stack, five pushes must end at exactly MN_BTNGUIDE_SAVES; the depth does not
    // go past that limit.
    for (int i = 0; i < 5; i++) mnBtnGuidePush();
    EXPECT_EQ(mnBtnGuideSaveDepth(), MN_BTNGUIDE_SAVES);
}

TEST_F(GuideBar, AddAndRemoveKeepTheOrderAndUnrankedButtonsStayHidden) {
    mnBtnGuideAddLabel(6, "B");
    mnBtnGuideAddLabel(11, "T");
    mnBtnGuideAddLabel(5, "A");
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{11, 5, 6}));
    // Adding a button that is already there replaces its text in place and makes no second entry.
    mnBtnGuideAddLabel(5, "AA");  // replaces its own entry
    EXPECT_STREQ(mnBtnGuideGetLabel(5), "AA");
    mnBtnGuideRemove(5);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{11, 6}));
    // Entries close up after a removal, so the empty one is last. A gap in the middle would hide
    // what follows it, as the builds stop at the first empty entry.
    EXPECT_EQ(mnBtnGuideEntries[2].button, uint32_t(MN_BTNGUIDE_NO_BUTTON));
    // Button 3 has no rank (22): it sorts after the empty entries and the
    // builds stop at the first empty one, so it never shows.
    EXPECT_EQ(mnBtnGuideRankOf(3), MN_BTNGUIDE_UNRANKED);
    mnBtnGuideAddLabel(3, "A");
    EXPECT_EQ(mnBtnGuideGetLabel(3), nullptr);
    const BtnGuideLabelPair unranked[] = {{3, "A"}, {5, "B"}};
    mnBtnGuideSetLabels(unranked, 2);
    EXPECT_EQ(mnBtnGuideGetLabel(3), nullptr);
    // The unranked button was given first but sorts last, so it does not keep button 5 from being
    // built.
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{5}));
}

TEST_F(GuideBar, LabelsOf128CharactersAreNotStored) {
    const std::string tooLong(128, 'A');
    mnBtnGuideAddLabel(5, tooLong.c_str());
    EXPECT_TRUE(shownButtons().empty());
    const BtnGuideLabelPair pairs[] = {{5, tooLong.c_str()}, {6, "B"}};
    // Only the pair with the long text is left out; the rest of the set is still shown.
    mnBtnGuideSetLabels(pairs, 2);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{6}));
}

TEST_F(GuideBar, StandardSetsTakeTheirArgumentOrderAndCloseEndsTheGuide) {
    // The arguments follow the bar from left to right, and a null leaves its button out. Here the
    // first, third, fourth and sixth stand for buttons 11, 5, 6 and 13.
    EXPECT_EQ(mnBtnGuideSetStdLabels("T", nullptr, "A", "B", nullptr, "AB"), 1);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{11, 5, 6, 13}));
    // The other set maps its second argument to button 12 and its fifth to 15, and it replaces the
    // former set entirely.
    EXPECT_EQ(mnBtnGuideSetStdLabelsAlt("T", "BB", nullptr, nullptr, "B", nullptr), 1);
    EXPECT_EQ(shownButtons(), (std::vector<uint32_t>{11, 12, 15}));
    EXPECT_EQ(mnBtnGuideGetDepth(), 375.0f);
    mnBtnGuideSetDepth(300.0f);
    EXPECT_EQ(mnBtnGuideGetDepth(), 300.0f);
    // Icons and labels stand 2 below the guide's depth, and changing the depth moves the ones
    // already built: 300 - 2 = 298.
    EXPECT_EQ(sprGroupGetZ(mnBtnGuideIconGroup()), 298.0f);
    EXPECT_EQ(sprTextGetZ(mnBtnGuideSlots[0].labelText), 298.0f);
    mnBtnGuideSetDrawLayer(2);
    EXPECT_EQ(mnBtnGuideGetDrawLayer(), 2);
    mnBtnGuideSetDrawLayer(7);  // no such layer
    EXPECT_EQ(mnBtnGuideGetDrawLayer(), 2);
    // Closing ends the task and empties both labels and icons. TearDown still calls mnBtnGuideTerm
    // afterwards, so the term has to work on a guide that is already closed.
    mnBtnGuideClose();
    EXPECT_EQ(mnBtnGuideHasTask(), 0);
    EXPECT_EQ(mnBtnGuideGetLabel(11), nullptr);
    EXPECT_TRUE(shownButtons().empty());
    EXPECT_EQ(sprGroupCount(mnBtnGuideIconGroup()), 0);
}

}  // namespace
