// Clip boxes: the box against the parent's truncated place, changes only on
// a new box, the test word that never touches the scissor, the whole-screen
// reset, the destroy of its subtree; the layout-part accessors.
#include "ui/clipbox.h"

#include <gtest/gtest.h>

#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/layout.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Builds clip boxes under a fresh widget root and checks what their setters and sprClipBoxUpdate
// leave on the draw state node. The setters only store a box, mode or test word on the widget. The
// update then turns the stored values and the parent's position into the node's words, so the
// tests set first, update next and read the node last. Expected scissor words come from wordOf,
// which keeps their bit layout out of the tests. Live widget counts are relative to the count
// taken once the root exists.
class ClipBox : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        root = sprWidgetCreateRoot();
        ASSERT_NE(root, nullptr);
        live = sprWidgetLiveCount();
    }
    void TearDown() override { sprWidgetDestroyRoot(root); }
    // The scissor word a state node holds for a box given directly.
    static uint64_t wordOf(const int16_t box[4]) {
        // A scratch node packs the box through the same setter and is destroyed before returning,
        // so a comparison tests the box arithmetic alone and leaves no node behind.
        DrawStateNode* n = sprDrawStateCreateManual();
        sprDrawStateSetScissorBox(n, box);
        const uint64_t w = n->scissorWord;
        sprDrawStateDestroy(n);
        return w;
    }
    Widget2D* root = nullptr;
    int live = 0;
};

TEST_F(ClipBox, TheBoxFollowsTheParentsTruncatedPlace) {
    Widget2D* c = sprClipBoxCreate(root);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, WIDGET_CLIP_BOX);
    const int16_t box[4] = {-100, -50, 99, 49};
    sprClipBoxSetBox(c, box);
    const float parent[3] = {10.7f, -20.3f, 42.0f};
    EXPECT_EQ(sprClipBoxUpdate(c, parent), c->stateNode->drawNode->packetSize);
    // The parent's place is cut toward zero before it is added: 10.7 becomes 10 and -20.3 becomes
    // -20, so -100 + 10 = -90 and -50 - 20 = -70. Rounding down would have given -71.
    const int16_t want[4] = {-90, -70, 109, 29};
    EXPECT_EQ(c->stateNode->scissorWord, wordOf(want));
    EXPECT_FLOAT_EQ(c->z, 42.0f) << "the parent's depth";
    // Not dirty: a moved parent changes nothing until the widget is marked.
    const float moved[3] = {100, 100, 42};
    // Cleared by hand, so the next update finds no mark whatever the first one left behind.
    c->dirty = 0;
    sprClipBoxUpdate(c, moved);
    EXPECT_EQ(c->stateNode->scissorWord, wordOf(want));
    c->dirty = WIDGET_DIRTY_RECT;
    sprClipBoxUpdate(c, moved);
    const int16_t again[4] = {0, 50, 199, 149};
    EXPECT_EQ(c->stateNode->scissorWord, wordOf(again)) << "the stored box applied again at the new place";
}

TEST_F(ClipBox, TheStoredBoxLeavesDirtyAndPendingAlone) {
    Widget2D* c = sprClipBoxCreate(root);
    const int16_t box[4] = {1, 2, 3, 4};
    sprClipBoxSetBox(c, box);
    // Both fields start from zero so that any mark made by storing an equal box would show.
    c->dirty = 0;
    c->clipPending = 0;
    sprClipBoxSetBox(c, box);
    EXPECT_EQ(c->dirty, 0);
    EXPECT_EQ(c->clipPending, 0);
    sprClipBoxSetBox(c, nullptr);
    EXPECT_EQ(c->dirty, 0);
    sprClipBoxSetWholeScreen(c);
    EXPECT_EQ(c->clipMode, SPR_CLIP_WHOLE_SCREEN);
    EXPECT_EQ(c->clipPending & 1, 1) << "every call, changed or not";
}

TEST_F(ClipBox, ATestOnlyBoxNeverTouchesTheScissorAndWholeScreenResetsIt) {
    Widget2D* c = sprClipBoxCreate(root);
    // The word of a box that was given no rectangle, used at the end as the whole-screen value.
    const uint64_t before = c->stateNode->scissorWord;
    sprClipBoxSetTest(c, 0x30003, 0);
    const float parent[3] = {5, 5, 0};
    sprClipBoxUpdate(c, parent);
    EXPECT_EQ(c->stateNode->scissorWord, before);
    EXPECT_EQ(c->stateNode->testWord, 0x30003u);
    sprClipBoxResetTest(c);
    EXPECT_NE(c->stateNode->testWord, 0x30003u);
    const int16_t box[4] = {0, 0, 10, 10};
    sprClipBoxSetBox(c, box);
    sprClipBoxUpdate(c, parent);
    EXPECT_NE(c->stateNode->scissorWord, before);
    sprClipBoxSetWholeScreen(c);
    sprClipBoxUpdate(c, parent);
    EXPECT_EQ(c->stateNode->scissorWord, before) << "back to the whole screen";
}

TEST_F(ClipBox, NullsAreIgnoredAndTheDestroyTakesTheSubtree) {
    EXPECT_EQ(sprClipBoxCreate(nullptr), nullptr);
    sprClipBoxSetBox(nullptr, nullptr);
    sprClipBoxSetWholeScreen(nullptr);
    sprClipBoxSetTest(nullptr, 1, 2);
    Widget2D* c = sprClipBoxCreate(root);
    sprPanelCreate(c);
    sprPanelCreate(c);
    // The clip box and its two panels make three. The panel under the root makes four, and it
    // alone is left once the clip box has taken its children along.
    EXPECT_EQ(sprWidgetLiveCount(), live + 3);
    Widget2D* panel = sprPanelCreate(root);
    sprClipBoxDestroy(panel);
    EXPECT_EQ(sprWidgetLiveCount(), live + 4) << "not a clip box: left alone";
    sprClipBoxDestroy(c);
    EXPECT_EQ(sprWidgetLiveCount(), live + 1);
    EXPECT_EQ(sprLayoutPartGetKind(nullptr), 3u);
    LayoutPart part{};
    part.kind = LAYOUT_PART_SPRITE;
    sprLayoutPartSetFlags(&part, 1);
    sprLayoutPartSetFlags(&part, 4);
    // Flags are added to those already set: 1 and then 4 give 5.
    EXPECT_EQ(part.flags, 5);
    EXPECT_EQ(sprLayoutPartGetKind(&part), uint32_t(LAYOUT_PART_SPRITE));
    sprLayoutPartSetFlags(nullptr, 1);
}

}  // namespace
