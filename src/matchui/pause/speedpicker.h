// The pause's small pickers: the game speed (one or two logic steps a
// frame), the drill of mode five's practice and the restart of the drill.
// Each opens its window over the hidden menu rows, driven by the pausing pad.
#pragma once
#include <cstdint>

struct MnDialog;
struct TaskRecord;

enum : int { SPEED_KEYS = 6, DRILL_KEYS = 4, DRILLS = 5 };
constexpr uint32_t SPEED_T_ONE_STEP = 0xc001f;  ///< + value: c001f one step, c0020 two
constexpr uint32_t DRILL_T_FIRST = 0xd0006;     ///< + drill: the five drills' names
constexpr int GAME_OPTIONS_SPEED = 3;           ///< the game options byte that keeps the speed

struct SpeedScreenWork {
    int32_t keys[SPEED_KEYS];  ///< decide, back, up, down, left, right; -1 none
    uint32_t value;            ///< 0 one step, 1 two
    MnDialog* window;
    uint8_t closing;           ///< 1 open, 255 closing
    TaskRecord* task;
};

struct DrillScreenWork {
    int32_t keys[DRILL_KEYS];  ///< decide, back, up, down
    int32_t choice;
    int32_t initial;
    MnDialog* window;
    uint32_t done;
    TaskRecord* task;
};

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
