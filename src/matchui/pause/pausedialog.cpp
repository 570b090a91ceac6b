#include "matchui/pause/pausedialog.h"

#include <cstring>

#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/dialog.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"

PauseDialog* hudPauseDialog;
uint8_t hudRestartRequest;

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802,
                   SND_PRACTICE_END = 0x82000002;
constexpr uint32_t T_YES = 0x6c0006, T_NO = 0x6c0007;
constexpr uint32_t T_THREE_QUIT = 0x6c005a, T_THREE_RESTART = 0x0a005e, T_THREE_CANCEL = 0x6c0028;
constexpr uint32_t T_QUIT_SURE = 0xc0039, T_QUIT_CUP = 0xc0038, T_QUIT_PRACTICE = 0xd0046;
constexpr uint16_t kThreeRestart = 1;

// The quit item's work: its dialog.
struct QuitWork {
    PauseDialog* dialog;
};
QuitWork* gQuitWork;

uint16_t lastChoice(const PauseDialog* d) { return d->style == PAUSE_DLG_THREE ? 2 : 1; }

int32_t pressDecide(int pad, int button, int kind, int32_t handle);
int32_t pressBack(int pad, int button, int kind, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    // A message-only dialog answers both keys with its one routine; the
    // others answer back with no, whatever the cursor.
    PauseDialogRoutine r = d->style == PAUSE_DLG_MESSAGE ? d->yes : d->no;
    return r ? r(pad, button, kind, handle) : PADEV_CONSUMED;
}
int32_t pressDecide(int pad, int button, int kind, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    bool yes = true;
    if (d->style == PAUSE_DLG_TWO) yes = d->cursor == 0;
    if (d->style == PAUSE_DLG_THREE) yes = d->cursor != 2;
    PauseDialogRoutine r = yes ? d->yes : d->no;
    return r ? r(pad, button, kind, handle) : PADEV_CONSUMED;
}

void loadPage(PauseDialog* d, uint32_t message) {
    MnDlgContent page{};
    if (message) page.lines[0] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, message};
    if (d->style == PAUSE_DLG_TWO) {
        page.options[0] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_YES};
        page.options[1] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_NO};
    } else if (d->style == PAUSE_DLG_THREE) {
        // The first choice is copied into the page as a string.
        const char* quit = sprTextGet(T_THREE_QUIT);
        page.options[0] = MnDlgEntry{MN_DLG_STRING, quit ? quit : "", 0};
        page.options[1] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_THREE_RESTART};
        page.options[2] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_THREE_CANCEL};
    }
    mnDlgLoadPage(d->window, &page);
}

void freeQuitWork() {
    memFree(gQuitWork);
    gQuitWork = nullptr;
}

}  // namespace

PauseDialog* hudDialogOpen(uint32_t message, PauseDialogRoutine yes, PauseDialogRoutine no,
                           PauseDialogCloseRoutine close) {
    if (hudPauseDialog) return nullptr;
    auto* d = static_cast<PauseDialog*>(memCalloc(1, sizeof(PauseDialog)));
    if (!d) return nullptr;
    mnPadEvSuspendAll();
    for (int32_t& k : d->keys) k = -1;
    d->yes = yes;
    d->no = no;
    d->close = close;
    if (!no) {
        d->style = PAUSE_DLG_MESSAGE;
    } else if ((pauseGetKind() == 0 || pauseGetKind() == 3) && !hudMatchFinished()) {
        d->style = PAUSE_DLG_THREE;
        d->cursor = 2;
    } else {
        d->style = PAUSE_DLG_TWO;
        d->cursor = 1;
    }
    hudPauseDialog = d;
    const PadEvCallback keys[4] = {pressDecide, pressBack, d->style == PAUSE_DLG_MESSAGE ? nullptr : hudDialogUp,
                                   d->style == PAUSE_DLG_MESSAGE ? nullptr : hudDialogDown};
    pauseMenuKeysSet(PauseFlags.pad, d->keys, keys, 4);
    d->window = mnDlgCreateDefault();
    if (d->window) {
        mnDlgSetDrawLayer(d->window, PAUSE_WINDOW_LAYER);
        mnDlgFrameShow(d->window, 1);  // the frame stays closed until the window opens
        loadPage(d, message);
        mnDlgOpen(d->window);
    }
    hudDialogApplyCursor(d);
    d->task = pauseEvSetStart(hudDialogFrame, hudDialogFinish, 0);
    return d;
}

