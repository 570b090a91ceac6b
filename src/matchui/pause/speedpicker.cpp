#include "matchui/pause/speedpicker.h"

#include "database/database.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/scene.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/dialog.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
constexpr uint32_t T_SPEED = 0xc0014, T_DRILLS = 0xd0005;
constexpr uint8_t kOpen = 1, kClosing = 255;
constexpr uint32_t kGameModeFive = 5;

SpeedScreenWork* speed() { return static_cast<SpeedScreenWork*>(hudPauseScreenWork); }
DrillScreenWork* drill() { return static_cast<DrillScreenWork*>(hudPauseScreenWork); }

// Every key but the running one goes; the running one goes with its answer.
void removeKeys(int32_t* keys, int count, int32_t running) {
    pauseMenuKeysRemove(keys, count, running);
    for (int i = 0; i < count; i++) keys[i] = -1;
}

void showSpeed(SpeedScreenWork* w) {
    if (!w->window) return;
    // Until the window stands open its page is the one behind.
    const MnDlgEntry value{MN_DLG_TEXT_ID, nullptr, SPEED_T_ONE_STEP + (w->value ? 1 : 0)};
    if (mnDlgGetStatus(w->window) == MN_DLG_OPEN) mnDlgSetTextEntry(w->window, MN_DLG_SECTION_OPTION, 0, &value);
    else mnDlgSetTextEntryBack(w->window, MN_DLG_SECTION_OPTION, 0, &value);
}

void showDrill(DrillScreenWork* w) {
    if (w->window) mnDlgSetOption(w->window, w->choice);
}

void freeDrill(DrillScreenWork* w) {
    mnDlgFree(w->window);
    memFree(w);
    hudPauseScreenWork = nullptr;
}

}  // namespace

// --- game speed ---

int32_t hudSpeedOpen(int pad, int, int, int32_t) {
    if (hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<SpeedScreenWork*>(memCalloc(1, sizeof(SpeedScreenWork)));
    if (!w) return PADEV_CONSUMED;
    mnPauseShow(0);
    mnPadEvSuspendAll();
    SD_call(SND_DECIDE);
    hudPauseScreenWork = w;
    // Without the system data the options read as one step.
    const uint8_t* options = dbGetGameOptions();
    const uint8_t now = mtGameModeWord == kGameModeFive ? (options ? options[GAME_OPTIONS_SPEED] : 0) : mtDoubleStepByte;
    w->value = now ? 1 : 0;
    const PadEvCallback keys[SPEED_KEYS] = {hudSpeedAccept, hudSpeedCancel, nullptr, nullptr, hudSpeedToggle,
                                            hudSpeedToggle};
    pauseMenuKeysSet(pad, w->keys, keys, SPEED_KEYS);
    w->window = mnDlgCreateDefault();
    if (w->window) {
        mnDlgSetDrawLayer(w->window, PAUSE_WINDOW_LAYER);
        mnDlgFrameShow(w->window, 1);  // the frame stays closed until the window opens
        MnDlgContent page{};
        page.title = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_SPEED};
        page.options[0] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, SPEED_T_ONE_STEP + w->value};
        mnDlgLoadPage(w->window, &page);
        mnDlgOpen(w->window);
    }
    w->closing = kOpen;
    w->task = pauseEvSetStart(hudSpeedFrame, hudSpeedFinish, 0);
    return PADEV_CONSUMED;
}

int32_t hudSpeedToggle(int, int, int, int32_t) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    w->value = 1 - w->value;
    showSpeed(w);
    SD_call(SND_VALUE);
    return PADEV_PASS;  // the event goes on to whoever else listens
}

int32_t hudSpeedAccept(int, int, int, int32_t handle) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    // The frame loop reads the double-step byte; the options keep the choice.
    mtDoubleStepByte = uint8_t(w->value);
    if (uint8_t* options = dbGetGameOptions()) options[GAME_OPTIONS_SPEED] = uint8_t(w->value);
    mtSpeedChangedByte = 1;
    removeKeys(w->keys, SPEED_KEYS, handle);
    w->closing = kClosing;
    if (w->window) mnDlgClose(w->window);
    SD_call(SND_DECIDE);
    return PADEV_REMOVE_STOP;
}

