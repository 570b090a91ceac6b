// Scroll bars: the clamped counts and rows, the one-row ease that snaps on
// its last frame, refused requests while it runs, the callbacks, the bar's
// thumb and fraction, and the pad helpers.
#include "ui/scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// Drives lists of rows through requests and update frames, and checks the row state, the pixel
// positions, the callbacks and the bar. The fixture builds each list with two recording callbacks,
// which append to one shared record that the tests clear before a step whose calls they want to
// see alone. A request changes the cursor and top row at once, while an eased scroll position
// follows only as the task list runs. Tests therefore step frames between a request and the checks
// on its movement, and one frame more before the list counts as idle.
struct Calls {
    std::vector<char> order;  // 'c' cursor, 's' scroll
    std::vector<float> scrollPos;
    uint32_t lastArg = 0;
};
// Global because the callbacks are plain functions that receive just the list and a number. SetUp
// replaces it, so no calls leak from one test to the next.
Calls gCalls;

void onCursor(ScrollWork*, uint32_t arg) {
    gCalls.order.push_back('c');
    gCalls.lastArg = arg;
}
// The position is sampled during the callback, so scrollPos holds one entry per scroll call and
// its size counts the frames that moved.
void onScroll(ScrollWork* w, uint32_t arg) {
    gCalls.order.push_back('s');
    gCalls.scrollPos.push_back(w->scrollPos);
    gCalls.lastArg = arg;
}

class Scroll : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        gCalls = Calls{};
    }
    // Frees what make() recorded, even with a movement still running. A list that a test frees
    // itself must stay out of made, or it would be freed twice here.
    void TearDown() override {
        for (ScrollWork* w : made) mnScrollFree(w);
    }
    // The callbacks are attached after creation, so nothing done while creating reaches gCalls.
    // The arguments 7 and 9 differ to tell the two callbacks apart.
    ScrollWork* make(int count, int visible, float base, float spacing, int noBar = 0) {
        ScrollWork* w = mnScrollSetSub(count, visible, base, spacing, noBar);
        if (w) {
            made.push_back(w);
            mnScrollSetCursorCallback(w, onCursor, 7);
            mnScrollSetScrollCallback(w, onScroll, 9);
        }
        return w;
    }
    // One pass over the update list stands for one frame; eased movements advance only here.
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    std::vector<ScrollWork*> made;
};

// A count of -3 becomes 0 and a visible count of 0 becomes 1. With no rows the cursor position is
// still defined: it is the base, 40.
TEST_F(Scroll, CreationClampsTheCountsAndStartsAtRest) {
    ScrollWork* w = make(-3, 0, 40.0f, 10.0f);
    ASSERT_NE(w, nullptr);
    ScrollGeometry g{};
    ASSERT_EQ(mnScrollGetGeometry(w, &g), &g);
    EXPECT_EQ(g.count, 0);
    EXPECT_EQ(g.visible, 1);
    EXPECT_FLOAT_EQ(g.base, 40.0f);
    EXPECT_FLOAT_EQ(g.spacing, 10.0f);
    EXPECT_FLOAT_EQ(mnScrollGetCursorPos(w), 40.0f);
    EXPECT_FLOAT_EQ(w->scrollPos, 40.0f);
    EXPECT_EQ(w->root, nullptr) << "nothing to scroll: no bar";
    EXPECT_EQ(mnScrollGetGeometry(w, nullptr), nullptr);
    EXPECT_EQ(mnScrollGetGeometry(nullptr, &g), nullptr);

    ScrollWork* barred = make(10, 4, 0.0f, 8.0f);
    EXPECT_NE(barred->bar, nullptr) << "more rows than shown: a bar";
    EXPECT_EQ(barred->flags & (MN_SCROLL_BAR_SHOWN | MN_SCROLL_IDLE), MN_SCROLL_BAR_SHOWN | MN_SCROLL_IDLE);
    ScrollWork* bare = make(10, 4, 0.0f, 8.0f, 1);
    EXPECT_EQ(bare->root, nullptr) << "no bar when asked for none";
    ScrollWork* full = make(4, 4, 0.0f, 8.0f);
    EXPECT_EQ(full->root, nullptr) << "as many rows as shown: nothing to scroll";
    EXPECT_EQ(mnScrollIsIdle(full), 1);
}

