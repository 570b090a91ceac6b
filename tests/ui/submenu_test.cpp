// Sub-menus: at most eleven items (ten under a title), at least 125 wide,
// the open animation, a child fading its parent out and back, cursor
// clamping with the disabled answer, and the close rules.
#include "ui/submenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/textpackfile.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// One string more than a sub-menu can hold, so asking for 12 tests the clamp. Single letters keep
// the items below the minimum width.
const char* const kTwelve[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

int gCallbacks = 0;
// Adds the argument instead of counting calls, so the total shows both that the callback ran and
// that its argument arrived.
void onFrame(SubMenuWork*, uint32_t arg) { gCallbacks += int(arg); }

// Gives each test fresh memory, menu text and no current sub-menu, then checks at the end that the
// number of live widgets is back where it started.
class SubMenu : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        // With no current sub-menu, a build given null makes a new root.
        mnSubMenuCurrent = nullptr;
        gCallbacks = 0;
        widgetsBefore = sprWidgetLiveCount();
    }
    // Closes until nothing is current. Sub-menus that never became current are not reached by this
    // loop, so tests close those themselves. The 12 frames outlast a ten-frame closing, whose
    // widgets live until it ends.
    void TearDown() override {
        while (mnSubMenuCurrent) mnSubMenuClose(nullptr);
        frames(12);  // closing animations end
        EXPECT_EQ(sprWidgetLiveCount(), widgetsBefore) << "every sub-menu let its widgets go";
    }
    // One run of the draw list is one frame; the sub-menus' states and animations advance only
    // here.
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunDrawList();
    }
    // Ten frames take the opening to its end, so the root returned with items is already active.
    static SubMenuWork* openRoot(int count, const char* const* strings = kTwelve) {
        SubMenuWork* w = mnSubMenuSetItems(nullptr, strings, nullptr, count);
        frames(10);
        return w;
    }
    int widgetsBefore = 0;
};