void hudDialogApplyCursor(PauseDialog* d) {
    if (d && d->window && d->style != PAUSE_DLG_MESSAGE) mnDlgSetOption(d->window, d->cursor);
}

int32_t hudDialogUp(int, int, int, int32_t) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    d->cursor = d->cursor == 0 ? lastChoice(d) : uint16_t(d->cursor - 1);
    SD_call(SND_MOVE);
    hudDialogApplyCursor(d);
    return PADEV_CONSUMED;
}

int32_t hudDialogDown(int, int, int, int32_t) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    d->cursor = d->cursor >= lastChoice(d) ? 0 : uint16_t(d->cursor + 1);
    SD_call(SND_MOVE);
    hudDialogApplyCursor(d);
    return PADEV_CONSUMED;
}

int32_t hudDialogFrame(uint32_t) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return 1;
    if (d->timer < UINT16_MAX) d->timer++;
    if (d->style == PAUSE_DLG_MESSAGE && d->timer == PAUSE_DLG_TIMEOUT_SECONDS * MatchFrameRate)
        hudDialogClose(d, -1);
    if (!d->window) return 1;
    mnDlgUpdate(d->window);
    return mnDlgGetStatus(d->window) == MN_DLG_CLOSED ? 1 : 0;
}

int32_t hudDialogFinish(uint32_t) {
    PauseDialog* d = hudPauseDialog;
    if (d) {
        d->task = nullptr;
        if (d->close) d->close(-1);
    }
    return 1;
}

void hudDialogClose(PauseDialog* d, int32_t keep) {
    if (!d) return;
    pauseMenuKeysRemove(d->keys, 4, keep);
    if (d->window) mnDlgClose(d->window);
}

void hudDialogFree(PauseDialog* d) {
    if (!d) return;
    pauseMenuKeysRemove(d->keys, 4, -1);
    mnPadEvResumeAll();
    if (d->task) pauseEvSetCancel(d->task);
    mnDlgFree(d->window);
    if (hudPauseDialog == d) hudPauseDialog = nullptr;
    memFree(d);
}

int32_t hudPauseItemQuit(int, int, int, int32_t) {
    if (gQuitWork || hudPauseDialog) return PADEV_CONSUMED;
    gQuitWork = static_cast<QuitWork*>(memCalloc(1, sizeof(QuitWork)));
    if (!gQuitWork) return PADEV_CONSUMED;
    SD_call(SND_DECIDE);
    uint32_t message = T_QUIT_SURE;
    switch (pauseGetKind()) {
    case 0:
    case 3:
        message = hudMatchFinished() ? T_QUIT_SURE : 0;  // the three-choice page says it all
        break;
    case 1:
    case 2:
    case 4:
        message = hudCupQuitWarns() ? T_QUIT_CUP : T_QUIT_SURE;
        break;
    case 8:
    case 9:
        message = T_QUIT_PRACTICE;
        break;
    default:
        break;
    }
    gQuitWork->dialog = hudDialogOpen(message, hudQuitYes, hudQuitNo, hudQuitClose);
    if (!gQuitWork->dialog) freeQuitWork();
    return PADEV_CONSUMED;
}

int32_t hudQuitYes(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(SND_DECIDE);
    if (d->style == PAUSE_DLG_THREE && d->cursor == kThreeRestart) {
        hudDialogClose(d, -1);
        hudRestartRequest = PAUSE_RESTART_FROM_PAUSE;
        return PADEV_REMOVE_STOP;
    }
    d->cursor = 0;
    hudDialogClose(d, handle);
    QuitToMainMenuFlag = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudQuitNo(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    d->cursor = lastChoice(d);
    SD_call(SND_BACK);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}

void hudQuitClose(int32_t keep) {
    PauseDialog* d = hudPauseDialog;
    const uint16_t cursor = d ? d->cursor : 1;
    const uint16_t style = d ? d->style : uint16_t(PAUSE_DLG_TWO);
    hudDialogFree(d);
    freeQuitWork();
    if (cursor == 0) {
        // Leave the match: the mode's loop sees the exit once the menu has gone.
        SD_call(SND_PRACTICE_END);
        mnPauseClose(keep);
        MatchExitFlag = 1;
    } else if (style == PAUSE_DLG_THREE && cursor == kThreeRestart) {
        if (hudRestartRequest == 0) SD_call(SND_PRACTICE_END);
        mnPauseClose(keep);
    }
}

void hudPauseDialogReset() {
    hudPauseDialog = nullptr;
    gQuitWork = nullptr;
    hudRestartRequest = 0;
}