// With 4 rows shown, row 4 is the first that needs a scroll: the top becomes 4 - 4 + 1 = 1 and the
// rest position 100 - 1 * 20 = 80.
TEST_F(Scroll, OneRowPastTheViewEasesThreeQuartersThenSnapsAndStopsOnce) {
    ScrollWork* w = make(10, 4, 100.0f, 20.0f);
    frames(1);
    mnScrollSetCursor(w, 3, 0);
    EXPECT_EQ(mnScrollGetTop(w), 0) << "the last visible row scrolls nothing";
    gCalls = Calls{};
    mnScrollSetCursor(w, 0, 4);
    EXPECT_EQ(gCalls.order, std::vector<char>{'c'}) << "nor does the top row itself";
    EXPECT_EQ(w->stepsLeft, 0);
    EXPECT_EQ(w->flags & MN_SCROLL_STOPPED, 0);
    gCalls = Calls{};
    mnScrollSetCursor(w, 4, 4);
    EXPECT_EQ(mnScrollGetCursor(w), 4);
    EXPECT_EQ(mnScrollGetTop(w), 1);
    // Measured from the new top, as if the movement had already ended: row 4 is 3 rows below row
    // 1, giving 160.
    EXPECT_FLOAT_EQ(mnScrollGetCursorPos(w), 100.0f + 3 * 20.0f);
    EXPECT_EQ(gCalls.order, std::vector<char>{'c'}) << "a movement of 4 steps waits for the task";

    const float want[] = {95.0f, 90.0f, 85.0f, 80.0f};  // spacing / 4 three times, then the rest position
    for (int f = 0; f < 4; f++) {
        frames(1);
        EXPECT_FLOAT_EQ(w->scrollPos, want[f]) << "frame " << f;
        // On the fourth frame the list has arrived, yet it still reports moving along with just
        // stopped; both clear on the next frame.
        EXPECT_EQ(mnScrollIsMoving(w), 1) << "frame " << f;
        EXPECT_EQ(mnScrollJustStopped(w), f == 3 ? 1 : 0) << "frame " << f;
        EXPECT_EQ(mnScrollIsIdle(w), 0) << "frame " << f;
    }
    frames(1);
    EXPECT_EQ(mnScrollJustStopped(w), 0) << "just stopped for one frame only";
    EXPECT_EQ(mnScrollIsMoving(w), 0);
    EXPECT_EQ(mnScrollIsIdle(w), 1);
    EXPECT_EQ(gCalls.scrollPos.size(), 4u);
    EXPECT_FLOAT_EQ(mnScrollGetLeavingRowPos(w), 80.0f + 0 * 20.0f) << "the old top row sat at the base";
    // Pixels scrolled over the full travel: 10 - 4 = 6 rows can leave the top, so one row gives
    // 1/6.
    EXPECT_FLOAT_EQ(w->bar->fraction, 20.0f / (6 * 20.0f));
}

// Going from top 5 to top 4 moves the position from -60 to -48, which is 4 pixels a frame over 3
// steps: -56, -52, -48.
TEST_F(Scroll, MovingUpEasesTheOtherWayAndRequestsWaitForTheEnd) {
    ScrollWork* w = make(10, 4, 0.0f, 12.0f);
    mnScrollSetTop(w, 5, 0);
    ASSERT_EQ(mnScrollGetTop(w), 5);
    EXPECT_FLOAT_EQ(w->scrollPos, -60.0f);
    mnScrollSetCursor(w, 5, 0);
    mnScrollSetCursor(w, 4, 3);
    EXPECT_EQ(mnScrollGetTop(w), 4);
    mnScrollSetCursor(w, 0, 0);
    EXPECT_EQ(mnScrollGetCursor(w), 4) << "refused while the movement runs";
    mnScrollSetTop(w, 0, 0);
    EXPECT_EQ(mnScrollGetTop(w), 4) << "refused while the movement runs";
    frames(1);
    EXPECT_FLOAT_EQ(w->scrollPos, -56.0f);
    // The row leaving on the way up is 5, the old top row; after one frame it sits at -56 + 60 =
    // 4.
    EXPECT_FLOAT_EQ(mnScrollGetLeavingRowPos(w), -56.0f + 5 * 12.0f);
    frames(2);
    EXPECT_FLOAT_EQ(w->scrollPos, -48.0f);
    // The third frame only reached the rest position; this one clears the stopped state so the
    // next request is accepted.
    frames(1);
    mnScrollSetCursor(w, 0, 0);
    EXPECT_EQ(mnScrollGetCursor(w), 0) << "taken once the list is at rest";
}

