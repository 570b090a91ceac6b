// Scroll bar works: counts, cursor and top rules, the eased one-row move run
// by the work's task, and the bar widgets.
#include "ui/scrollbar.h"

#include "runtime/task.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {
constexpr int kButtonSteps = 4;

// The counts are stored as int16_t, so larger values are cut here instead of wrapping negative.
int clampCount(int count) { return count < 0 ? 0 : count > INT16_MAX ? INT16_MAX : count; }
// At least one row: with 0 the top worked out in mnScrollSetCursor would lie one past the cursor.
int clampVisible(int visible) { return visible < 1 ? 1 : visible > INT16_MAX ? INT16_MAX : visible; }
bool hasRows(const ScrollWork* w) { return w->count > 0; }
bool scrolls(const ScrollWork* w) { return w->count > w->visible; }
// True from the request, before a frame has raised the flag, until the frame after the last step,
// which clears it.
bool moving(const ScrollWork* w) { return w->stepsLeft > 0 || (w->flags & MN_SCROLL_MOVING); }
// Where row 0 lies when the list rests: base 100, spacing 20 and top 3 give 40.
float restPos(const ScrollWork* w) { return w->base - float(w->top) * w->spacing; }

void setFraction(ScrollWork* w) {
    if (!w->bar) return;
    const float range = float(w->count - w->visible) * w->spacing;
    // Without a range (no spacing) the bar stays at its start.
    sprBarSetFraction(w->bar, range > 0.0f || range < 0.0f ? (w->base - w->scrollPos) / range : 0.0f);
}

void moveStep(ScrollWork* w) {
    // The last step snaps to the exact rest position, so rounding does not add up. With 4 steps
    // and spacing 20, three frames move 5 each and the fourth snaps.
    if (w->stepsLeft == 0) {
        w->flags |= MN_SCROLL_STOPPED;
        w->scrollPos = restPos(w);
    } else {
        // The steps together cover one row however far the top jumped; the snap makes up the rest
        // of a longer jump.
        const float by = w->spacing / float(w->steps);
        w->scrollPos += w->direction == 0 ? -by : by;
    }
    setFraction(w);
    if (w->scrollCallback) w->scrollCallback(w, w->scrollArg);
}

// A new top row: the list eases over one row towards it.
void startMove(ScrollWork* w, int direction, int steps) {
    if (steps < 0) steps = 0;  // a negative count would never reach its snap
    // The step fields are int8_t.
    if (steps > INT8_MAX) steps = INT8_MAX;
    w->direction = int8_t(direction);
    w->steps = w->stepsLeft = int8_t(steps);
    // With no steps the move is finished within this call, callback included, without waiting for
    // a frame.
    if (steps == 0) moveStep(w);
}

void frame(ScrollWork* w) {
    // MN_SCROLL_STOPPED thus stands from the stop until the next frame.
    w->flags &= uint8_t(~MN_SCROLL_STOPPED);
    if (w->stepsLeft < 1) {
        w->flags = uint8_t((w->flags | MN_SCROLL_IDLE) & ~(MN_SCROLL_MOVING | MN_SCROLL_STOPPED));
        return;
    }
    w->flags = uint8_t((w->flags | MN_SCROLL_MOVING) & ~(MN_SCROLL_IDLE | MN_SCROLL_STOPPED));
    w->stepsLeft--;
    moveStep(w);
}

int32_t scrollInit(void* work, uint32_t, TaskRecord*) {
    // Does a full frame like scrollMain, so this call also advances a move under way.
    frame(static_cast<ScrollWork*>(work));
    return 1;
}
int32_t scrollMain(void* work) {
    frame(static_cast<ScrollWork*>(work));
    return 0;
}
int32_t scrollExit(void*) { return 1; }

void dropBar(ScrollWork* w) {
    if (w->root) sprWidgetDestroyRoot(w->root);
    // Panel and bar were created under the root, so their pointers are dropped along with it.
    w->root = w->panel = w->bar = nullptr;
}

void makeBar(ScrollWork* w) {
    if (w->root) return;
    w->root = sprWidgetCreateRoot();
    if (!w->root) return;
    w->panel = sprPanelCreate(w->root);
    w->bar = w->panel ? sprBarCreate(w->panel) : nullptr;
    // A half-built bar is taken down again, so bar is set only when root and panel are too.
    if (!w->bar) {
        dropBar(w);
        return;
    }
    sprWidgetSetVisible(w->root, 1);
    // The panel carries the shown state, so a bar made later keeps what mnScrollShowBar last asked
    // for.
    sprWidgetSetVisible(w->panel, (w->flags & MN_SCROLL_BAR_SHOWN) ? 1 : 0);
    sprBarSetOrientation(w->bar, 0);
    sprWidgetSetVisible(w->bar, 1);
    setFraction(w);
}

