// The save and load screen on the menu panel: the switch edited on the list,
// kept only by a confirm, and the operations run through the pending save
// step while the list is hidden.
#include "matchui/menus/saveload.h"

#include <cstdio>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/support.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"

// Runs as a state machine stepped once per frame through mmSaveLoadState: open fills the rows, the
// cover lifts, then input is taken or a save operation polled, then closeStep leaves. Edits stay
// in the switch row's value until writeSwitch copies them to the options byte. An operation
// started from the list returns to it when done, while a direct one goes straight on to closing.
// Drawing goes through mmRedrawBits, which redraw consumes.
OptionItem mmSaveLoadRows[SL_ROWS];
int8_t mmSaveLoadCursor;
uint32_t mmSaveLoadState;

namespace {
constexpr uint32_t kGameModeNoCover = 12;

// Once open has run, this is nonzero for kinds 1 to 3 in the main menu alone; other entries are
// folded to 0.
uint32_t gKind;      // 0 the menu, 1..3 a direct operation
uint8_t gRunning;    // an operation from the menu runs
uint8_t gCloseStep;  // 0 automatic save, 1 cover

const char* text(uint32_t id) {
    const char* s = id ? sprTextGet(TextId(id)) : nullptr;
    return s ? s : "";
}
bool mainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }
bool editMode() { return sysModeGet(0) == SYS_MODE_6_EDIT; }
bool direct() { return gKind >= 1 && gKind <= 3; }

// A nonzero byte counts as 1, and missing options read as off, so the row's value stays within its
// maximum of 1.
uint16_t storedSwitch() {
    const uint8_t* o = dbGetGameOptions();
    return o && o[SL_AUTO_SAVE_BYTE] ? 1 : 0;
}
void writeSwitch() {
    OptionItem& s = mmSaveLoadRows[SL_1_AUTO_SAVE];
    s.committedValue = s.value;
    if (uint8_t* o = dbGetGameOptions()) o[SL_AUTO_SAVE_BYTE] = uint8_t(s.value);
}