TEST_F(Scroll, RowsAreClampedAndZeroOrNegativeStepsScrollAtOnceWithBothCallbacks) {
    struct Case {
        const char* what;
        int row, steps, cursor, top;
    };
    // The cases run on one list and build on each other. Row 99 becomes 9 with top 6, so row 8 is
    // then already in view and the top stays; row -5 becomes 0 and scrolls back up.
    const Case kCases[] = {
        {"past the end", 99, 0, 9, 6},
        {"negative steps never wait", 8, -1, 8, 6},
        {"below the start", -5, -1, 0, 0},
        {"a row in view keeps the top", 2, 0, 2, 0},
    };
    ScrollWork* w = make(10, 4, 10.0f, 5.0f);
    for (const Case& c : kCases) {
        gCalls = Calls{};
        const int before = mnScrollGetTop(w);
        mnScrollSetCursor(w, c.row, c.steps);
        EXPECT_EQ(mnScrollGetCursor(w), c.cursor) << c.what;
        EXPECT_EQ(mnScrollGetTop(w), c.top) << c.what;
        EXPECT_FLOAT_EQ(w->scrollPos, 10.0f - c.top * 5.0f) << c.what;
        EXPECT_FLOAT_EQ(mnScrollGetCursorPos(w), 10.0f + (c.cursor - c.top) * 5.0f) << c.what;
        // When the top changes without easing, the scroll callback comes before the cursor
        // callback; otherwise the cursor callback comes alone.
        const std::vector<char> want = before == c.top ? std::vector<char>{'c'} : std::vector<char>{'s', 'c'};
        EXPECT_EQ(gCalls.order, want) << c.what;
        EXPECT_EQ(w->stepsLeft, 0) << c.what;
        frames(2);
    }
}

TEST_F(Scroll, SetTopClampsAndLeavesTheCursor) {
    ScrollWork* w = make(10, 4, 0.0f, 1.0f);
    mnScrollSetCursor(w, 2, 0);
    gCalls = Calls{};
    // The highest top is 10 - 4 = 6. The cursor stays on row 2 although the view now starts at row
    // 6.
    mnScrollSetTop(w, 50, 0);
    EXPECT_EQ(mnScrollGetTop(w), 6);
    EXPECT_EQ(mnScrollGetCursor(w), 2);
    EXPECT_EQ(gCalls.order, std::vector<char>{'s'}) << "no cursor callback";
    mnScrollSetTop(w, -2, 0);
    EXPECT_EQ(mnScrollGetTop(w), 0);
    ScrollWork* fits = make(3, 4, 0.0f, 1.0f);
    mnScrollSetTop(fits, 2, 0);
    EXPECT_EQ(mnScrollGetTop(fits), 0) << "a list that fits never scrolls";
    EXPECT_EQ(mnScrollIsIdle(fits), 1);
    EXPECT_EQ(fits->bar, nullptr);
}

// Shrinking from 20 rows to 8 in mid-movement pulls the cursor from 10 to 7 and the top to 8 - 5 =
// 3, so the position lands on -3 * 10 = -30 at once.
TEST_F(Scroll, SetCountClampsCutsTheMovementAndRebuildsTheBar) {
    ScrollWork* w = make(20, 5, 0.0f, 10.0f);
    mnScrollSetCursor(w, 19, 0);
    ASSERT_EQ(mnScrollGetTop(w), 15);
    mnScrollSetCursor(w, 10, 4);
    ASSERT_GT(w->stepsLeft, 0);
    gCalls = Calls{};
    mnScrollSetCount(w, 8, 5);
    EXPECT_EQ(mnScrollGetCursor(w), 7);
    EXPECT_EQ(mnScrollGetTop(w), 3);
    EXPECT_EQ(w->stepsLeft, 0) << "the movement is cut short";
    EXPECT_TRUE(w->flags & MN_SCROLL_STOPPED);
    EXPECT_FLOAT_EQ(w->scrollPos, -30.0f);
    EXPECT_FLOAT_EQ(mnScrollGetCursorPos(w), 40.0f);
    // Here the cursor callback comes first, the reverse of an immediate scroll through
    // mnScrollSetCursor.
    EXPECT_EQ((gCalls.order), (std::vector<char>{'c', 's'}));
    EXPECT_NE(w->bar, nullptr);

    mnScrollSetCount(w, 4, 5);
    EXPECT_EQ(w->root, nullptr) << "everything fits: the bar goes";
    EXPECT_EQ(mnScrollGetTop(w), 0);
    EXPECT_EQ(mnScrollGetCursor(w), 3);
    mnScrollSetCount(w, 30, 5);
    EXPECT_NE(w->bar, nullptr) << "and comes back";

    // An empty list has cursor -1 and is not idle, which differs from a list that merely fits its
    // view.
    mnScrollSetCount(w, 0, 0);
    EXPECT_EQ(mnScrollGetCursor(w), -1);
    EXPECT_EQ(mnScrollGetTop(w), 0);
    EXPECT_EQ(mnScrollIsIdle(w), 0);
    mnScrollSetCursor(w, 2, 0);
    mnScrollSetTop(w, 2, 0);
    EXPECT_EQ(mnScrollGetCursor(w), -1) << "no rows: requests are ignored";
    EXPECT_EQ(mnScrollGetTop(w), 0);
    mnScrollSetCount(w, 3, 2);
    EXPECT_EQ(mnScrollGetCursor(w), 0) << "a cursor of -1 is raised to the first row";
}

