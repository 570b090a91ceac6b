// The shared screen widgets: the root and its panel over the screen, labels
// on the top layer, and the scroll bar's direction and thumb length.
#include "matchui/result/screenwidgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/font.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Every test starts from reset memory, menu core and screen rectangles, with font 23 stored, and
// has to end with no widget alive. TearDown destroys whatever root the holder still names and then
// reads the live count. A test therefore destroys a root itself only when it is about to put
// another into the same holder, which has room for one.
class ScreenWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        hudScreenRectsReset();
        // The vector dies when SetUp returns, so the store is handed heapCopy's result and not the
        // vector's own bytes. A failed ASSERT here makes gtest skip the test body, though TearDown
        // still runs.
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
    }
    void TearDown() override {
        if (holder.root) sprWidgetDestroyRoot(holder.root);
        // One test sizes the rectangles from a 640 by 480 display; resetting them on the way out
        // keeps that size from reaching whatever runs next.
        hudScreenRectsReset();
        EXPECT_EQ(sprWidgetLiveCount(), 0);
    }
    // The four values are left, top, width and height. A null widget ends this helper alone,
    // because ASSERT returns from the function it stands in, and the calling test carries on.
    static void expectRect(const Widget2D* w, float x, float y, float width, float height) {
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->rect[0], x);
        EXPECT_FLOAT_EQ(w->rect[1], y);
        EXPECT_FLOAT_EQ(w->rect[2], width);
        EXPECT_FLOAT_EQ(w->rect[3], height);
    }
    WidgetHolder holder{};
};

TEST_F(ScreenWidgets, RootPanelCoversTheScreenOnTheTopLayer) {
    Widget2D* panel = hudWidgetRootCreate(&holder);
    ASSERT_NE(holder.root, nullptr);
    EXPECT_EQ(panel, holder.panel);
    EXPECT_EQ(panel->parent, holder.root);
    EXPECT_EQ(sprWidgetIsVisible(holder.root), 1);
    EXPECT_EQ(sprWidgetIsVisible(panel), 1);
    EXPECT_EQ(holder.root->layer, HUD_TOP_LAYER);
    EXPECT_EQ(panel->layer, HUD_TOP_LAYER);
    // The origin is the middle of the screen: -256 and -224 are half of 512 and 448, negated.
    expectRect(panel, -256, -224, 512, 448);
    sprWidgetDestroyRoot(holder.root);

    hudScreenRectsFromDisplay(640, 480);
    hudWidgetRootCreate(&holder);
    expectRect(holder.panel, -320, -240, 640, 480);
    sprWidgetDestroyRoot(holder.root);
    // The full variant keeps the 640 by 480 size but starts at 0, 0 instead of half a screen up
    // and left.
    hudWidgetRootCreateFull(&holder);
    expectRect(holder.panel, 0, 0, 640, 480);
}