// The bits are taken before the early return, so requests raised while an operation runs are
// dropped, not kept for later. One set bit is enough to redraw the whole panel.
void redraw() {
    const uint32_t bits = mmRedrawBits;
    mmRedrawBits = 0;
    if (!bits || gRunning || direct()) return;
    mmPanelSetTitle(text(SL_TEXT_HEADER));
    for (int r = 0; r < SL_ROWS; r++) {
        const bool on = r == mmSaveLoadCursor;
        mmPanelSetRow(r, text(mmSaveLoadLabels[r]), on);
        const uint32_t value = r == SL_1_AUTO_SAVE ? (mmSaveLoadRows[r].value ? SL_TEXT_ON : SL_TEXT_OFF) : mmSaveLoadValueTexts[r];
        mmPanelSetRowValue(r, text(value), on);
    }
    for (int r = SL_ROWS; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    mmPanelSetFooter(text(mmSaveLoadHelp[mmSaveLoadCursor >= 0 && mmSaveLoadCursor < SL_ROWS ? mmSaveLoadCursor : 0]));
}

void hideList() {
    mmPanelSetTitle(text(SL_TEXT_HEADER));
    for (int r = 0; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    mmPanelSetFooter("");
}

// The list is blanked directly rather than through redraw, which draws nothing once gRunning is
// set.
void startOperation(uint32_t op) {
    hideList();
    mmSetButtonGuide(SL_GUIDE_RUNNING);
    mmPendingSaveOp = op;
    gRunning = 1;
}

void open() {
    for (OptionItem& r : mmSaveLoadRows) r = OptionItem{};
    OptionItem& s = mmSaveLoadRows[SL_1_AUTO_SAVE];
    s.value = s.committedValue = storedSwitch();
    s.max = s.committedMax = 1;
    s.wrap = 1;
    for (OptionItem& r : mmSaveLoadRows) r.used = 1;
    mmSaveLoadCursor = 0;
    gRunning = 0;
    gCloseStep = 0;
    gKind = matchSubItem;
    if (!mainMenu() && !editMode()) gKind = 0;
    // A direct kind skips the header, the panel and the uncovering and starts in state 2;
    // closeStep therefore leaves the panel and backdrop alone for it.
    if (mainMenu() && direct()) {
        mmPendingSaveOp = mmSaveLoadDirectOps[gKind - 1];
        mmSaveLoadState = 2;
        return;
    }
    gKind = 0;
    mmSetHeader(SL_TEXT_HEADER);
    if (!mmPanelIsOpen()) mmPanelOpen(text(SL_TEXT_HEADER));
    mmSetButtonGuide(SL_GUIDE_MENU);
    if (mainMenu()) mmSetBackdrop(MM_BACKDROP_6_FADE);
    mmRedrawBits |= 1 | 2 | 4;
    redraw();
    mmSaveLoadState = 1;
}

// 1 when the screen closes.
int menuStep() {
    // Kept before the input call, which gets the cursor's address, so back and confirm act on the
    // row the user was on.
    const int8_t row = mmSaveLoadCursor;
    switch (mmListInput(&mmSaveLoadCursor, 0, SL_ROWS - 1, mmSaveLoadRows, SL_ROWS)) {
    case MM_LIST_BACK:
        // Back takes two presses from another row: the first goes to the closing row, the second
        // closes. A switch edited from 0 to 1 then returns to 0 and the options byte is untouched.
        if (row != SL_0_CLOSE) {
            mmSaveLoadCursor = SL_0_CLOSE;
            mmSetRedrawBit(&mmRedrawBits, 4);
            return 0;
        }
        mmSaveLoadRows[SL_1_AUTO_SAVE].value = mmSaveLoadRows[SL_1_AUTO_SAVE].committedValue;
        return 1;
    case MM_LIST_CONFIRM:
        switch (row) {
        case SL_0_CLOSE: writeSwitch(); return 1;
        case SL_1_AUTO_SAVE:
            mmSaveLoadCursor = SL_0_CLOSE;
            mmSetRedrawBit(&mmRedrawBits, 4);
            return 0;
        case SL_2_SAVE:
            // The edited switch goes into the options before the save starts. Loading skips this,
            // since its result replaces the row's value afterwards.
            writeSwitch();
            startOperation(SL_OP_SAVE);
            return 0;
        default: startOperation(SL_OP_LOAD); return 0;
        }
    case MM_LIST_UP:
    case MM_LIST_DOWN: mmSetRedrawBit(&mmRedrawBits, 4); return 0;
    case MM_LIST_LEFT:
    case MM_LIST_RIGHT:
        if (row == SL_1_AUTO_SAVE) {
            SD_call(MM_SOUND_VALUE);
            mmSetRedrawBit(&mmRedrawBits, 8);
        }
        return 0;
    default: return 0;
    }
}

// 1 when done.
int closeStep() {
    // gCloseStep remembers that the automatic save is done, so it is not stepped again while the
    // cover takes further frames.
    if (gCloseStep == 0) {
        if (!editMode() && !direct()) {
            mmSetHelpLine(2);
            if (mmAutoSaveStep(0) != 1) return 0;
        }
        gCloseStep = 1;
    }
    if (mtGameModeWord != kGameModeNoCover && !mnScreenCoverIn(SL_COVER_PICTURE)) return 0;
    if (!direct()) mmPanelClose();
    if (mainMenu() && !direct()) mmSetBackdrop(MM_BACKDROP_2_SEQ5);
    gCloseStep = 0;
    return 1;
}
}  // namespace

uint32_t mmSaveLoadScreen() {
    switch (mmSaveLoadState) {
    case 0: open(); return 0;
    case 1:
        redraw();
        if (mnScreenCoverOut()) mmSaveLoadState = 2;
        return 0;
    case 2:
        if (direct()) {
            if (mmPendingSaveStep(0) == 1) mmSaveLoadState = 3;
            return 0;
        }
        if (gRunning) {
            if (mmPendingSaveStep(0) != 1) return 0;
            gRunning = 0;
            // The operation may have changed the options.
            OptionItem& s = mmSaveLoadRows[SL_1_AUTO_SAVE];
            s.value = s.committedValue = storedSwitch();
            mmSetButtonGuide(SL_GUIDE_MENU);
            // Raised after gRunning is cleared; redraw would otherwise discard the bits and the
            // list would stay blank.
            mmRedrawBits |= 8 | 4;
            redraw();
            return 0;
        }
        if (menuStep()) mmSaveLoadState = 3;
        redraw();
        return 0;
    default:
        if (!closeStep()) return 0;
        mmSaveLoadState = 0;
        mmMainMenuRestart();
        return 1;
    }
}

int mmSaveLoadRunning() { return gRunning; }

void mmSaveLoadReset() {
    for (OptionItem& r : mmSaveLoadRows) r = OptionItem{};
    mmSaveLoadCursor = 0;
    mmSaveLoadState = 0;
    gKind = 0;
    gRunning = 0;
    gCloseStep = 0;
}
