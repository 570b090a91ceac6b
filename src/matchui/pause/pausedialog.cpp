/*
 * Runs the modal dialogs of the pause menu and the items that open them: quit, retry, end practice
 * and save set-up. An item allocates its small work record and calls hudDialogOpen, which takes
 * over the pad and starts a per-frame task. A key answer only records the choice in the dialog or
 * work record and starts the window closing. Once the window reports closed, the task calls the
 * item's close routine, which reads the choice, frees the dialog and then carries it out. All
 * routines share the one global dialog pointer, so a second dialog is refused while one is up.
 */
#include "matchui/pause/pausedialog.h"

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pause/pausereplay.h"
#include "matchui/pauseflags.h"
#include "modes/competition/competition.h"
#include "modes/modefive/attempt.h"
#include "modes/modefive/modefive.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/dialog.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"

PauseDialog* hudPauseDialog;
// Set by hudQuitYes when restart is chosen. hudQuitClose then leaves out its closing sound
// command.
uint8_t hudRestartRequest;

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802,
                   SND_REFUSED = 0x8c008005, SND_PRACTICE_END = 0x82000002;
constexpr uint32_t T_YES = 0x6c0006, T_NO = 0x6c0007;
constexpr uint32_t T_THREE_QUIT = 0x6c005a, T_THREE_RESTART = 0x0a005e, T_THREE_CANCEL = 0x6c0028;
constexpr uint32_t T_QUIT_SURE = 0xc0039, T_QUIT_CUP = 0xc0038, T_QUIT_PRACTICE = 0xd0046;
constexpr uint32_t T_END_PRACTICE = 0x6c001f, T_SAVE_ASK = 0xc003a, T_SAVE_DONE = 0xc003b;
// Cursor value of the restart choice; it must match the option slot loadPage gives the restart
// text.
constexpr uint16_t kThreeRestart = 1;

// The attempt control of the practice sub-mode each pause kind runs: kind 6
// sub-modes 1 and 2, 7 sub-mode 4, 9 sub-mode 5, 10 sub-mode 3.
using AttemptControl = void (*)(uint8_t code);
void notifySub3(uint8_t code) { m5NotifySub3Menu(code); }
constexpr AttemptControl kAttempt[PAUSE_KINDS] = {nullptr, nullptr, nullptr,          nullptr, nullptr,       nullptr,
                                                  m5AttemptSub12, m5NotifySub4Menu, nullptr, m5AttemptSub5, notifySub3, nullptr};
// What quitting tells the attempt control, by kind: the shoot-out practice
// ends its attempt, the others quit; the free practice has no attempt.
constexpr uint8_t kQuitCode[PAUSE_KINDS] = {0, 0, 0, 0, 0, 0, M5_ATTEMPT_QUIT, M5_ATTEMPT_QUIT, 0, M5_ATTEMPT_END,
                                            M5_ATTEMPT_QUIT, 0};
constexpr int kPracticeFirst = 5, kPracticeLast = 10;

// Keeps the kind within the per-kind tables. Anything out of range becomes kind 0, which has no
// attempt control and quit code 0, so askAttempt does nothing for it.
int kindNow() {
    const int k = pauseGetKind();
    return k >= 0 && k < PAUSE_KINDS ? k : 0;
}
// Code 0 or an empty table entry means there is nothing to tell: kind 8 counts as a practice but
// has neither, so quitting it only stops the sounds.
void askAttempt(int kind, uint8_t code) {
    if (code && kAttempt[kind]) kAttempt[kind](code);
}
bool practiceKind(int kind) { return kind >= kPracticeFirst && kind <= kPracticeLast; }
// The practice with a goalkeeper of its own (kinds 6 and 9) stops its sounds
// as the attempt ends.
bool endsWithSounds(int kind) { return kind == 6 || kind == 9; }

// The quit item's work: its dialog.
struct QuitWork {
    PauseDialog* dialog;
};
// Non-null from opening the quit dialog until its close routine; a repeated press on the item is
// swallowed meanwhile.
QuitWork* gQuitWork;
QuitWork* gEndWork;  // the end-practice item's

// The last option is both the wrap limit of the cursor and the refusing answer: 2 (cancel) with
// three choices, 1 (no) with two.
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
    // A message always takes the yes routine. With three choices, cursors 0 and 1 both count as
    // yes, and hudQuitYes tells quit from restart by the cursor.
    bool yes = true;
    if (d->style == PAUSE_DLG_TWO) yes = d->cursor == 0;
    if (d->style == PAUSE_DLG_THREE) yes = d->cursor != 2;
    PauseDialogRoutine r = yes ? d->yes : d->no;
    return r ? r(pad, button, kind, handle) : PADEV_CONSUMED;
}