// The top does move to row 2, but the full travel is 6 * 0 = 0, so a plain division for the
// fraction would be 0 / 0. The expected result is 0.
TEST_F(Scroll, ZeroSpacingMovesNothingAndKeepsTheBarAtItsStart) {
    ScrollWork* w = make(10, 4, 50.0f, 0.0f);
    mnScrollSetCursor(w, 5, 4);
    frames(5);
    EXPECT_FLOAT_EQ(w->scrollPos, 50.0f);
    EXPECT_FLOAT_EQ(w->bar->fraction, 0.0f);
}

TEST_F(Scroll, TheBarTakesItsRectangleThumbDepthAndShownByte) {
    ScrollWork* w = make(12, 3, 0.0f, 10.0f);
    // The last row puts the top at 12 - 3 = 9, the end of the travel, hence the fraction of 1
    // below.
    mnScrollSetCursor(w, 11, 0);
    mnScrollSetBarRect(w, 300.0f, 40.0f, 8.0f, 120.0f);
    EXPECT_FLOAT_EQ(w->bar->rect[0], 300.0f);
    EXPECT_FLOAT_EQ(w->bar->rect[3], 120.0f);
    EXPECT_FLOAT_EQ(w->bar->parts[0].height, 120.0f);
    // The thumb's share of the track is visible over count: 120 * 3 / 12 = 30.
    EXPECT_FLOAT_EQ(w->bar->parts[1].height, 30.0f) << "the thumb shows 3 of 12 rows";
    EXPECT_FLOAT_EQ(w->bar->parts[1].width, 8.0f);
    EXPECT_FLOAT_EQ(w->bar->fraction, 1.0f);
    mnScrollSetBarDepth(w, 7.5f);
    EXPECT_FLOAT_EQ(sprWidgetGetZ(w->panel), 7.5f);
    mnScrollShowBar(w, 0);
    EXPECT_FALSE(w->flags & MN_SCROLL_BAR_SHOWN);
    EXPECT_EQ(sprWidgetIsVisible(w->panel), 0);
    mnScrollShowBar(w, 1);
    EXPECT_TRUE(w->flags & MN_SCROLL_BAR_SHOWN);
    EXPECT_EQ(sprWidgetIsVisible(w->panel), 1);
}

