// The practice options of mode five's first sub-mode, opened from the pause:
// the level and five settings of the practice in six rows. Values change
// live while the screen is open; decide keeps them, back puts back the
// values that were in force when it opened.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct TaskRecord;

enum : int {
    PRACTICE_ROWS = 6,
    PRACTICE_KEYS = 6,  ///< decide, back, up, down, left, right
    PRACTICE_BUTTON_FAST = 11,  ///< held: the time value moves ten times as fast
};
enum : int { PRACTICE_ROW_LEVEL = 0, PRACTICE_ROW_SWITCH1, PRACTICE_ROW_SWITCH2, PRACTICE_ROW_CHOICE1,
             PRACTICE_ROW_TIME, PRACTICE_ROW_CHOICE2 };
constexpr uint32_t PRACTICE_T_TITLE = 0xd0025;
constexpr uint32_t PRACTICE_T_LABEL = 0xd0060;  ///< + row: the rows' labels
constexpr uint32_t PRACTICE_T_LEVEL = 0xd0047, PRACTICE_T_LEVEL_UNLOCKED = 0xd004c;  ///< + level
constexpr uint32_t PRACTICE_T_ON = 0x6c000a, PRACTICE_T_OFF = 0x6c000b;
constexpr uint32_t PRACTICE_T_CHOICE1 = 0xd0041, PRACTICE_T_CHOICE2 = 0xd001b;  ///< + (value != 0)
constexpr uint32_t PRACTICE_T_SECONDS = 0xd0055;
constexpr int PRACTICE_UNLOCK_LEVEL = 11;  ///< the unlock flag that adds a sixth level
// The pause layout's practice page and its place: the pause menu's row and
// cursor row anchors at step first row + 10.
enum : int { PRACTICE_PAGE_SEQ = 24, PRACTICE_ROWS_STEP = 10 };
// The page's items: per row a label, then per row a value; after the
// layout, per row a left arrow, then per row a right arrow, then the cursor.
constexpr int PRACTICE_ITEM_LABEL = 0, PRACTICE_ITEM_VALUE = PRACTICE_ROWS, PRACTICE_ITEMS = 2 * PRACTICE_ROWS;
constexpr int PRACTICE_EXTRA_LEFT = 0, PRACTICE_EXTRA_RIGHT = PRACTICE_ROWS, PRACTICE_EXTRA_CURSOR = 2 * PRACTICE_ROWS;
// Colour states: the cursor row, an ordinary row, a greyed row.
enum : uint8_t { PRACTICE_COLOUR_CURSOR = 7, PRACTICE_COLOUR_PLAIN = 6, PRACTICE_COLOUR_GREY = 1 };

struct PracticeOptionsWork {
    int32_t keys[PRACTICE_KEYS];  ///< -1 none
    int32_t heldKey;              ///< button 11 held
    int32_t cursor;
    int32_t firstRow;  ///< 0 in kind 5, 1 in kind 8 (no level row)
    int32_t rows;      ///< rows the cursor goes through
    uint32_t savedLevel, savedSwitch1, savedSwitch2, savedChoice1;
    uint16_t savedTime;
    uint32_t savedChoice2;
    uint16_t held;     ///< written by the button 11 routine
    uint16_t heldNow;  ///< its copy for this frame
    uint8_t grey[PRACTICE_ROWS];
    MatchMenuPage page;  ///< the layout, labels and values, arrows and the cursor frame
    MatchMenuItem items[PRACTICE_ITEMS];
    uint32_t done;
    TaskRecord* task;
};

// The last level: 4, or 5 with the unlock.
int hudPracticeLastLevel();
// The time value after a step of delta (-1 or +1), wrapping 600 -> 1 -> 600.
uint16_t hudPracticeTimeStep(uint16_t value, int delta, int frameRate, int fast);
// The text of row r's value now.
void hudPracticeValueText(int row, char* out, int size);

int32_t hudPracticeOptionsOpen(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsUp(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsDown(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsLeft(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsRight(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsAccept(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsCancel(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsHeld(int pad, int button, int kind, int32_t handle);
int32_t hudPracticeOptionsFrame(uint32_t argument);
int32_t hudPracticeOptionsFinish(uint32_t argument);