void loadPage(PauseDialog* d, uint32_t message) {
    MnDlgContent page{};
    // Message 0 leaves the text line empty, as the three-choice quit page wants.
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

// --- ending a practice attempt ---

int32_t endYes(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(SND_DECIDE);
    // Kinds 6 and 9 stop their sounds here, at the key press; the other kinds wait for endClose,
    // which skips these two.
    if (endsWithSounds(kindNow())) {
        m5StopPracticeSounds();
        SD_call(SND_PRACTICE_END);
    }
    d->cursor = 0;
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}

int32_t endNo(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    d->cursor = 1;
    SD_call(SND_BACK);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}

void endClose(int32_t keep) {
    PauseDialog* d = hudPauseDialog;
    // Read before hudDialogFree releases the record. A missing dialog counts as no.
    const uint16_t cursor = d ? d->cursor : 1;
    hudDialogFree(d);
    memFree(gEndWork);
    gEndWork = nullptr;
    if (cursor != 0) return;
    const int kind = kindNow();
    askAttempt(kind, M5_ATTEMPT_END);
    if (!endsWithSounds(kind)) m5StopPracticeSounds();
    mnPauseClose(keep);
}

int32_t openEnd() {
    if (gEndWork || hudPauseDialog) return PADEV_CONSUMED;
    gEndWork = static_cast<QuitWork*>(memCalloc(1, sizeof(QuitWork)));
    if (!gEndWork) return PADEV_CONSUMED;
    SD_call(SND_DECIDE);
    gEndWork->dialog = hudDialogOpen(T_END_PRACTICE, endYes, endNo, endClose);
    // Without this release the guard at the top would swallow every later press of the item.
    if (!gEndWork->dialog) {
        memFree(gEndWork);
        gEndWork = nullptr;
    }
    return PADEV_CONSUMED;
}

// Retry is refused where the menu greys it: the first practice, with its
// record, asks its own state; the others need a replay to go back to.
bool retryAllowed(int kind) {
    // Kinds other than 6 and 9 are not checked and may retry at any time.
    if (kind != 6 && kind != 9) return true;
    if (m5GetSubMode() == 1 && m5GetRecord()) return hudPauseCanRetrySub1() != 0;
    return hudReplayAvailable() != 0;
}

// --- storing the set-up ---

SaveSetupWork* saveWork() { return static_cast<SaveSetupWork*>(hudPauseDialogWork); }

int32_t saveAnswer(uint32_t answer, uint32_t sound, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    // The answer goes into the work record, not the cursor, because hudSaveSetupClose reads only
    // that.
    if (SaveSetupWork* w = saveWork()) w->answer = answer;
    SD_call(sound);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}
int32_t saveYes(int, int, int, int32_t handle) { return saveAnswer(1, SND_DECIDE, handle); }
int32_t saveNo(int, int, int, int32_t handle) { return saveAnswer(0, SND_BACK, handle); }
// The notice after storing: decide and back both close it.
int32_t saveNoticeKey(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(SND_DECIDE);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}

// The side whose set-up is stored: the first pad's, else side 0 when a pad
// owns it, else side 1.
int saveSide() {
    const uint8_t team = PadControlRecords[0].team;
    if (team < 2) return team;
    return ControllerChainHead[0] != 255 ? 0 : 1;
}

}  // namespace

PauseDialog* hudDialogOpen(uint32_t message, PauseDialogRoutine yes, PauseDialogRoutine no,
                           PauseDialogCloseRoutine close) {
    if (hudPauseDialog) return nullptr;
    auto* d = static_cast<PauseDialog*>(memCalloc(1, sizeof(PauseDialog)));
    if (!d) return nullptr;
    // Comes before the dialog's own keys are registered; hudDialogFree makes the matching resume
    // call.
    mnPadEvSuspendAll();
    for (int32_t& k : d->keys) k = -1;
    d->yes = yes;
    d->no = no;
    d->close = close;
    // The style follows from the arguments and the pause kind: no refusing routine makes a plain
    // message. Questions start on their refusing choice, so a hasty decide press changes nothing.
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
    // Only the pad that paused gets the keys. The order is fixed by pauseMenuKeysSet: decide,
    // back, up, down; a null routine leaves its handle at -1.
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

// Steps back with wrap-around: from 0 the cursor goes to 2 with three choices, to 1 with two.
// hudDialogDown mirrors it.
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
    // Held at its maximum instead of wrapping to 0, so a long-open message cannot count up to the
    // timeout again.
    if (d->timer < UINT16_MAX) d->timer++;
    if (d->style == PAUSE_DLG_MESSAGE && d->timer == PAUSE_DLG_TIMEOUT_SECONDS * MatchFrameRate)
        hudDialogClose(d, -1);
    // If no window could be made, the task ends at once and the close routine sees the untouched
    // default, which is a refusal.
    if (!d->window) return 1;
    mnDlgUpdate(d->window);
    return mnDlgGetStatus(d->window) == MN_DLG_CLOSED ? 1 : 0;
}

int32_t hudDialogFinish(uint32_t) {
    PauseDialog* d = hudPauseDialog;
    if (d) {
        // Cleared first so that hudDialogFree, called by the close routine, does not cancel the
        // task that is just ending. The record is gone once close returns and must not be touched
        // after it.
        d->task = nullptr;
        if (d->close) d->close(-1);
    }
    return 1;
}

// Only starts the closing; the record lives on until the task sees the window closed. The key
// event named by keep is left in place, since its handler is still running and answers
// PADEV_REMOVE_STOP itself.
void hudDialogClose(PauseDialog* d, int32_t keep) {
    if (!d) return;
    pauseMenuKeysRemove(d->keys, 4, keep);
    if (d->window) mnDlgClose(d->window);
}

