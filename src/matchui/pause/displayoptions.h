// The pause menu's display options: a list of switches for the match
// overlay (the radar off or one of two variants, each side's radar colour,
// and on/off switches of further elements). Every change reaches the overlay
// behind the menu at once; decide keeps the changes and stores them in the
// game options, cancel puts back what was in force when the screen opened.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct TaskRecord;

enum : int {
    DISPLAY_ROWS_MOST = 9,
    DISPLAY_KEYS = 6,  ///< decide, cancel, up, down, left, right
    DISPLAY_COLOURS = 10,  ///< 0 the side's kit colour, 1..9 the palette
};
// Row kinds: list A (the ordinary pause kinds), list B and two shorter
// lists of mode five.
enum : int { DISPLAY_LIST_A = 0, DISPLAY_LIST_B = 1, DISPLAY_LIST_M5_SUB2 = 2, DISPLAY_LIST_SHORT = 3 };
// What an effective row changes.
enum : int {
    DISPLAY_E_RADAR = 0,
    DISPLAY_E_COLOUR_0 = 1,
    DISPLAY_E_COLOUR_1 = 2,
    DISPLAY_E_SWITCH_A = 3,
    DISPLAY_E_SIDE_INDICATOR = 4,
    DISPLAY_E_SWITCH_B = 5,
    DISPLAY_E_CLOCK = 6,
    DISPLAY_E_SCORE = 7,
    DISPLAY_E_MARKERS = 8,
    DISPLAY_E_MENU_BYTE = 9,
    DISPLAY_E_M5_VALUE = 10,
    DISPLAY_E_MARKERS_B = 11,
};
// The pause layout's display page and the pause menu's row anchors it stands at.
enum : int { DISPLAY_PAGE_SEQ = 26, DISPLAY_ROWS_STEP = 10 };
constexpr int DISPLAY_ITEM_LABEL = 0, DISPLAY_ITEM_VALUE = DISPLAY_ROWS_MOST, DISPLAY_ITEMS = 2 * DISPLAY_ROWS_MOST;
enum : uint8_t { DISPLAY_COLOUR_CURSOR = 7, DISPLAY_COLOUR_PLAIN = 6, DISPLAY_COLOUR_GREY = 1 };
constexpr uint8_t DISPLAY_OPEN = 1, DISPLAY_CLOSING = 255;
constexpr uint32_t DISPLAY_T_TITLE = 0xf0000;
constexpr uint32_t DISPLAY_T_LABEL = 0xf0040;  ///< + effective row: the rows' labels

// Each side's radar colour: 0 its kit colour, else the palette entry.
extern uint8_t optRadarColour[2];
extern const uint8_t optRadarPalette[DISPLAY_COLOURS][4];

struct DisplayOptionsSaved {
    uint8_t radarMode, byIndex, colour[2];
    uint8_t switchA, sideIndicator, clock, score, markers, switchB;
    uint32_t m5Values[2];
};
struct DisplayOptionsWork {
    int32_t keys[DISPLAY_KEYS];  ///< -1 none
    int32_t row, rowKind, rowCount;
    DisplayOptionsSaved saved;
    MatchMenuPage page;
    MatchMenuItem items[DISPLAY_ITEMS];
    TaskRecord* task;
    uint8_t running;  ///< DISPLAY_OPEN, then DISPLAY_CLOSING
};

// The radar mode: 0 off, else 1 + the variant bit of the camera's class.
int optRadarMode();
void optSetRadarMode(int mode);
// The rows of the pause kind (and mode five's sub-mode): their count and kind.
int optRowList(int pauseKind, int* rowKind);
int optEffectiveRow(int rowKind, int row);
int optGetRowValue(int e);
void optSetRowValue(int e, int value);
// The value text of effective row e now.
void optRowValueText(int e, char* out, int size);

int32_t optItemOpen(int pad, int button, int kind, int32_t handle);
int32_t optKeyDecide(int pad, int button, int kind, int32_t handle);
int32_t optKeyCancel(int pad, int button, int kind, int32_t handle);
int32_t optKeyUp(int pad, int button, int kind, int32_t handle);
int32_t optKeyDown(int pad, int button, int kind, int32_t handle);
int32_t optKeyLeft(int pad, int button, int kind, int32_t handle);
int32_t optKeyRight(int pad, int button, int kind, int32_t handle);
int32_t optScreenFrame(uint32_t argument);
int32_t optScreenFinish(uint32_t argument);
DisplayOptionsWork* optWork();  // null while the screen is closed