TEST_F(Scroll, PadHelpersMoveOneRowWithTheirSteps) {
    struct Pressure {
        int pressure, steps;
    };
    // Both sides of each threshold: 1 to 127 gives 3 steps, 128 to 254 gives 2, and 255 gives 1.
    // No pressure gives -1, which scrolls at once when used as a step count.
    const Pressure kSteps[] = {{0, -1}, {1, 3}, {127, 3}, {128, 2}, {254, 2}, {255, 1}};
    for (const Pressure& p : kSteps) EXPECT_EQ(mnScrollStepsFromPressure(p.pressure), p.steps) << p.pressure;

    ScrollWork* w = make(10, 4, 0.0f, 1.0f);
    // The helpers start from the row passed in and return the resulting row, so each call hands on
    // the result of the one before.
    EXPECT_EQ(mnScrollCursorByButtons(w, 0, MN_SCROLL_BUTTON_DOWN), 1);
    EXPECT_EQ(mnScrollCursorByButtons(w, 1, MN_SCROLL_BUTTON_UP | MN_SCROLL_BUTTON_DOWN), 2) << "down wins";
    EXPECT_EQ(mnScrollCursorByButtons(w, 2, MN_SCROLL_BUTTON_UP), 1);
    EXPECT_EQ(mnScrollCursorByButtons(w, 1, 0), 1);
    // The third argument is the up pressure and the fourth the down pressure.
    EXPECT_EQ(mnScrollCursorByPressure(w, 1, 0, 200), 2);
    EXPECT_EQ(mnScrollCursorByPressure(w, 2, 40, 0), 1);
    EXPECT_EQ(mnScrollCursorByPressure(w, 1, 40, 60), 2) << "down pressure wins";
    mnScrollSetCursor(w, 3, 0);
    EXPECT_EQ(mnScrollCursorByPressure(w, 3, 0, 255), 4);
    EXPECT_EQ(w->steps, 1) << "full pressure eases in one frame";
    // One frame for the single step and one to leave the stopped state. The waits below follow the
    // same sum: 5 for 4 steps, 3 for 2 steps.
    frames(2);
    EXPECT_EQ(mnScrollTopByButtons(w, 1, MN_SCROLL_BUTTON_DOWN), 2);
    EXPECT_EQ(w->steps, 4);
    frames(5);
    EXPECT_EQ(mnScrollTopByButtons(w, 2, MN_SCROLL_BUTTON_UP), 1);
    frames(5);
    EXPECT_EQ(mnScrollTopByPressure(w, 1, 0, 128), 2);
    EXPECT_EQ(w->steps, 2);
    frames(3);
    EXPECT_EQ(mnScrollTopByPressure(w, 2, 1, 0), 1);

    // Without a list the helpers return the row they were given, not 0.
    EXPECT_EQ(mnScrollCursorByButtons(nullptr, 5, MN_SCROLL_BUTTON_DOWN), 5);
    EXPECT_EQ(mnScrollCursorByPressure(nullptr, 5, 0, 9), 5);
    EXPECT_EQ(mnScrollTopByButtons(nullptr, 6, MN_SCROLL_BUTTON_DOWN), 6);
    EXPECT_EQ(mnScrollTopByPressure(nullptr, 6, 9, 0), 6);
}

TEST_F(Scroll, NullWorksAreIgnored) {
    mnScrollFree(nullptr);
    mnScrollSetCount(nullptr, 3, 1);
    mnScrollSetCursor(nullptr, 1, 0);
    mnScrollSetTop(nullptr, 1, 0);
    mnScrollSetBarRect(nullptr, 0, 0, 1, 1);
    mnScrollSetBarDepth(nullptr, 1);
    mnScrollShowBar(nullptr, 1);
    mnScrollSetCursorCallback(nullptr, onCursor, 0);
    mnScrollSetScrollCallback(nullptr, onScroll, 0);
    EXPECT_EQ(mnScrollGetCursor(nullptr), 0);
    EXPECT_EQ(mnScrollGetTop(nullptr), 0);
    EXPECT_FLOAT_EQ(mnScrollGetCursorPos(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(mnScrollGetLeavingRowPos(nullptr), 0.0f);
    // Idle and moving are both 0 for a null list, so neither answer can be read as the opposite of
    // the other.
    EXPECT_EQ(mnScrollIsIdle(nullptr), 0);
    EXPECT_EQ(mnScrollIsMoving(nullptr), 0);
    EXPECT_EQ(mnScrollJustStopped(nullptr), 0);
}

TEST_F(Scroll, CallbacksGetTheirOwnArgumentsAndFreeingLeavesNoWidgets) {
    const int before = sprWidgetLiveCount();
    // Created directly rather than through make(), because this test frees the list itself and
    // TearDown must not free it again.
    ScrollWork* w = mnScrollCreate(10, 2, 0.0f, 1.0f);
    ASSERT_NE(w, nullptr);
    EXPECT_GT(sprWidgetLiveCount(), before);
    mnScrollSetCursorCallback(w, onCursor, 11);
    mnScrollSetScrollCallback(w, onScroll, 22);
    // Row 1 is within the 2 visible rows, so only the cursor callback runs; the later change of
    // top runs only the scroll callback. That makes lastArg show which argument each one got.
    mnScrollSetCursor(w, 1, 0);
    EXPECT_EQ(gCalls.lastArg, 11u);
    mnScrollSetTop(w, 3, 0);
    EXPECT_EQ(gCalls.lastArg, 22u);
    mnScrollFree(w);
    EXPECT_EQ(sprWidgetLiveCount(), before);
    // Runs the update list after the free, when a task left behind would work on a list that no
    // longer exists.
    frames(1);
}

}  // namespace