// Accepts null and then does nothing, not even resume the pad events, so it stays balanced with a
// hudDialogOpen that failed.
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
    // Kinds 0 and 3 use the same match-finished test as hudDialogOpen, so an empty message goes
    // with the three-choice page. Kinds without a case keep the plain question.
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
        // The cursor stays at 1, which is how hudQuitClose recognises the restart.
        hudDialogClose(d, -1);
        hudRestartRequest = PAUSE_RESTART_FROM_PAUSE;
        return PADEV_REMOVE_STOP;
    }
    d->cursor = 0;
    hudDialogClose(d, handle);
    mtMatchRunning = 0;
    QuitToMainMenuFlag = 1;
    return PADEV_REMOVE_STOP;
}

int32_t hudQuitNo(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    // Back can be pressed with the cursor still on quit; left at 0, hudQuitClose would take it for
    // a yes.
    d->cursor = lastChoice(d);
    SD_call(SND_BACK);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}

void hudQuitClose(int32_t keep) {
    PauseDialog* d = hudPauseDialog;
    const uint16_t cursor = d ? d->cursor : 1;
    // The cursor alone is ambiguous: 1 means restart with three choices but no with two.
    const uint16_t style = d ? d->style : uint16_t(PAUSE_DLG_TWO);
    hudDialogFree(d);
    freeQuitWork();
    if (cursor == 0) {
        // Leave the match: the mode's loop sees the exit once the menu has gone.
        mtMatchAbandoned = 1;
        mtSetCueByte(0);
        const int kind = kindNow();
        if (practiceKind(kind)) {
            askAttempt(kind, kQuitCode[kind]);
            m5StopPracticeSounds();
        }
        SD_call(SND_PRACTICE_END);
        mnPauseClose(keep);
        MatchExitFlag = 1;
    } else if (style == PAUSE_DLG_THREE && cursor == kThreeRestart) {
        mtSetCueByte(0);
        if (hudRestartRequest == 0) SD_call(SND_PRACTICE_END);
        mnPauseClose(keep);
    }
}

int32_t hudPauseItemRetry(int, int, int, int32_t handle) {
    const int kind = kindNow();
    if (hudPauseDialog || !retryAllowed(kind)) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    // Does nothing for kinds without an attempt control; for them retry just closes the menu.
    askAttempt(kind, M5_ATTEMPT_RETRY);
    if (endsWithSounds(kind)) {
        m5StopPracticeSounds();
        SD_call(SND_PRACTICE_END);
    }
    mnPauseClose(handle);
    return PADEV_REMOVE_STOP;
}

int32_t hudPauseItemEndPracticeA(int, int, int, int32_t) { return openEnd(); }
int32_t hudPauseItemEndPracticeB(int, int, int, int32_t) { return openEnd(); }

int32_t hudPauseItemSaveSetup(int, int, int, int32_t) {
    if (hudPauseDialog || hudPauseDialogWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<SaveSetupWork*>(memCalloc(1, sizeof(SaveSetupWork)));
    if (!w) return PADEV_CONSUMED;
    // This suspend is in addition to the one in hudDialogOpen. On yes, the item, the question and
    // the notice make three suspend calls, matched by two from hudDialogFree and the last resume
    // in hudSaveSetupClose.
    mnPadEvSuspendAll();
    hudPauseDialogWork = w;
    SD_call(SND_DECIDE);
    w->dialog = hudDialogOpen(T_SAVE_ASK, saveYes, saveNo, hudSaveSetupClose);
    if (!w->dialog) hudSaveSetupClose(-1);
    return PADEV_CONSUMED;
}

// Runs for the question and again for the notice. By the second time the work record is gone, so
// the answer reads 0 and the routine ends by resuming the pad events.
void hudSaveSetupClose(int32_t) {
    SaveSetupWork* w = saveWork();
    const uint32_t answer = w ? w->answer : 0;
    hudDialogFree(hudPauseDialog);
    memFree(w);
    hudPauseDialogWork = nullptr;
    uint8_t* season = answer ? cmpGetTeamSeasonRecord(cmpGetPlayerTeamIndex()) : nullptr;
    if (!season) {
        // Nothing stored (no, or no season record to store into): back to the menu.
        if (answer) SD_call(SND_REFUSED);
        mnPadEvResumeAll();
        return;
    }
    tsStoreSideSetup(saveSide(), season + CMP_SEASON_SETUP);
    // The notice closes back through here with no answer, so it ends in the menu.
    if (!hudDialogOpen(T_SAVE_DONE, saveNoticeKey, nullptr, hudSaveSetupClose)) mnPadEvResumeAll();
}

// Only forgets the pointers: no memory is freed, no key removed and no task cancelled, so it suits
// a state with no dialog up.
void hudPauseDialogReset() {
    hudPauseDialog = nullptr;
    hudPauseDialogWork = nullptr;
    gQuitWork = nullptr;
    gEndWork = nullptr;
    hudRestartRequest = 0;
}