TEST_F(SubMenu, ItemCountsAreClampedAndTheWidthHasAFloor) {
    SubMenuWork* w = mnSubMenuSetItems(nullptr, kTwelve, nullptr, 12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(mnSubMenuCurrent, w) << "no work given: a new current root";
    EXPECT_EQ(w->count, 11);
    EXPECT_EQ(w->state, MN_SUBMENU_OPENING);
    EXPECT_EQ(w->items[10].plate.w, MN_SUBMENU_MIN_WIDTH) << "short items are 125 wide";
    // Items sit 34 apart and are 33 high, which leaves a gap of 1. Item 3 starts at 102.
    EXPECT_FLOAT_EQ(w->items[3].plate.y, 34.0f * 3);
    EXPECT_FLOAT_EQ(w->items[3].plate.h, 33.0f);
    EXPECT_FLOAT_EQ(w->items[0].plate.x, -5.0f) << "the item under the cursor stands out";
    EXPECT_FLOAT_EQ(w->items[1].plate.x, 0.0f);
    EXPECT_EQ(mnSubMenuSetItems(w, kTwelve, nullptr, 2), w);
    EXPECT_EQ(w->count, 11) << "building again on a built sub-menu does nothing";

    // Null stands for the current sub-menu as the parent, so this becomes a child of w.
    SubMenuWork* child = mnSubMenuCreate(nullptr);
    frames(10);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(mnSubMenuSetItems(child, kTwelve, nullptr, 12), child);
    EXPECT_EQ(child->count, 10) << "under a title ten items at most";
    EXPECT_EQ(child->items[3].labelColour[3], 0) << "built transparent: the opening fades it in";
    EXPECT_EQ(child->items[10].labelColour[3], 0);
    // The title is stored after the items, at index count. That is why only ten items fit here:
    // ten and a title fill the same eleven slots.
    EXPECT_NE(child->items[10].underline, nullptr) << "the title is underlined";
    EXPECT_EQ(child->items[0].underline, nullptr);
    EXPECT_EQ(w->items[0].underline, nullptr);
    EXPECT_TRUE(child->flags & MN_SUBMENU_TITLED);
    EXPECT_STREQ(sprLabelGetString(child->items[10].label), "A") << "the parent's chosen item is the title";
    // The title takes the first row, so item 1 moves one row down to 68.
    EXPECT_FLOAT_EQ(child->items[1].plate.y, 34.0f + 34.0f);
    EXPECT_FLOAT_EQ(child->items[1].plate.x, 10.0f);
    // Items under a title are indented by 10, and the one under the cursor stands out by 5, so it
    // rests at 5.
    EXPECT_FLOAT_EQ(child->items[0].plate.x, 5.0f);
    EXPECT_FLOAT_EQ(child->items[10].plate.x, 0.0f) << "the title keeps its place beside the cursor";

    // A title with no items is itself the slot under the cursor.
    SubMenuWork* bare = mnSubMenuCreate(child);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(mnSubMenuSetTitledItems(bare, "T", -1, nullptr, 0), bare);
    // With a count of 0 the title's index is 0, the same as the cursor's. It is therefore treated
    // as the chosen item, already fully slid out (slide 2) and at -5.
    EXPECT_EQ(bare->count, 0);
    EXPECT_EQ(bare->items[0].style, MN_SUBITEM_TITLE);
    EXPECT_EQ(bare->items[0].slide, 2);
    EXPECT_FLOAT_EQ(bare->items[0].plate.x, -5.0f);
}

TEST_F(SubMenu, AWideItemSetsEveryItemsWidth) {
    const char* const strings[] = {"A", "A much longer item text than the rest"};
    SubMenuWork* w = openRoot(2, strings);
    // The widest item decides: its measured text plus 28, applied to the short item as well.
    const float need = sprTextMeasureWidth(23, strings[1]) + 28.0f;
    // If the text fitted into the minimum width, the checks below would hold without the long item
    // having any effect.
    ASSERT_GT(need, MN_SUBMENU_MIN_WIDTH);
    EXPECT_FLOAT_EQ(w->items[0].plate.w, need);
    EXPECT_FLOAT_EQ(w->items[1].plate.w, need);
    mnSubMenuSetWidth(w, -4.0f);
    // The minimum belongs to the build; setting a width later may go below it.
    EXPECT_LT(w->items[1].plate.w, MN_SUBMENU_MIN_WIDTH) << "a negative width is none (the plate keeps its corners)";
    mnSubMenuSetWidthCurrent(nullptr, 300.0f);
    EXPECT_FLOAT_EQ(w->items[0].plate.w, 300.0f);
}

TEST_F(SubMenu, OpeningFadesInOverTenFramesAndTheCursorFollowsTheItem) {
    SubMenuWork* w = mnSubMenuSetItems(nullptr, kTwelve, nullptr, 3);
    mnSubMenuSetCallback(w, onFrame, 2);
    frames(5);
    EXPECT_EQ(w->state, MN_SUBMENU_OPENING);
    EXPECT_FLOAT_EQ(w->panels[0]->rect[0], 5.0f);
    // Integer arithmetic: 5 * 255 / 10 is 127.
    EXPECT_EQ(w->items[1].labelColour[3], 5 * 255 / 10);
    frames(5);
    EXPECT_EQ(w->state, MN_SUBMENU_ACTIVE);
    EXPECT_EQ(w->items[1].labelColour[3], 255);
    // Ten frames with an argument of 2. The callback was set before the first frame, so none is
    // missed.
    EXPECT_EQ(gCallbacks, 20) << "every frame ends with the callback";
    SprRect r{};
    ASSERT_NE(mnCmncsrGetRect(w->menuCursor, &r), nullptr);
    // The cursor frame lies 2 inside the plate on each side: x -5 + 2 = -3 and width 125 - 4 =
    // 121.
    EXPECT_FLOAT_EQ(r.x, -5.0f + 2.0f);
    EXPECT_FLOAT_EQ(r.w, MN_SUBMENU_MIN_WIDTH - 4.0f);

    mnSubMenuSetCursor(w, 2);
    // The first frame only starts the slide and moves nothing. The four after it go 1.25 each,
    // reaching -5 on the fifth.
    frames(1);  // the item starts sliding
    EXPECT_FLOAT_EQ(w->items[2].plate.x, 0.0f);
    const float want[] = {-1.25f, -2.5f, -3.75f, -5.0f};
    for (float x : want) {
        frames(1);
        EXPECT_FLOAT_EQ(w->items[2].plate.x, x);
    }
    EXPECT_EQ(w->items[2].slide, 2);
    EXPECT_EQ(w->items[0].slide, 0) << "the old item slid back";
    EXPECT_FLOAT_EQ(w->items[0].plate.x, 0.0f);
    ASSERT_NE(mnSubMenuGetItemRect(w, 2, &r), nullptr);
    // The opening has ended, so the panel's own slide adds nothing any more: -232 for the root and
    // -5 for the item, -237 in all. Down the screen it is -170 + 2 * 34 = -102.
    EXPECT_FLOAT_EQ(r.x, -232.0f + 10.0f - 10.0f - 5.0f) << "screen coordinates: root and panel added";
    EXPECT_FLOAT_EQ(r.y, -170.0f + 68.0f);
}

TEST_F(SubMenu, TheCursorIsClampedAndReportsDisabledItems) {
    SubMenuWork* w = openRoot(4);
    mnSubMenuSetItemDisabled(w, 9, 5);
    // Index 9 becomes the last item, 3, and a flag of 5 becomes 1.
    EXPECT_EQ(w->items[3].disabled, 1) << "index and flag clamped";
    EXPECT_EQ(w->items[3].labelColour[0], 70);
    // The result is the disabled state of the item reached, not its index. The cursor moves there
    // even when the item is disabled, as the next check shows.
    EXPECT_EQ(mnSubMenuSetCursor(nullptr, 40), 1) << "the last item, disabled";
    EXPECT_EQ(w->cursor, 3);
    EXPECT_EQ(mnSubMenuSetCursor(w, -3), 0);
    EXPECT_EQ(w->cursor, 0);
    const int32_t flags[] = {0, 1, 2, 0};
    mnSubMenuDisableItems(w, flags);
    EXPECT_EQ(w->items[1].disabled, 1);
    // Unlike the single setter, which turns 5 into 1, the list takes no value but exactly 1 as
    // disabling.
    EXPECT_EQ(w->items[2].disabled, 0) << "only entries of 1 disable";
    EXPECT_EQ(mnSubMenuSetCursor(w, 1), 1);
    mnSubMenuSetItemDisabled(w, 1, 0);
    EXPECT_EQ(mnSubMenuSetCursor(w, 1), 0);
    EXPECT_EQ(mnSubMenuSetCursor(nullptr, 0), 0);
    SubMenuWork* none = mnSubMenuSetWork(nullptr);
    mnSubMenuSetItems(none, kTwelve, nullptr, 0);
    EXPECT_EQ(none->state, MN_SUBMENU_OPENING);
    // Clamping to the last item would give -1 here, so an empty sub-menu has to be caught first.
    // The cursor stays at 0.
    EXPECT_EQ(mnSubMenuSetCursor(none, 3), 0) << "built without items: nothing to put the cursor on";
    EXPECT_EQ(none->cursor, 0);
    mnSubMenuClose(none);
    SubMenuWork* empty = mnSubMenuSetWork(nullptr);
    EXPECT_EQ(mnSubMenuSetCursor(empty, 2), 0);
    EXPECT_EQ(mnSubMenuGetItemRect(empty, 0, nullptr), nullptr);
    mnSubMenuClose(empty);
}

TEST_F(SubMenu, AChildFadesItsParentOutAndBack) {
    SubMenuWork* parent = openRoot(3);
    SubMenuWork* child = mnSubMenuCreate(parent);
    mnSubMenuSetItems(child, kTwelve, nullptr, 2);
    EXPECT_EQ(parent->state, MN_SUBMENU_TO_BACK);
    // The alpha is 255 - n * 255 / 4 in integers: 255 - 63 = 192, 255 - 127 = 128 and 255 - 191 =
    // 64. The panel stays visible until the fourth step takes it to nothing.
    const int alphas[] = {192, 128, 64};
    for (int a : alphas) {
        frames(1);
        EXPECT_EQ(parent->items[1].labelColour[3], a);
        EXPECT_EQ(sprWidgetIsVisible(parent->panels[0]), 1);
    }
    frames(1);
    EXPECT_EQ(parent->state, MN_SUBMENU_BACK) << "hidden on the fourth frame";
    EXPECT_EQ(sprWidgetIsVisible(parent->panels[0]), 0);
    // Four frames above and six here make the ten the child needs to open.
    frames(6);
    EXPECT_EQ(child->state, MN_SUBMENU_ACTIVE);

    EXPECT_EQ(mnSubMenuClose(child), nullptr) << "a child of the current sub-menu";
    EXPECT_EQ(child->state, MN_SUBMENU_CLOSING) << "an active child closes with its animation";
    frames(5);
    // Half way through closing the alpha is 255 - 127 = 128, and the panel has slid 5 from its
    // resting place.
    EXPECT_EQ(child->items[0].labelColour[3], 255 - 5 * 255 / 10);
    EXPECT_FLOAT_EQ(child->panels[0]->rect[0], 5.0f);
    EXPECT_EQ(parent->child, nullptr);
    EXPECT_EQ(parent->state, MN_SUBMENU_WAITING);
    EXPECT_EQ(parent->state, MN_SUBMENU_WAITING);
    // The parent waits while the child is closing. This is its sixth frame, and the fade back
    // takes four more, so it is active ten frames after the close.
    frames(1);
    EXPECT_EQ(parent->state, MN_SUBMENU_FADING_BACK) << "back after six frames";
    frames(3);
    // Coming back the alpha is counted up from 0, so three quarters is 191, where going out it was
    // 192.
    EXPECT_EQ(parent->items[1].labelColour[3], 3 * 255 / 4);
    frames(1);
    EXPECT_EQ(parent->state, MN_SUBMENU_ACTIVE);
    EXPECT_EQ(parent->items[1].labelColour[3], 255);
}

TEST_F(SubMenu, ClosingRules) {
    SubMenuWork* opening = mnSubMenuSetItems(nullptr, kTwelve, nullptr, 2);
    frames(3);
    // Counted while the sub-menu is still opening. No frame runs between the close and the next
    // check, so any drop is the close's own doing.
    const int live = sprWidgetLiveCount();
    EXPECT_EQ(mnSubMenuClose(opening), nullptr);
    EXPECT_LT(sprWidgetLiveCount(), live) << "still opening: removed at once";
    EXPECT_EQ(mnSubMenuCurrent, nullptr);

    SubMenuWork* root = openRoot(3);
    SubMenuWork* child = mnSubMenuCreate(nullptr);
    mnSubMenuSetItems(child, kTwelve, nullptr, 2);
    frames(10);
    SubMenuWork* grandchild = mnSubMenuCreate(child);
    mnSubMenuSetItems(grandchild, kTwelve, nullptr, 2);
    // With two items the title is in slot 2. It repeats the child's item under the cursor, its
    // first.
    EXPECT_STREQ(sprLabelGetString(grandchild->items[2].label), "A");
    frames(10);
    EXPECT_EQ(mnSubMenuClose(grandchild), child) << "a grandchild's close returns its parent";
    // The child needs six frames of waiting and four of fading to be active again; 12 cover both.
    frames(12);
    EXPECT_EQ(child->state, MN_SUBMENU_ACTIVE);

    SubMenuWork* again = mnSubMenuCreate(child);
    mnSubMenuSetItems(again, kTwelve, nullptr, 1);
    // Counts the root, the child and the new grandchild. The replacement below adds widgets of its
    // own, so a lower count means more were released than it added.
    const int chain = sprWidgetLiveCount();
    SubMenuWork* fresh = mnSubMenuCreate(root);
    EXPECT_EQ(root->child, fresh) << "a new child replaces the whole chain below";
    EXPECT_EQ(fresh->parent, root);
    EXPECT_EQ(fresh->child, nullptr);
    EXPECT_LT(sprWidgetLiveCount(), chain) << "the old child and grandchild are gone at once";
}

TEST_F(SubMenu, SettersOnEmptyAndNullSubMenus) {
    SubMenuWork* w = mnSubMenuSetWork(nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->root->rect[0], -232.0f);
    EXPECT_FLOAT_EQ(w->root->rect[1], -170.0f);
    EXPECT_FLOAT_EQ(sprWidgetGetZ(w->panels[0]), 2500.0f);
    EXPECT_FLOAT_EQ(sprWidgetGetZ(w->panels[1]), 2498.0f);
    mnSubMenuSetPosition(w, 12.0f, 34.0f);
    EXPECT_FLOAT_EQ(w->root->rect[0], 12.0f);
    mnSubMenuSetDepth(w, 100.0f);
    // The second panel stays 2 behind the first at any depth: 2500 and 2498 by default, 100 and 98
    // here.
    EXPECT_FLOAT_EQ(sprWidgetGetZ(w->panels[1]), 98.0f);
    EXPECT_EQ(mnSubMenuShow(w, 0), 1);
    EXPECT_EQ(sprWidgetIsVisible(w->root), 0);
    mnSubMenuSetCursorMotion(w, 1);
    EXPECT_EQ(w->cursorMotion, 0) << "an empty sub-menu ignores it";
    EXPECT_EQ(mnSubMenuShow(nullptr, 1), 0);
    // mnSubMenuSetWork did not make its result current, so null finds no sub-menu to show and the
    // answer is 0.
    EXPECT_EQ(mnSubMenuShowCurrent(nullptr, 1), 0);
    // Closed by pointer, since it is not current and TearDown's loop would not find it.
    mnSubMenuClose(w);

    SubMenuWork* built = openRoot(2);
    mnSubMenuSetCursorMotion(built, 7);
    // Any flag above 1 counts as 1.
    EXPECT_EQ(built->cursorMotion, 1);
    EXPECT_EQ(built->menuCursor->motion, 2u) << "the animated cursor";
    mnSubMenuSetCursorMotion(built, 0);
    EXPECT_EQ(built->menuCursor->motion, 0u);
    // The opposite sense of the setter above: non-zero stops the motion and 0 starts it again.
    // Null stands for the current sub-menu.
    mnSubMenuSetCursorStill(nullptr, 3);
    EXPECT_EQ(built->cursorMotion, 0);
    mnSubMenuSetCursorStill(nullptr, 0);
    EXPECT_EQ(built->cursorMotion, 1);
    EXPECT_EQ(mnSubMenuClose(nullptr), nullptr);
    // The first close has already let go of the current sub-menu, though its closing animation has
    // not run yet.
    EXPECT_EQ(mnSubMenuClose(nullptr), nullptr) << "nothing left to close";
    // No sub-menu at all: the setters that take none do nothing.
    mnSubMenuSetItemDisabled(nullptr, 0, 1);
    mnSubMenuSetCursorMotion(nullptr, 1);
    mnSubMenuSetWidth(nullptr, 200.0f);
    // Unlike mnSubMenuSetItems, the titled build does not make a sub-menu when given none.
    EXPECT_EQ(mnSubMenuSetTitledItems(nullptr, "T", -1, kTwelve, 2), nullptr);
    EXPECT_EQ(mnSubMenuCurrent, nullptr) << "a titled build makes no current sub-menu";
}

// The items' looks: the plate's flat sprite, a disabled item in grey that the
// active state's recolouring leaves alone, the lit colour following the
// cursor, and titled items by text id.
TEST_F(SubMenu, ItemColoursAndTextIds) {
    SubMenuWork* w = openRoot(3);
    // One more frame after the opening, so that the active state has run and coloured the items.
    frames(1);
    ASSERT_EQ(w->state, MN_SUBMENU_ACTIVE);
    const Sprite2D* back = w->items[0].background;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sprUvWordU(back->uv[0].packed), 121) << "the sheet's flat texel";
    EXPECT_EQ(sprUvWordV(back->uv[0].packed), 125);
    // Corner 0 is on the left and corner 1 on the right, so the fade is an alpha that falls to 0
    // across the plate.
    EXPECT_EQ(back->colours[0][0], 200) << "a fade from the left";
    EXPECT_EQ(back->colours[1][3], 0) << "to nothing on the right";
    mnSubMenuSetItemDisabled(w, 2, 1);
    for (int c = 0; c < 4; c++) EXPECT_EQ(w->items[2].background->colours[c][0], 110) << c;
    EXPECT_EQ(w->items[2].background->colours[1][3], 255) << "a disabled item is grey all across";
    mnSubMenuSetCursor(w, 2);
    // Label colours are redone by the active state each frame, so a frame must pass before the
    // cursor's effect can be checked.
    frames(1);
    EXPECT_EQ(w->items[2].labelColour[0], 70) << "disabled: grey even under the cursor";
    mnSubMenuSetCursor(w, 1);
    frames(1);
    uint8_t lit[4], plain[4];
    mnGetColor(3, lit);
    mnGetColor(2, plain);
    // The three colour bytes are packed into one number to compare them at once. If lit and plain
    // were equal, the checks below could not tell which one was used.
    ASSERT_NE(lit[0] * 65536 + lit[1] * 256 + lit[2], plain[0] * 65536 + plain[1] * 256 + plain[2]);
    EXPECT_EQ(w->items[1].labelColour[0], lit[0]) << "the item under the cursor is lit";
    EXPECT_EQ(w->items[1].labelColour[1], lit[1]);
    EXPECT_EQ(w->items[1].labelColour[2], lit[2]);
    EXPECT_EQ(w->items[0].labelColour[0], plain[0]);
    EXPECT_EQ(w->items[0].labelColour[2], plain[2]);

    // Titled by text ids: the ids resolved in order; a negative count builds none.
    const PackBytes file = fixture::packFile({fixture::groupFile(0x7e, {{1, 0, "Home"}, {2, 0, "Away"}})});
    ASSERT_NE(sprResPackRegister(0x500, file.data(), uint32_t(file.size()), memGetCurrentHeap()), nullptr);
    const uint32_t ids[2] = {0x7e0001, 0x7e0002};
    // Checked first, because the labels below are compared with sprTextGet and would match it even
    // if both gave the wrong text.
    ASSERT_STREQ(sprTextGet(ids[0]), "Home");
    ASSERT_STREQ(sprTextGet(ids[1]), "Away");
    SubMenuWork* child = mnSubMenuCreate(w);
    // The second id is used twice, as the title and as item 1. The title lands in slot 2, after
    // the two items.
    EXPECT_EQ(mnSubMenuSetTitledItemsById(child, ids[1], -1, ids, 2), child);
    EXPECT_EQ(child->count, 2);
    EXPECT_STREQ(sprLabelGetString(child->items[2].label), sprTextGet(ids[1])) << "the title";
    EXPECT_STREQ(sprLabelGetString(child->items[0].label), sprTextGet(ids[0]));
    EXPECT_STREQ(sprLabelGetString(child->items[1].label), sprTextGet(ids[1]));
    SubMenuWork* none = mnSubMenuCreate(child);
    EXPECT_EQ(mnSubMenuSetTitledItems(none, "T", -1, kTwelve, -4), none);
    // A count of -4 is taken as 0, which puts the title in slot 0 as in an empty titled build.
    EXPECT_EQ(none->count, 0);
    EXPECT_EQ(none->items[0].style, MN_SUBITEM_TITLE) << "the title alone, in slot 0";
    // Closing the root takes the two sub-menus below it along; TearDown's widget count would show
    // any left behind.
    mnSubMenuClose(w);
    sprResPackDrop(0x500);
}

}  // namespace
