// The pause's small pickers: the game speed (one or two logic steps a
// frame), the drill of mode five's practice and the restart of the drill.
// Each draws on the pause layout's picker parts over the hidden menu rows,
// driven by the pausing pad.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct TaskRecord;

enum : int { SPEED_KEYS = 6, DRILL_KEYS = 4, DRILLS = 5 };
constexpr uint32_t SPEED_T_ONE_STEP = 0xc001f;  ///< + value: c001f one step, c0020 two
constexpr uint32_t DRILL_T_FIRST = 0xd0006;     ///< + drill: the five drills' names
constexpr int GAME_OPTIONS_SPEED = 3;           ///< the game options byte that keeps the speed
// The pickers' sequences of the pause layout and where they stand: the pause
// menu's row anchor (layout 2) and cursor row anchor (layout 3) at a step.
enum : int { SPEED_PAGE_SEQ = 22, DRILL_PAGE_SEQ = 23 };
enum : int { PAUSE_ROWS_LAYOUT = 2, PAUSE_CURSOR_ROWS_LAYOUT = 3, SPEED_ROWS_STEP = 5, DRILL_ROWS_STEP = 4 };
enum : int { SPEED_ITEMS = 1, DRILL_ITEMS = DRILLS };
// Colour states of the drills' names: the chosen one and the others.
enum : uint8_t { PICKER_COLOUR_CHOSEN = 7, PICKER_COLOUR_OTHER = 6, PICKER_COLOUR_GREY = 1 };

struct SpeedScreenWork {
    int32_t keys[SPEED_KEYS];  ///< decide, back, up, down, left, right; -1 none
    uint32_t value;            ///< 0 one step, 1 two
    MatchMenuPage page;        ///< the layout, the title, the value text and its two arrows
    MatchMenuItem items[SPEED_ITEMS];  ///< the value text
    MnFadeState fade;
    uint8_t closing;           ///< 1 open, 255 closing
    TaskRecord* task;
};

struct DrillScreenWork {
    int32_t keys[DRILL_KEYS];  ///< decide, back, up, down
    int32_t choice;
    int32_t initial;
    MatchMenuPage page;  ///< the layout, five drill names and the cursor frame
    MatchMenuItem items[DRILL_ITEMS];
    MnFadeState fade;
    uint32_t done;
    TaskRecord* task;
};

// Moves a picker page built from table to the pause menu's row anchor at
// step, its arrows with their parts; the picker's page is its first layout.
void hudPickerPlace(MatchMenuPage* page, const MatchMenuCmd* table, int count, int step);
// The cursor frame onto the pause menu's cursor row anchor at step, rows down.
void hudPickerCursorTo(MatchMenuPage* page, int step, int rows);

int32_t hudSpeedOpen(int pad, int button, int kind, int32_t handle);
int32_t hudSpeedToggle(int pad, int button, int kind, int32_t handle);
int32_t hudSpeedAccept(int pad, int button, int kind, int32_t handle);
int32_t hudSpeedCancel(int pad, int button, int kind, int32_t handle);
int32_t hudSpeedFrame(uint32_t argument);
int32_t hudSpeedFinish(uint32_t argument);

// 1 once the drill picker has restarted play with another drill.
extern uint8_t hudDrillChangedByte;

int32_t hudDrillOpen(int pad, int button, int kind, int32_t handle);
int32_t hudDrillUp(int pad, int button, int kind, int32_t handle);
int32_t hudDrillDown(int pad, int button, int kind, int32_t handle);
int32_t hudDrillAccept(int pad, int button, int kind, int32_t handle);
int32_t hudDrillCancel(int pad, int button, int kind, int32_t handle);
int32_t hudDrillFrame(uint32_t argument);

int32_t hudPauseItemRestartDrill(int pad, int button, int kind, int32_t handle);
