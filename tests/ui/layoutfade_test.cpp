// The layout fade slot: 63 an alpha step, the depth from the layout's state,
// one layout at a time, the fade-out after a fade-in and the cancel.
#include "ui/layoutfade.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/layout.h"
#include "ui/layoutdef.h"

namespace {

// The fade slot is global and outlives a test. SetUp cancels it before the layouts are reset, and
// TearDown cancels it again so that the slot does not go on pointing at a fixture layout that is
// about to be destroyed.
class LayoutFade : public ::testing::Test {
protected:
    void SetUp() override {
        mnFadeCancel();
        layout = Layout2D{};
        other = Layout2D{};
    }
    void TearDown() override { mnFadeCancel(); }
    Layout2D layout{};
    Layout2D other{};
};

TEST_F(LayoutFade, FadeInReachesOpaqueOnTheSixthCallAndIsDoneFromTheSeventh) {
    // The first call applies alpha 0 before any step is added. Four steps reach 4 * 63 = 252, and
    // the next would be 315, so it is held at 255.
    const std::vector<int> alphas = {0, 63, 126, 189, 252, 255};
    for (size_t i = 0; i < alphas.size(); i++) {
        EXPECT_EQ(mnFadeInStep(&layout), 0) << "call " << i + 1;
        EXPECT_EQ(sprLayoutGetFade(&layout), alphas[i]) << "call " << i + 1;
        EXPECT_EQ(mnFadeSlot.alpha, alphas[i]) << "call " << i + 1;
    }
    EXPECT_EQ(mnFadeSlot.state, MN_FADE_SHOWN);
    EXPECT_EQ(mnFadeInStep(&layout), 1);
    EXPECT_EQ(sprLayoutIsVisible(&layout), 1);
    // The depth is 750 minus the state's z. Without a state the result is the same as for a z of
    // -65536.
    EXPECT_FLOAT_EQ(sprLayoutGetZ(&layout), 750.0f + 65536.0f) << "a layout without a state";
}

TEST_F(LayoutFade, FadeOutHidesOnTheFifthCallAndFreesTheSlotOnTheSixth) {
    // Fades in until the call that returns 1, because the stepped fade-out starts from the shown
    // state.
    while (mnFadeInStep(&layout) == 0) {
    }
    // From 255 down by 63: 192, 129, 66, 3. The next step would give -60 and is held at 0.
    const std::vector<int> alphas = {192, 129, 66, 3, 0};
    for (size_t i = 0; i < alphas.size(); i++) {
        // Visibility is checked before each step, so the layout must still be visible at alpha 3,
        // just before the call that hides it.
        EXPECT_EQ(sprLayoutIsVisible(&layout), 1) << "call " << i + 1;
        EXPECT_EQ(mnFadeOutStep(), 0) << "call " << i + 1;
        EXPECT_EQ(sprLayoutGetFade(&layout), alphas[i]) << "call " << i + 1;
    }
    EXPECT_EQ(sprLayoutIsVisible(&layout), 0) << "hidden on the fifth call";
    EXPECT_EQ(mnFadeSlot.state, MN_FADE_GONE);
    EXPECT_EQ(mnFadeOutStep(), 1);
    EXPECT_EQ(mnFadeSlot.layout, nullptr);
    EXPECT_EQ(mnFadeSlot.state, MN_FADE_FREE);
    EXPECT_EQ(mnFadeSlot.alpha, 0);
    // The step count stays at 4 in a freed slot, while the layout and alpha are cleared.
    EXPECT_EQ(mnFadeSlot.steps, 4);
}

TEST_F(LayoutFade, TheDepthComesFromTheLayoutsState) {
    LayoutStateRec state{};
    state.z = 40;
    layout.state = &state;
    mnFadeInStep(&layout);
    // 750 - 40 = 710.
    EXPECT_FLOAT_EQ(sprLayoutGetZ(&layout), 710.0f);
}

TEST_F(LayoutFade, OneLayoutAtATimeAndOtherStatesEndAtOnce) {
    mnFadeInStep(&layout);
    mnFadeInStep(&other);
    EXPECT_EQ(mnFadeSlot.layout, &layout) << "the slot keeps its layout";
    EXPECT_EQ(sprLayoutIsVisible(&other), 0);
    // The call made with the other layout still advanced the slot's own one, from alpha 0 to 63.
    EXPECT_EQ(sprLayoutGetFade(&layout), 63);

    EXPECT_EQ(mnFadeOutStep(), 1) << "a fade-out while fading in frees the slot";
    EXPECT_EQ(mnFadeSlot.layout, nullptr);
    EXPECT_EQ(mnFadeSlot.alpha, 0);
    EXPECT_EQ(mnFadeOutStep(), 1) << "an empty slot";
    EXPECT_EQ(mnFadeInStep(nullptr), 1) << "nothing to fade";
    EXPECT_EQ(mnFadeSlot.state, MN_FADE_FREE);

    mnFadeInStep(&other);
    // Cancelling hides the layout in the slot at once, with no fade-out steps, and lets the slot
    // go.
    mnFadeCancel();
    EXPECT_EQ(sprLayoutIsVisible(&other), 0);
    EXPECT_EQ(mnFadeSlot.layout, nullptr);
    EXPECT_EQ(mnFadeInStep(&layout), 0) << "free again";
}

}  // namespace