int pressureMove(ScrollWork* w, int at, int up, int down, void (*set)(ScrollWork*, int, int)) {
    // Down wins when both are pressed.
    if (down) set(w, at + 1, mnScrollStepsFromPressure(down));
    else if (up) set(w, at - 1, mnScrollStepsFromPressure(up));
    return 0;
}
}  // namespace

// The work lives in the task's own memory. Returns null when no task could be created; the
// functions below accept that null.
ScrollWork* mnScrollSetSub(int count, int visible, float base, float spacing, int noBar) {
    TaskRecord* t = taskCreate(scrollInit, scrollMain, scrollExit, sizeof(ScrollWork), 0, "mnScrollSetSub");
    if (!t) return nullptr;
    auto* w = static_cast<ScrollWork*>(taskGetWork(t));
    w->count = int16_t(clampCount(count));
    w->visible = int16_t(clampVisible(visible));
    w->base = base;
    w->spacing = spacing;
    w->cursorPos = w->scrollPos = base;
    w->flags = uint8_t((noBar ? MN_SCROLL_NO_BAR : 0) | MN_SCROLL_BAR_SHOWN | MN_SCROLL_IDLE);
    w->task = t;
    if (!noBar && scrolls(w)) makeBar(w);
    taskAddUpdate(t);
    return w;
}

ScrollWork* mnScrollCreate(int count, int visible, float base, float spacing) {
    return mnScrollSetSub(count, visible, base, spacing, 0);
}

void mnScrollFree(ScrollWork* w) {
    if (!w) return;
    // Must come before the kill, because the widget pointers are in the work.
    dropBar(w);
    taskKill(w->task);  // the work goes with the task
}

void mnScrollSetCursorCallback(ScrollWork* w, ScrollCallback cb, uint32_t arg) {
    if (!w) return;
    w->cursorCallback = cb;
    w->cursorArg = arg;
}
void mnScrollSetScrollCallback(ScrollWork* w, ScrollCallback cb, uint32_t arg) {
    if (!w) return;
    w->scrollCallback = cb;
    w->scrollArg = arg;
}

// Cuts off a running move and puts the list at rest under the new counts, then calls both
// callbacks even if nothing changed.
void mnScrollSetCount(ScrollWork* w, int count, int visible) {
    if (!w) return;
    w->count = int16_t(clampCount(count));
    w->visible = int16_t(clampVisible(visible));
    // An empty list leaves -1, which the next branch turns into 0 once rows are back.
    if (w->cursor > w->count - 1) w->cursor = int16_t(w->count - 1);  // -1 without rows
    else if (w->cursor < 0) w->cursor = 0;
    if (scrolls(w)) {
        // Going from 10 to 6 rows with 4 visible pulls a top of 6 back to 2.
        if (w->top > w->count - w->visible) w->top = int16_t(w->count - w->visible);
        if (w->top < 0) w->top = 0;
    } else {
        w->top = 0;
    }
    // A bar made anew does not get the old rectangle back; mnScrollSetBarRect has to be called
    // again.
    if (!(w->flags & MN_SCROLL_NO_BAR) && scrolls(w)) makeBar(w);
    else dropBar(w);
    w->cursorPos = float(w->cursor - w->top) * w->spacing + w->base;
    w->scrollPos = restPos(w);
    w->stepsLeft = 0;
    w->flags |= MN_SCROLL_STOPPED;
    setFraction(w);
    if (w->cursorCallback) w->cursorCallback(w, w->cursorArg);
    if (w->scrollCallback) w->scrollCallback(w, w->scrollArg);
}

void mnScrollSetCursor(ScrollWork* w, int row, int steps) {
    // Requests during a move are dropped, not queued.
    if (!w || moving(w) || !hasRows(w)) return;
    w->cursor = int16_t(row < 0 ? 0 : row > w->count - 1 ? w->count - 1 : row);
    if (w->cursor < w->top) {
        w->top = w->cursor;
        startMove(w, 1, steps);
    } else if (w->cursor > w->top + w->visible - 1) {
        // The top follows just far enough to keep the cursor on the last visible row: 5 visible,
        // top 0 and cursor 5 give top 1.
        w->top = int16_t(w->cursor - w->visible + 1);
        startMove(w, 0, steps);
    }
    // Uses the new top, so the cursor is at its final place at once while the list still eases.
    w->cursorPos = float(w->cursor - w->top) * w->spacing + w->base;
    if (w->cursorCallback) w->cursorCallback(w, w->cursorArg);
}

