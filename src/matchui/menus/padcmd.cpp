#include "matchui/menus/padcmd.h"

#include <cstring>

#include "platform/win32/pad.h"
#include "runtime/task.h"
#include "ui/padev.h"
#include "ui/ui.h"

uint32_t mdslDirRepeat[MDSL_PADS];
uint32_t mdslDirPress[MDSL_PADS];
uint32_t mdslButton[MDSL_PADS];
uint32_t mdslActive;
int32_t mdslHandles[MDSL_PADS][MDSL_ROWS];

namespace {

enum Word : uint8_t { DIR_REPEAT, BUTTON, DIR_PRESS };

// One event row: the pad-event button and kind, the word and value it
// writes, and the value of the word that it leaves alone (0: none).
struct MdslRow {
    uint8_t button;
    uint8_t kind;
    Word word;
    uint32_t value;
    uint32_t spare;
};
// In registration order.
constexpr MdslRow kRows[MDSL_ROWS] = {
    {PADEV_DOWN, PADEV_REPEAT, DIR_REPEAT, MDSL_DOWN, 0},
    {PADEV_UP, PADEV_REPEAT, DIR_REPEAT, MDSL_UP, 0},
    {PADEV_RIGHT, PADEV_REPEAT, DIR_REPEAT, MDSL_RIGHT, 0},
    {PADEV_LEFT, PADEV_REPEAT, DIR_REPEAT, MDSL_LEFT, 0},
    {5, PADEV_PRESS, BUTTON, MDSL_CONFIRM, 0},
    {6, PADEV_PRESS, BUTTON, MDSL_BACK, 0},
    {11, PADEV_PRESS, BUTTON, MDSL_B11, 0},
    {12, PADEV_PRESS, BUTTON, MDSL_B12, 0},
    {7, PADEV_PRESS, BUTTON, MDSL_B7, 0},
    {8, PADEV_PRESS, BUTTON, MDSL_B8, 0},
    {7, PADEV_REPEAT, BUTTON, MDSL_B7_REPEAT, MDSL_B7},
    {8, PADEV_REPEAT, BUTTON, MDSL_B8_REPEAT, MDSL_B8},
    {9, PADEV_PRESS, BUTTON, MDSL_B9, 0},
    {10, PADEV_PRESS, BUTTON, MDSL_B10, 0},
    {9, PADEV_REPEAT, BUTTON, MDSL_B9_REPEAT, MDSL_B9},
    {10, PADEV_REPEAT, BUTTON, MDSL_B10_REPEAT, MDSL_B10},
    {13, PADEV_PRESS, BUTTON, MDSL_B13, 0},
    // Held button 11 spares only its own press: another press of the frame
    // is overwritten (kept as the layer always behaved).
    {11, PADEV_HOLD, BUTTON, MDSL_B11_HELD, MDSL_B11},
    {PADEV_DOWN, PADEV_PRESS, DIR_PRESS, MDSL_PRESS_DOWN, 0},
    {PADEV_UP, PADEV_PRESS, DIR_PRESS, MDSL_PRESS_UP, 0},
    {PADEV_RIGHT, PADEV_PRESS, DIR_PRESS, MDSL_PRESS_RIGHT, 0},
    {PADEV_LEFT, PADEV_PRESS, DIR_PRESS, MDSL_PRESS_LEFT, 0},
};

// The second player is the first pad of the second port.
constexpr int kPlayerSlot[MDSL_PADS] = {0, 4, 1, 2, 3, 5, 6, 7};

TaskRecord* gClearTask;

uint32_t* wordOf(Word w, int pad) {
    switch (w) {
    case DIR_REPEAT: return &mdslDirRepeat[pad];
    case BUTTON: return &mdslButton[pad];
    default: return &mdslDirPress[pad];
    }
}

void clearWords() {
    std::memset(mdslDirRepeat, 0, sizeof mdslDirRepeat);
    std::memset(mdslDirPress, 0, sizeof mdslDirPress);
    std::memset(mdslButton, 0, sizeof mdslButton);
}

}  // namespace

int32_t Mdsl_PadEvCallback(int pad, int button, int kind, int32_t) {
    if (pad < 0 || pad >= MDSL_PADS) return PADEV_PASS;
    for (const MdslRow& r : kRows) {
        if (r.button != button || r.kind != kind) continue;
        uint32_t* w = wordOf(r.word, pad);
        if (r.spare == 0 || *w != r.spare) *w = r.value;
        break;
    }
    return PADEV_PASS;  // never consumed: older handlers see the event too
}

int32_t Mdsl_PadClear(void*) {
    clearWords();
    return 0;
}

void Mdsl_PadInit() {
    if (mdslActive) return;
    for (int pad = 0; pad < MDSL_PADS; pad++)
        for (int row = 0; row < MDSL_ROWS; row++)
            mdslHandles[pad][row] = mnPadEvSet(pad, kRows[row].button, kRows[row].kind, Mdsl_PadEvCallback);
    gClearTask = taskCreate(nullptr, Mdsl_PadClear, nullptr, 0, 0, "Mdsl_PadInit");
    if (gClearTask) {
        // Without an init routine it clears from its first frame on.
        gClearTask->phase = TASK_MAIN;
        taskAddDraw(gClearTask);
    }
    mdslActive = 1;
}

void Mdsl_PadExit() {
    if (mdslActive) {
        for (auto& pad : mdslHandles)
            for (int32_t& h : pad) {
                mnPadEvRemove(h);
                h = 0;
            }
        // No clearing task could be made: nothing to unlink or free.
        if (gClearTask) {
            taskUnlink(gClearTask);
            taskFree(gClearTask);
            gClearTask = nullptr;
        }
        clearWords();
    }
    mdslActive = 0;
}

int Mdsl_PadSlotOf(int player) { return player >= 0 && player < MDSL_PADS ? kPlayerSlot[player] : -1; }

int Mdsl_IsPadPresent(int player) {
    const int slot = Mdsl_PadSlotOf(player);
    if (slot < 0) return 0;
    padScanPorts();
    return (padActivePorts() >> slot) & 1;
}

void Mdsl_Reset() {
    mdslActive = 0;
    gClearTask = nullptr;
    std::memset(mdslHandles, 0, sizeof mdslHandles);
    clearWords();
}
