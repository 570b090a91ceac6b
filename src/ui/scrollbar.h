// Scroll bars: the scrolling state of a vertical list that shows `visible`
// rows of `count`, one row every `spacing` units below `base`; the list eases
// over one row's distance when its top row changes, and an optional bar's
// thumb shows the visible part. Each work is a task on the update list.
#pragma once
#include <cstdint>

struct Widget2D;
struct TaskRecord;
struct ScrollWork;

using ScrollCallback = void (*)(ScrollWork* work, uint32_t arg);

enum : uint8_t {
    MN_SCROLL_NO_BAR = 1u << 0,
    MN_SCROLL_IDLE = 1u << 1,
    MN_SCROLL_MOVING = 1u << 2,
    MN_SCROLL_STOPPED = 1u << 3,  // the movement ended this frame
    MN_SCROLL_BAR_SHOWN = 1u << 4,
};

struct ScrollWork {
    int16_t count;    // rows, 0 or more
    int16_t visible;  // rows shown at once, 1 or more
    float base;       // position of the first visible row
    float spacing;
    uint8_t flags;     // MN_SCROLL_*
    int8_t direction;  // 0: the list moves forward (positions decrease); 1: back
    int8_t stepsLeft;
    int8_t steps;
    int16_t cursor;
    int16_t top;
    float cursorPos;  // base + (cursor - top) x spacing
    float scrollPos;  // position of row 0
    ScrollCallback cursorCallback;
    ScrollCallback scrollCallback;
    uint32_t cursorArg;
    uint32_t scrollArg;
    Widget2D* root;  // the bar's widgets; null without a bar
    Widget2D* panel;
    Widget2D* bar;
    TaskRecord* task;
};

struct ScrollGeometry {
    int16_t count;
    int16_t visible;
    float base;
    float spacing;
};

ScrollWork* mnScrollCreate(int count, int visible, float base, float spacing);
// Null when the task cannot be made.
ScrollWork* mnScrollSetSub(int count, int visible, float base, float spacing, int noBar);
void mnScrollFree(ScrollWork* work);
void mnScrollSetCursorCallback(ScrollWork* work, ScrollCallback callback, uint32_t arg);
void mnScrollSetScrollCallback(ScrollWork* work, ScrollCallback callback, uint32_t arg);
void mnScrollSetCount(ScrollWork* work, int count, int visible);
// Both ignored while a movement runs or when there are no rows; steps 0 or
// fewer move at once.
void mnScrollSetCursor(ScrollWork* work, int row, int steps);
void mnScrollSetTop(ScrollWork* work, int row, int steps);
int mnScrollGetCursor(const ScrollWork* work);
int mnScrollGetTop(const ScrollWork* work);
float mnScrollGetCursorPos(const ScrollWork* work);
float mnScrollGetLeavingRowPos(const ScrollWork* work);
ScrollGeometry* mnScrollGetGeometry(const ScrollWork* work, ScrollGeometry* out);
int mnScrollIsIdle(const ScrollWork* work);
int mnScrollIsMoving(const ScrollWork* work);
int mnScrollJustStopped(const ScrollWork* work);
void mnScrollSetBarRect(ScrollWork* work, float x, float y, float w, float h);
void mnScrollSetBarDepth(ScrollWork* work, float z);
void mnScrollShowBar(ScrollWork* work, int visible);
// Pad pressure 0 -1 (no move), 1..127 3 steps, 128..254 2, 255 1.
int mnScrollStepsFromPressure(int pressure);
enum : uint32_t { MN_SCROLL_BUTTON_UP = 0x10, MN_SCROLL_BUTTON_DOWN = 0x40 };
int mnScrollCursorByButtons(ScrollWork* work, int cursor, uint32_t buttons);
int mnScrollCursorByPressure(ScrollWork* work, int cursor, int up, int down);
int mnScrollTopByButtons(ScrollWork* work, int top, uint32_t buttons);
int mnScrollTopByPressure(ScrollWork* work, int top, int up, int down);