TEST_F(ScreenWidgets, ScrollBarRunsAlongTheLongerSideAndItsThumbShowsTheShare) {
    struct Case {
        float rect[4];
        float fraction;
        uint32_t orientation;
        float thumb[2];
    };
    // NaN fails every ordered comparison, so the limiting of the fraction has to send it to the
    // lower end explicitly or by the way its tests are arranged.
    const float nan = std::nanf("");
    // The thumb is the long side less 8, times the fraction held to 0..1, and at least 8. So 108
    // at 0.5 gives 100 * 0.5 = 50, and the 40 by 40 bar gives 32 * 0.5 = 16. The 108 by 10 case
    // shows that the 8 taken off does not grow with the bar's thickness.
    const Case cases[] = {
        {{10, 20, 8, 108}, 0.5f, WIDGET_BAR_VERTICAL, {8, 50}},
        {{0, 0, 8, 108}, 1.5f, WIDGET_BAR_VERTICAL, {8, 100}},   // more than all: the track less its caps
        {{0, 0, 8, 108}, 1.0f, WIDGET_BAR_VERTICAL, {8, 100}},
        {{0, 0, 8, 108}, -0.5f, WIDGET_BAR_VERTICAL, {8, 8}},    // nothing: the bar's least thumb
        {{0, 0, 8, 108}, nan, WIDGET_BAR_VERTICAL, {8, 8}},
        {{0, 0, 108, 8}, 0.25f, WIDGET_BAR_HORIZONTAL, {25, 8}},
        {{0, 0, 108, 10}, 2.0f, WIDGET_BAR_HORIZONTAL, {100, 10}},
        {{0, 0, 40, 40}, 0.5f, WIDGET_BAR_VERTICAL, {40, 16}},   // square stands upright
    };
    hudWidgetRootCreate(&holder);
    for (const Case& c : cases) {
        Widget2D* bar = hudScrollBarCreate(holder.panel, c.rect, c.fraction);
        ASSERT_NE(bar, nullptr);
        SCOPED_TRACE(testing::Message() << "bar " << c.rect[2] << " x " << c.rect[3] << " fraction " << c.fraction);
        EXPECT_EQ(bar->orientation, c.orientation);
        EXPECT_EQ(sprWidgetIsVisible(bar), 1);
        expectRect(bar, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        EXPECT_FLOAT_EQ(bar->parts[0].width, c.rect[2]) << "the track takes the whole bar";
        EXPECT_FLOAT_EQ(bar->parts[0].height, c.rect[3]);
        EXPECT_FLOAT_EQ(bar->parts[1].width, c.thumb[0]);
        EXPECT_FLOAT_EQ(bar->parts[1].height, c.thumb[1]);
    }
    EXPECT_EQ(hudScrollBarCreate(holder.panel, nullptr, 0.5f), nullptr);
    hudScrollBarSetLength(nullptr, 0.5f);  // no bar: nothing to do, and no fault
}

TEST_F(ScreenWidgets, ThumbFollowsALaterLength) {
    hudWidgetRootCreate(&holder);
    const float rect[4] = {0, 0, 8, 58};
    Widget2D* bar = hudScrollBarCreate(holder.panel, rect, 1.0f);
    // 58 less 8 leaves 50, and 50 * 0.4 = 20; the full length given at creation must not linger.
    hudScrollBarSetLength(bar, 0.4f);
    EXPECT_FLOAT_EQ(bar->parts[1].height, 20.0f);
}

TEST_F(ScreenWidgets, LabelsNeedAStringAndARectangle) {
    hudWidgetRootCreate(&holder);
    const float rect[4] = {12, 34, 120, 16};
    EXPECT_EQ(hudLabelCreate(holder.panel, 23, rect, TEXT_ALIGN_CENTRE, nullptr), nullptr);
    EXPECT_EQ(hudLabelCreate(holder.panel, 23, nullptr, TEXT_ALIGN_CENTRE, "GOALS"), nullptr);
    EXPECT_EQ(hudLabelCreateTextId(holder.panel, 23, nullptr, TEXT_ALIGN_CENTRE, 0xa0097), nullptr);
    Widget2D* label = hudLabelCreate(holder.panel, 23, rect, TEXT_ALIGN_CENTRE, "GOALS");
    ASSERT_NE(label, nullptr);
    expectRect(label, 12, 34, 120, 16);
    EXPECT_EQ(label->alignH, TEXT_ALIGN_CENTRE);
    EXPECT_EQ(label->layer, HUD_TOP_LAYER);
    EXPECT_EQ(sprWidgetIsVisible(label), 1);
    EXPECT_STREQ(sprLabelGetString(label), "GOALS");

    // Only the top edge moves; left, width and height stay as created. A null widget is accepted
    // and ignored.
    hudWidgetSetY(label, 90);
    expectRect(label, 12, 90, 120, 16);
    hudWidgetSetY(nullptr, 5);
}

}  // namespace
