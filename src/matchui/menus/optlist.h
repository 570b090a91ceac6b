// The paged option list shared by the settings screens: its records and the
// pad step.
#pragma once
#include <cstdint>

struct OptionItem {
    uint16_t committedValue;  // when the screen opened or was last confirmed
    uint16_t value;           // being edited
    uint16_t committedMin, min;
    uint16_t committedMax, max;
    uint8_t locked;  // skipped by up and down, left and right refused
    uint8_t wrap;    // the value wraps from one end to the other
    uint8_t used;    // the row exists
    uint8_t pad;
};
static_assert(sizeof(OptionItem) == 16);

constexpr int OPT_ITEMS = 27;
constexpr int OPT_ROWS_PER_PAGE = 13;  // rows 1..13; row 0 closes the screen
constexpr int OPT_LAST_ROW = 13;

struct Layout2D;
struct OptionListState {
    int8_t row;        // 0..13
    float usedCount;   // records in use, counted by the screen's load
    int8_t page;       // 0 or 1
    int8_t lastPage;   // 0: one page
    OptionItem items[OPT_ITEMS];  // record k: page k / 13, row k % 13
    const void* layoutDef;
    Layout2D** slots;
};

// Results of the pad step.
enum : uint32_t {
    OPT_NONE = 0,
    OPT_CLOSE_BACK = 1,
    OPT_CLOSE_CONFIRM = 2,
    OPT_UP = 3,
    OPT_DOWN = 4,
    OPT_LEFT = 5,
    OPT_RIGHT = 6,
    OPT_CONFIRM_ROW = 9,
    OPT_BACK_ROW = 10,
};

// The record shown on a row of the current page.
OptionItem* mmOptListItem(OptionListState* s, int row);
uint32_t mmOptListPadStep(OptionListState* s);