// Moves only the top; the cursor row, its position and its callback are left alone.
void mnScrollSetTop(ScrollWork* w, int row, int steps) {
    if (!w || moving(w) || !hasRows(w)) return;
    const int most = scrolls(w) ? w->count - w->visible : 0;
    const int top = row < 0 ? 0 : row > most ? most : row;
    if (top == w->top) return;
    const int direction = top < w->top ? 1 : 0;
    w->top = int16_t(top);
    startMove(w, direction, steps);
}

int mnScrollGetCursor(const ScrollWork* w) { return w ? w->cursor : 0; }
int mnScrollGetTop(const ScrollWork* w) { return w ? w->top : 0; }
float mnScrollGetCursorPos(const ScrollWork* w) { return w ? w->cursorPos : 0.0f; }
float mnScrollGetLeavingRowPos(const ScrollWork* w) {
    if (!w) return 0.0f;
    // For direction 0 this is the row above the new top. One step of 4 after top 0 became 1, with
    // base 100 and spacing 20, scrollPos is 95 and row 0 is at 95.
    return w->scrollPos + float(w->direction == 0 ? w->top - 1 : w->top + 1) * w->spacing;
}
ScrollGeometry* mnScrollGetGeometry(const ScrollWork* w, ScrollGeometry* out) {
    if (!w || !out) return nullptr;
    *out = ScrollGeometry{w->count, w->visible, w->base, w->spacing};
    return out;
}

// A list that fits its view cannot scroll and counts as idle; one without rows does not.
int mnScrollIsIdle(const ScrollWork* w) {
    if (!w || !hasRows(w)) return 0;
    return scrolls(w) ? (w->flags & MN_SCROLL_IDLE) != 0 : 1;
}
int mnScrollIsMoving(const ScrollWork* w) { return w && scrolls(w) && (w->flags & MN_SCROLL_MOVING); }
int mnScrollJustStopped(const ScrollWork* w) { return w && scrolls(w) && (w->flags & MN_SCROLL_STOPPED); }

void mnScrollSetBarRect(ScrollWork* w, float x, float y, float width, float height) {
    if (!w || !scrolls(w) || !w->bar) return;
    const float rect[4] = {x, y, width, height};
    sprWidgetSetRect(w->bar, rect, nullptr);
    float track[2] = {width, height};
    // The thumb takes the visible share of the track: 5 of 20 rows on a height of 200 give 50.
    float thumb[2] = {width, height * float(w->visible) / float(w->count)};
    sprBarSetPartSize(w->bar, 0, track);
    sprBarSetPartSize(w->bar, 1, thumb);
    setFraction(w);
}

void mnScrollSetBarDepth(ScrollWork* w, float z) {
    if (w && w->panel) sprWidgetSetZ(w->panel, z);
}

void mnScrollShowBar(ScrollWork* w, int visible) {
    if (!w) return;
    if (w->panel) sprWidgetSetVisible(w->panel, visible);
    if (visible == 1) w->flags |= MN_SCROLL_BAR_SHOWN;
    else w->flags &= uint8_t(~MN_SCROLL_BAR_SHOWN);
}

// Harder presses take fewer frames: 100 gives 3, 200 gives 2 and 255 gives 1. No pressure gives
// -1, which startMove would treat as 0.
int mnScrollStepsFromPressure(int pressure) {
    if (pressure <= 0) return -1;
    if (pressure < 128) return 3;
    if (pressure < 255) return 2;
    return 1;
}

// Moves from the row the caller passes and returns the row the work holds afterwards, which is
// unchanged if a move was under way.
int mnScrollCursorByButtons(ScrollWork* w, int cursor, uint32_t buttons) {
    if (!w) return cursor;
    if (buttons & MN_SCROLL_BUTTON_DOWN) mnScrollSetCursor(w, cursor + 1, kButtonSteps);
    else if (buttons & MN_SCROLL_BUTTON_UP) mnScrollSetCursor(w, cursor - 1, kButtonSteps);
    return w->cursor;
}
int mnScrollCursorByPressure(ScrollWork* w, int cursor, int up, int down) {
    if (!w) return cursor;
    pressureMove(w, cursor, up, down, mnScrollSetCursor);
    return w->cursor;
}
int mnScrollTopByButtons(ScrollWork* w, int top, uint32_t buttons) {
    if (!w) return top;
    // A button held over many frames scrolls one row per finished move, because mnScrollSetTop
    // refuses while the list eases.
    if (buttons & MN_SCROLL_BUTTON_DOWN) mnScrollSetTop(w, top + 1, kButtonSteps);
    else if (buttons & MN_SCROLL_BUTTON_UP) mnScrollSetTop(w, top - 1, kButtonSteps);
    return w->top;
}
int mnScrollTopByPressure(ScrollWork* w, int top, int up, int down) {
    if (!w) return top;
    pressureMove(w, top, up, down, mnScrollSetTop);
    return w->top;
}
