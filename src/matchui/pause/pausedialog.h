// The pause's confirmation dialog (one message and two, three or no choices
// on the message window, driven by the pausing pad) and the items built on
// it: leaving the match, the restart of an ordinary match, ending or
// retrying a practice attempt, and storing a side's set-up into the
// competition.
#pragma once
#include <cstdint>

struct MnDialog;
struct TaskRecord;

using PauseDialogRoutine = int32_t (*)(int pad, int button, int kind, int32_t handle);
using PauseDialogCloseRoutine = void (*)(int32_t keep);

enum : uint16_t { PAUSE_DLG_TWO = 0, PAUSE_DLG_MESSAGE = 1, PAUSE_DLG_THREE = 2 };

struct PauseDialog {
    int32_t keys[4];  ///< decide, back, up, down; -1 none
    uint16_t cursor;
    uint16_t style;
    uint16_t timer;  ///< frames since opening
    MnDialog* window;
    TaskRecord* task;
    PauseDialogRoutine yes, no;
    PauseDialogCloseRoutine close;
};
extern PauseDialog* hudPauseDialog;  ///< the open dialog, null when none
extern uint8_t hudRestartRequest;     ///< 5: restart the match from the pause

constexpr uint32_t PAUSE_RESTART_FROM_PAUSE = 5;
constexpr int PAUSE_WINDOW_LAYER = 3;  ///< the match pages' draw layer: pause windows show over the match
constexpr int PAUSE_DLG_TIMEOUT_SECONDS = 15;

PauseDialog* hudDialogOpen(uint32_t message, PauseDialogRoutine yes, PauseDialogRoutine no,
                           PauseDialogCloseRoutine close);
void hudDialogApplyCursor(PauseDialog* d);
int32_t hudDialogUp(int pad, int button, int kind, int32_t handle);
int32_t hudDialogDown(int pad, int button, int kind, int32_t handle);
int32_t hudDialogFrame(uint32_t argument);
int32_t hudDialogFinish(uint32_t argument);
void hudDialogClose(PauseDialog* d, int32_t keep);
void hudDialogFree(PauseDialog* d);

int32_t hudPauseItemQuit(int pad, int button, int kind, int32_t handle);
int32_t hudQuitYes(int pad, int button, int kind, int32_t handle);
int32_t hudQuitNo(int pad, int button, int kind, int32_t handle);
void hudQuitClose(int32_t keep);

int32_t hudPauseItemRetry(int pad, int button, int kind, int32_t handle);
int32_t hudPauseItemEndPracticeA(int pad, int button, int kind, int32_t handle);  // kinds 6 and 9
int32_t hudPauseItemEndPracticeB(int pad, int button, int kind, int32_t handle);  // kinds 7 and 10

// The set-up store's work in hudPauseDialogWork: the answer (1 store) and its dialog.
struct SaveSetupWork {
    uint32_t answer;
    PauseDialog* dialog;
};
int32_t hudPauseItemSaveSetup(int pad, int button, int kind, int32_t handle);
void hudSaveSetupClose(int32_t keep);

void hudPauseDialogReset();  // tests