int32_t hudSpeedCancel(int, int, int, int32_t handle) {
    SpeedScreenWork* w = speed();
    if (!w || w->closing != kOpen) return PADEV_PASS;
    removeKeys(w->keys, SPEED_KEYS, handle);
    w->closing = kClosing;
    if (w->window) mnDlgClose(w->window);
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

int32_t hudSpeedFrame(uint32_t) {
    SpeedScreenWork* w = speed();
    if (!w) return 1;
    if (!w->window) return w->closing == kClosing ? 1 : 0;
    mnDlgUpdate(w->window);
    return w->closing == kClosing && mnDlgGetStatus(w->window) == MN_DLG_CLOSED ? 1 : 0;
}

int32_t hudSpeedFinish(uint32_t) {
    mnPadEvResumeAll();
    if (SpeedScreenWork* w = speed()) {
        pauseMenuKeysRemove(w->keys, SPEED_KEYS, -1);
        mnDlgFree(w->window);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    mnPauseShow(1);
    return 1;
}

// --- the drill picker ---

uint8_t hudDrillChangedByte;

int32_t hudDrillOpen(int pad, int, int, int32_t) {
    if (hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<DrillScreenWork*>(memCalloc(1, sizeof(DrillScreenWork)));
    if (!w) return PADEV_CONSUMED;
    mnPadEvSuspendAll();
    hudPauseScreenWork = w;
    SD_call(SND_DECIDE);
    // Outside a drill the number reads 5: the picker starts on the first.
    const uint32_t now = mtMode5SubKind();
    w->choice = w->initial = now < uint32_t(DRILLS) ? int32_t(now) : 0;
    const PadEvCallback keys[DRILL_KEYS] = {hudDrillAccept, hudDrillCancel, hudDrillUp, hudDrillDown};
    pauseMenuKeysSet(pad, w->keys, keys, DRILL_KEYS);
    w->window = mnDlgCreateDefault();
    if (w->window) {
        mnDlgSetDrawLayer(w->window, PAUSE_WINDOW_LAYER);
        mnDlgFrameShow(w->window, 1);  // the frame stays closed until the window opens
        MnDlgContent page{};
        page.title = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_DRILLS};
        for (int d = 0; d < DRILLS; d++) page.options[d] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, DRILL_T_FIRST + uint32_t(d)};
        mnDlgLoadPage(w->window, &page);
        mnDlgOpen(w->window);
    }
    w->task = pauseEvSetStart(hudDrillFrame, nullptr, 0);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillUp(int, int, int, int32_t) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    w->choice = (w->choice + DRILLS - 1) % DRILLS;
    SD_call(SND_MOVE);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillDown(int, int, int, int32_t) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    w->choice = (w->choice + 1) % DRILLS;
    SD_call(SND_MOVE);
    showDrill(w);
    return PADEV_CONSUMED;
}

int32_t hudDrillAccept(int, int, int, int32_t handle) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    SD_call(SND_DECIDE);
    removeKeys(w->keys, DRILL_KEYS, handle);
    w->done = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudDrillCancel(int, int, int, int32_t handle) {
    DrillScreenWork* w = drill();
    if (!w || w->done) return PADEV_PASS;
    SD_call(SND_BACK);
    w->choice = w->initial;
    removeKeys(w->keys, DRILL_KEYS, handle);
    w->done = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudDrillFrame(uint32_t) {
    DrillScreenWork* w = drill();
    if (!w) return 1;
    if (w->window) mnDlgUpdate(w->window);
    if (!w->done) return 0;
    if (w->choice == w->initial) {
        // The same drill: back to the pause menu, nothing restarted.
        freeDrill(w);
        mnPadEvResumeAll();
        return 1;
    }
    if (!mtRestartMatch(uint32_t(w->choice))) return 0;  // not ready: again next frame
    freeDrill(w);
    hudDrillChangedByte = 1;
    mnPauseClose(-1);
    mnPadEvResumeAll();
    return 1;
}

// --- the restart of the drill ---

namespace {
int32_t restartFrame(uint32_t) { return mtRestartMatch(mtMode5SubKind()) ? 1 : 0; }
int32_t restartFinish(uint32_t) {
    mnPadEvResumeAll();
    mnPauseClose(-1);
    return 1;
}
}  // namespace

int32_t hudPauseItemRestartDrill(int, int, int, int32_t) {
    SD_call(SND_DECIDE);
    mnPadEvSuspendAll();
    pauseEvSetStart(restartFrame, restartFinish, 0);
    return PADEV_REMOVE_STOP;
}
