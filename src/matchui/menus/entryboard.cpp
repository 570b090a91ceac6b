// The competition entry screen's state, input and board rules: the board laid
// out for the format and the team count, teams placed from the team list or
// at random, the players' cells, the confirm and player rows, the transfer
// into the competition. The team list stands in for the team grid: it reads
// pad 0 and reports decide, un-decide and back as the grid does.
#include "matchui/menus/entryboard.h"

#include "matchui/menus/entryboardart.h"

#include <cstdio>
#include <cstring>

#include "database/database.h"
#include "database/padside.h"
#include "database/team.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/emblemslots.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/support.h"
#include "matchui/modes/setuproutines.h"
#include "runtime/fade.h"
#include "sound/sound.h"
#include "ui/dialog.h"
#include "ui/emblem.h"
#include "ui/encoding.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/msgwindow.h"
#include "ui/softkbd.h"
#include "ui/teamselect.h"
#include "ui/text.h"
#include "ui/textpack.h"

EntryState mmEntry;

namespace {

constexpr uint32_t kSoundConfirm = 0x84008400, kSoundBack = 0x84008401, kSoundMove = 0x8400f802,
                   kSoundSwitch = 0x8400f803, kSoundRefused = 0x8c008005;
constexpr uint32_t kSwitchButtons = MDSL_B9 | MDSL_B10;
constexpr int kRowsKnockout = 16, kRowsGroups = 4, kRowsLeague = 10;
constexpr int kColumnsKnockout = 2, kColumnsGroups = 8, kColumnsLeague = 2;
constexpr int kGroupsHalf = 4;
constexpr uint8_t kProfileLevel = 5, kProfileByte3 = 10;
constexpr int kProfileChoices = 3;
constexpr int32_t kCupFromCompetition = 2;  ///< the cup item whose board comes from the competition
constexpr const char* kEditorDefault = "default";  ///< the name editor's first text
constexpr uint32_t kPlayerLabel = ENTRY_TEXT_PLAYER_LABEL, kComputerLabel = ENTRY_TEXT_COMPUTER;
constexpr int kGuideFull = 10, kGuideEntries = 9, kGuideEmpty = 11, kGuideConfirmEntries = 12, kGuideConfirmEmpty = 13;
// Grid reports, as the team grid's.
enum : int { kReportNone = 0, kReportUndecide = 1, kReportDecide = 2, kReportBack = 3 };

EntryState& E() { return mmEntry; }
TeamSelectWork* gGrid;  // lives from the build to the free, across resets
EntryCursor& cur() { return E().cursor[E().current]; }
EntryCell& cell(int c, int r) { return E().cells[c][r]; }
bool placing() { return E().current == 1; }

// --- the available list and the team list's marks ---

int availableIndex(uint32_t team) {
    for (int i = 0; i < E().availableCount; i++)
        if (E().available[i] == team) return i;
    return -1;
}
void availableRemove(uint32_t team) {
    const int i = availableIndex(team);
    if (i < 0) return;
    for (int k = i; k < E().availableCount - 1; k++) E().available[k] = E().available[k + 1];
    E().availableCount--;
    E().available[E().availableCount] = ENTRY_NO_SLOT;
}
void availableReturn(uint32_t team) {
    if (team >= ENTRY_GRID_TEAMS || availableIndex(team) >= 0 || E().availableCount >= ENTRY_GRID_TEAMS) return;
    E().available[E().availableCount++] = uint16_t(team);
    E().available[E().availableCount] = ENTRY_NO_SLOT;
}
void rebuildAvailable() {
    E().availableCount = 0;
    for (int i = 0; E().availableCount < ENTRY_GRID_TEAMS; i++) {
        const uint32_t code = mmEntryGridCode(i);
        if (code == ENTRY_NO_SLOT) break;
        E().available[E().availableCount++] = uint16_t(code);
    }
    E().available[E().availableCount] = ENTRY_NO_SLOT;
}
// A team's cell attribute, in the grid and in the screen's copy of it.
void gridMark(uint32_t team, uint8_t mark) {
    if (team >= ENTRY_GRID_TEAMS) return;
    E().gridMark[team] = E().freeFormat ? 0 : mark;
    mnTsSetCodeAttr(gGrid, team, E().gridMark[team]);
}

// --- the board's cells in order ---

// The k-th existing place in board order (the transfer's order); false past the last.
bool orderedPlace(int k, int* c, int* r) {
    int n = 0;
    const int cols = mmEntryColumns(), rows = mmEntryRows();
    if (E().format == ENTRY_GROUPS) {
        for (int half = 0; half < 2; half++)
            for (int row = 0; row < rows; row++)
                for (int g = half * kGroupsHalf; g < (half + 1) * kGroupsHalf; g++)
                    if (mmEntryCellExists(g, row) && n++ == k) {
                        *c = g;
                        *r = row;
                        return true;
                    }
        return false;
    }
    for (int col = 0; col < cols; col++)
        for (int row = 0; row < rows; row++)
            if (mmEntryCellExists(col, row) && n++ == k) {
                *c = col;
                *r = row;
                return true;
            }
    return false;
}
bool firstOpen(int* c, int* r) {
    for (int k = 0; orderedPlace(k, c, r); k++)
        if (cell(*c, *r).team == ENTRY_OPEN) return true;
    return false;
}

void recomputeNextPlayer() {
    for (int n = 1; n <= E().players; n++) {
        bool seated = false;
        for (int c = 0; c < ENTRY_COLUMNS && !seated; c++)
            for (int r = 0; r < ENTRY_ROWS && !seated; r++) seated = cell(c, r).team != ENTRY_NO_SLOT && cell(c, r).player == uint32_t(n);
        if (!seated) {
            E().nextPlayer = uint32_t(n - 1);
            return;
        }
    }
    E().nextPlayer = ENTRY_ALL_PLACED;
}

// A team into a cell: an open cell counts one more entry and takes the next
// player while one has no cell; a filled one gives its team back.
void putTeam(int c, int r, uint32_t team) {
    EntryCell& x = cell(c, r);
    if (x.team == ENTRY_OPEN) {
        if (E().nextPlayer != ENTRY_ALL_PLACED && x.player == 0) x.player = E().nextPlayer + 1;
        E().entered++;
    } else if (x.team != ENTRY_NO_SLOT) {
        gridMark(x.team, 0);
        availableReturn(x.team);
    }
    x.team = uint16_t(team);
    availableRemove(team);
    gridMark(team, 1);
    recomputeNextPlayer();
}
void freeCell(int c, int r) {
    EntryCell& x = cell(c, r);
    if (x.team == ENTRY_OPEN || x.team == ENTRY_NO_SLOT) return;
    gridMark(x.team, 0);
    availableReturn(x.team);
    x.team = ENTRY_OPEN;
    x.player = 0;
    E().entered--;
    recomputeNextPlayer();
}

// The free cells (open, without a player), in board order; their count.
int freeCells(int out[][2]) {
    int n = 0, c, r;
    for (int k = 0; orderedPlace(k, &c, &r); k++)
        if (cell(c, r).team == ENTRY_OPEN && cell(c, r).player == 0) {
            out[n][0] = c;
            out[n][1] = r;
            n++;
        }
    return n;
}
// A random cell among the free ones (the draw never lands on a taken cell);
// false when none is left.
bool randomFreeCell(int* c, int* r) {
    int cells[ENTRY_COLUMNS * ENTRY_ROWS][2];
    const int n = freeCells(cells);
    if (n == 0) return false;
    const uint32_t k = sysRandom(uint16_t(n));
    *c = cells[k][0];
    *r = cells[k][1];
    return true;
}

void gridFollowRecord();
void toMode(uint32_t mode) {
    cur().mode = mode;
    gridFollowRecord();
}
void toBoardFirstOpen() {
    int c = 0, r = 0;
    if (!firstOpen(&c, &r)) orderedPlace(0, &c, &r);
    cur().column = uint32_t(c);
    cur().row = uint32_t(r);
    toMode(ENTRY_MODE_BOARD);
}
// The grid's cursor of the current record: its side of the grid, shown
// only while the record is in the grid; on the grid's rows that cursor is
// the row cursor, which the grid would otherwise show beside the board's.
void gridFollowRecord() {
    if (!gGrid) return;
    const bool inGrid = cur().mode == ENTRY_MODE_GRID;
    mnTsSetCurrentSide(gGrid, E().current);
    for (int side = 0; side < 2; side++) mnTsSetSideValue(gGrid, side, side == E().current && inGrid);
    mnTsShowRegionCursor(gGrid, inGrid);
    mnTsRefresh(gGrid);
}
// The grid at (0, 0): the first row's first team, the rows shown.
void gridHome() {
    if (!gGrid) return;
    mnTsSetCurrentSide(gGrid, E().current);
    mnTsSetRegion(gGrid, 0);
    gGrid->sides[E().current].cell = 0;
    mnTsSetTeamLevel(gGrid, 0);
}
void toGrid() {
    cur().column = cur().row = 0;
    toMode(ENTRY_MODE_GRID);
    gridHome();
    mmRedrawBits |= 1;
}
void browsing() {
    E().current = 0;
    E().held = ENTRY_HELD_NONE;
    gridFollowRecord();
}
// Both cursors on player 1's cell, browsing, on the confirm row.
void afterRandomFill() {
    for (int c = 0; c < ENTRY_COLUMNS; c++)
        for (int r = 0; r < ENTRY_ROWS; r++)
            if (cell(c, r).team != ENTRY_NO_SLOT && cell(c, r).player == 1)
                for (EntryCursor& k : E().cursor) {
                    k.column = uint32_t(c);
                    k.row = uint32_t(r);
                }
    browsing();
    toMode(ENTRY_MODE_CONFIRM);
    mmRedrawBits |= 1;
}
void clearAndToGrid(uint32_t sound) {
    mmEntryClearBoard();
    SD_call(sound);
    toGrid();
}

// --- the team grid ---

// The team under the grid's cursor; ENTRY_NO_SLOT while the cursor is on
// the rows rather than on a team.
uint32_t gridCode() {
    if (!gGrid || !mnTsIsCursorOnItem(gGrid)) return ENTRY_NO_SLOT;
    const uint32_t code = mnTsGetCursorCode(gGrid);
    return code < ENTRY_GRID_TEAMS ? code : ENTRY_NO_SLOT;
}

// One frame of the grid: it moves its own cursor from pad 0's flags and
// tells what was decided; the screen's copy of the attributes follows it.
int gridReport() {
    if (!gGrid) return kReportNone;
    const TsSide before = gGrid->sides[gGrid->currentSide];
    const int levelBefore = gGrid->teamLevel;
    const int32_t r = mnTsUpdate(gGrid);
    const TsSide& after = gGrid->sides[gGrid->currentSide];
    if (after.cell != before.cell || after.region != before.region || gGrid->teamLevel != levelBefore) mmRedrawBits |= 1;
    const uint32_t code = mnTsGetCursorCode(gGrid);
    if (r == MN_TS_MARKED) {
        if (code >= ENTRY_GRID_TEAMS) return kReportNone;
        E().gridMark[code] = 1;
        return kReportDecide;
    }
    if (r == MN_TS_UNMARKED) {
        if (code < ENTRY_GRID_TEAMS) E().gridMark[code] = 0;
        return kReportUndecide;
    }
    return r == MN_TS_LEAVE ? kReportBack : kReportNone;
}
bool gridOnSelectable() {
    const uint32_t code = gridCode();
    return code != ENTRY_NO_SLOT && !E().gridMark[code];
}

// Gives back what is held: a team from the list loses its mark.
void dropHeld() {
    if (E().held == ENTRY_HELD_TEAM) gridMark(E().cursor[0].heldCode, 0);
    SD_call(kSoundBack);
    browsing();
    mmRedrawBits |= 1;
}

void confirmRowIfFull() {
    if (E().entered >= E().participants) toMode(ENTRY_MODE_CONFIRM);
}

uint32_t stepGrid() {
    const uint32_t b = mdslButton[0];
    if (b & kSwitchButtons) {
        SD_call(kSoundSwitch);
        toBoardFirstOpen();
        return 0;
    }
    if (b == MDSL_B12 && !placing() && E().entered) {
        clearAndToGrid(kSoundConfirm);
        return 0;
    }
    if (b == MDSL_B11 && !placing() && !mmEntryIsFull()) {
        mmEntryRandomFill();
        SD_call(kSoundConfirm);
        afterRandomFill();
        return 0;
    }
    if (b == MDSL_CONFIRM && placing() && E().held == ENTRY_HELD_TEAM && gridOnSelectable()) {
        SD_call(kSoundRefused);
        return 0;
    }
    if (b == MDSL_BACK && placing() && gridOnSelectable()) {
        dropHeld();
        return 0;
    }
    const int report = gridReport();
    const uint32_t code = mnTsGetCursorCode(gGrid);
    switch (report) {
    case kReportDecide:
        if (!placing()) {
            E().held = ENTRY_HELD_TEAM;
            E().cursor[0].heldCode = code;
            E().current = 1;
            toBoardFirstOpen();
        } else if (E().held == ENTRY_HELD_CELL) {
            putTeam(int(E().pickColumn), int(E().pickRow), code);
            browsing();
            confirmRowIfFull();
        } else {
            gridMark(code, 0);
            SD_call(kSoundRefused);
        }
        // With the free format no team is ever greyed out.
        if (E().freeFormat) {
            std::memset(E().gridMark, 0, sizeof E().gridMark);
            mnTsSetAllCellAttr(gGrid, 0);
        }
        if (gGrid) {
            mnTsMoveCursorToCode(gGrid, E().current, code);
            gridFollowRecord();
        }
        mmRedrawBits |= 1;
        return 0;
    case kReportUndecide:
        if (placing()) {
            dropHeld();
        } else {
            for (int c = 0; c < ENTRY_COLUMNS; c++)
                for (int r = 0; r < ENTRY_ROWS; r++)
                    if (cell(c, r).team == code) freeCell(c, r);
            mmRedrawBits |= 1;
        }
        return 0;
    case kReportBack:
        if (E().entered == 0 && !placing()) {
            SD_call(kSoundBack);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

// --- the board ---

// The lowest existing row of a column (or group), -1 none.
int lowestRow(int c) {
    for (int r = mmEntryRows() - 1; r >= 0; r--)
        if (mmEntryCellExists(c, r)) return r;
    return -1;
}
int firstRow(int c) {
    for (int r = 0; r < mmEntryRows(); r++)
        if (mmEntryCellExists(c, r)) return r;
    return -1;
}
// Leaves the board upwards (true) or downwards while browsing.
void leaveBoard(bool up) {
    E().lastBoard[0] = cur().column;
    E().lastBoard[1] = cur().row;
    if (up) {
        cur().row = uint32_t(lowestRow(int(cur().column)));
        toMode(ENTRY_MODE_PLAYERS);
    } else {
        cur().row = 0;
        toMode(mmEntryIsFull() ? ENTRY_MODE_CONFIRM : ENTRY_MODE_PLAYERS);
    }
    mmRedrawBits |= 1;
}
// One step up or down over the column's existing cells; past an end the
// cursor leaves the board while browsing and wraps while placing.
void moveVertical(int delta) {
    const int c = int(cur().column), rows = mmEntryRows();
    int r = int(cur().row);
    for (int i = 0; i < rows; i++) {
        r += delta;
        if (r < 0 || r >= rows) {
            if (!placing()) {
                leaveBoard(delta < 0);
                SD_call(kSoundMove);
                return;
            }
            r = r < 0 ? rows - 1 : 0;
        }
        if (mmEntryCellExists(c, r)) break;
    }
    if (uint32_t(r) != cur().row) {
        cur().row = uint32_t(r);
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
    }
}
void moveHorizontal(int delta) {
    const int cols = mmEntryColumns();
    int c = int(cur().column);
    if (E().format == ENTRY_KNOCKOUT && cols == 1) {
        // One column: sideways walks its rows, with wrap-around.
        const int n = E().participants;
        cur().row = uint32_t((int(cur().row) + delta + n) % n);
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
        return;
    }
    for (int i = 0; i < cols; i++) {
        c = (c + delta + cols) % cols;
        if (E().format == ENTRY_KNOCKOUT) break;
        if (mmEntryCellExists(c, int(cur().row))) break;
    }
    int r = int(cur().row);
    if (!mmEntryCellExists(c, r)) {
        // The nearest existing cell of the other column.
        const int low = lowestRow(c);
        if (low < 0) return;
        r = r > low ? low : firstRow(c);
    }
    if (uint32_t(c) != cur().column || uint32_t(r) != cur().row) {
        cur().column = uint32_t(c);
        cur().row = uint32_t(r);
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
    }
}

uint32_t stepBoard() {
    const uint32_t dir = mdslDirRepeat[0];
    const bool oneColumn = E().format == ENTRY_KNOCKOUT && mmEntryColumns() == 1;
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        if (oneColumn) {
            if (!placing()) leaveBoard(dir == MDSL_UP);
        } else {
            moveVertical(dir == MDSL_UP ? -1 : 1);
        }
        return 0;
    }
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        moveHorizontal(dir == MDSL_LEFT ? -1 : 1);
        return 0;
    }
    const uint32_t b = mdslButton[0];
    const int c = int(cur().column), r = int(cur().row);
    if (b == MDSL_CONFIRM) {
        if (E().held == ENTRY_HELD_TEAM) {
            putTeam(c, r, E().cursor[0].heldCode);
            SD_call(kSoundConfirm);
            browsing();
            confirmRowIfFull();
        } else if (E().held == ENTRY_HELD_CELL) {
            // A second confirm swaps the picked cell and this one.
            EntryCell& a = cell(int(E().pickColumn), int(E().pickRow));
            EntryCell& z = cell(c, r);
            const EntryCell t = a;
            a = z;
            z = t;
            SD_call(kSoundConfirm);
            browsing();
        } else {
            E().held = ENTRY_HELD_CELL;
            E().pickColumn = uint32_t(c);
            E().pickRow = uint32_t(r);
            E().current = 1;
            E().cursor[1] = E().cursor[0];
            SD_call(kSoundConfirm);
            if (cell(c, r).team == ENTRY_OPEN) toGrid();
        }
        mmRedrawBits |= 1;
        return 0;
    }
    if (b == MDSL_BACK) {
        if (placing()) {
            dropHeld();
            return 0;
        }
        if (E().entered == 0) {
            SD_call(kSoundBack);
            return 1;
        }
        if (cell(c, r).team != ENTRY_OPEN) {
            freeCell(c, r);
            SD_call(kSoundBack);
            mmRedrawBits |= 1;
        }
        return 0;
    }
    if (b == MDSL_B11 && !mmEntryIsFull()) {
        if (E().held == ENTRY_HELD_TEAM) {
            int rc = 0, rr = 0;
            if (!randomFreeCell(&rc, &rr) && !firstOpen(&rc, &rr)) return 0;
            putTeam(rc, rr, E().cursor[0].heldCode);
            browsing();
            if (mmEntryIsFull()) {
                E().cursor[0].column = E().cursor[0].row = 0;
                toMode(ENTRY_MODE_CONFIRM);
            }
            SD_call(kSoundConfirm);
        } else if (!placing()) {
            mmEntryRandomFill();
            SD_call(kSoundConfirm);
            afterRandomFill();
        }
        mmRedrawBits |= 1;
        return 0;
    }
    if (b == MDSL_B12 && !placing() && E().entered) {
        clearAndToGrid(kSoundConfirm);
        return 0;
    }
    if (b & kSwitchButtons) {
        SD_call(kSoundSwitch);
        toGrid();
    }
    return 0;
}

// --- the confirm and player rows ---

void backToBoardFromBelow() {
    const int c = int(cur().column) < mmEntryColumns() ? int(cur().column) : 0;
    const int r = lowestRow(c);
    cur().column = uint32_t(c);
    cur().row = uint32_t(r < 0 ? 0 : r);
    toMode(ENTRY_MODE_BOARD);
    SD_call(kSoundMove);
    mmRedrawBits |= 1;
}

uint32_t stepConfirm() {
    const uint32_t dir = mdslDirRepeat[0], b = mdslButton[0];
    if (dir == MDSL_UP) {
        backToBoardFromBelow();
        return 0;
    }
    if (dir == MDSL_DOWN) {
        toMode(ENTRY_MODE_PLAYERS);
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
        return 0;
    }
    if (b == MDSL_CONFIRM) {
        if (!mmEntryIsFull()) {
            SD_call(kSoundRefused);
            return 0;
        }
        SD_call(kSoundConfirm);
        return 2;
    }
    if (b == MDSL_BACK && E().entered == 0) {
        SD_call(kSoundBack);
        return 1;
    }
    if (b == MDSL_B11 && !mmEntryIsFull()) {
        mmEntryRandomFill();
        SD_call(kSoundConfirm);
        afterRandomFill();
        return 0;
    }
    if (b == MDSL_B12 && !placing()) clearAndToGrid(kSoundConfirm);
    return 0;
}

// --- the players' set-up: a stored profile, a name, or nothing ---

// Sub-steps of one player's set-up.
enum : uint8_t { kSetupAsk = 0, kSetupProfile = 1, kSetupEditorLoad = 2, kSetupEditor = 3 };
constexpr uint32_t kQuestionText = ENTRY_TEXT_QUESTION, kPlayerWord = ENTRY_TEXT_PLAYER_WORD;
constexpr auto& kChoiceTexts = mmEntryChoiceTexts;
static_assert(sizeof kChoiceTexts / sizeof kChoiceTexts[0] == kProfileChoices);
constexpr uint32_t kProfileLoadOp = 70;
constexpr int kNameMaxChars = 15, kNameMaxBytes = 49;
constexpr int kNameFieldPlace = 4;  ///< the editor's name field, over the keyboard
constexpr float kQuestionDepth = 1000.0f;
constexpr int kGuideKept = 26;
uint8_t gSetupStep;
MnDialog* gQuestion;
char gQuestionLine[96];

void questionFree() {
    if (gQuestion) mnDlgFree(gQuestion);
    gQuestion = nullptr;
}
// The question to player n: its line is the pack's text with the player's
// label ("Player " and the number) put in by the bounded formatter.
void questionOpen() {
    questionFree();
    char label[32];
    std::snprintf(label, sizeof label, "%s%d", sprTextGet(TextId(kPlayerWord)) ? sprTextGet(TextId(kPlayerWord)) : "",
                  E().setupPlayer);
    const char* strs[1] = {label};
    const char* f = sprTextGet(TextId(kQuestionText));
    sprTextFormat(gQuestionLine, sizeof gQuestionLine, f ? f : "%s", nullptr, 0, strs, 1);
    E().setupChoice = 0;
    gSetupStep = kSetupAsk;
    gQuestion = mnDlgCreateDefault();
    if (!gQuestion) return;
    MnDlgContent c{};
    c.lines[0] = {MN_DLG_STRING, gQuestionLine, 0};
    for (int i = 0; i < kProfileChoices; i++) c.options[i] = {MN_DLG_TEXT_ID, nullptr, kChoiceTexts[i]};
    mnDlgSetDepth(gQuestion, kQuestionDepth);
    mnDlgFrameShow(gQuestion, 1);
    mnDlgLoadPage(gQuestion, &c);
    mnDlgOpen(gQuestion);
    mnDlgSetOption(gQuestion, 0);
}
// On to the next player, or the set-up ends after the last.
void nextSetupPlayer() {
    if (++E().setupPlayer <= E().players) {
        questionOpen();
        return;
    }
    questionFree();
    E().setupPlayer = 0;
    gSetupStep = kSetupAsk;
    mmRedrawBits |= 1;
    mmSetButtonGuide(E().entered ? kGuideConfirmEntries : kGuideConfirmEmpty);
}
// The editor's UTF-8 text as player n's UTF-16 name (16 units, the last a terminator).
void storeName(const char* utf8) {
    uint16_t name[ENTRY_NAME_CHARS] = {};
    mnUtf8ToUtf16(utf8, name, ENTRY_NAME_CHARS);
    name[ENTRY_NAME_CHARS - 1] = 0;
    uint8_t* at = E().profiles[E().setupPlayer - 1] + ENTRY_PROFILE_NAME_AT;
    for (int i = 0; i < ENTRY_NAME_CHARS; i++) {
        at[2 * i] = uint8_t(name[i]);
        at[2 * i + 1] = uint8_t(name[i] >> 8);
    }
}

uint32_t stepPlayerSetup() {
    if (gQuestion) mnDlgUpdate(gQuestion);
    switch (gSetupStep) {
    case kSetupProfile:
        if (!mmKeptGuideSaveStep(kProfileLoadOp)) return 0;
        // A restored profile that is not marked valid asks the player again.
        if (mmPadSideSavedIsValid(0)) {
            std::memcpy(E().profiles[E().setupPlayer - 1], E().loaded, ENTRY_PROFILE_BYTES);
            nextSetupPlayer();
        } else {
            questionOpen();
        }
        mmRedrawBits |= 1;
        return 0;
    case kSetupEditorLoad:
        if (!txtEditLoad()) return 0;
        txtEditInit();
        txtEditPlaceField(kNameFieldPlace);
        txtEditSetText(kEditorDefault);
        txtEditOpen(0, 0, 0, kNameMaxBytes, kNameMaxChars, 0, kEditorDefault);
        gSetupStep = kSetupEditor;
        return 0;
    case kSetupEditor: {
        const uint32_t r = txtEditUpdate();
        if (r == TXT_EDIT_EDITING) return 0;
        if (r == TXT_EDIT_DONE) {
            char text[kNameMaxBytes + 1] = {};
            txtEditGetText(text, sizeof text);
            storeName(text);
        }
        txtEditClose();
        txtEditReset();
        txtEditUnload();
        mmRedrawBits |= 1;
        nextSetupPlayer();
        return 0;
    }
    default: break;
    }
    const uint32_t dir = mdslDirRepeat[0], b = mdslButton[0];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        E().setupChoice = (E().setupChoice + (dir == MDSL_UP ? kProfileChoices - 1 : 1)) % kProfileChoices;
        if (gQuestion) mnDlgSetOption(gQuestion, E().setupChoice);
        SD_call(kSoundMove);
        return 0;
    }
    if (b == MDSL_BACK || (b == MDSL_CONFIRM && E().setupChoice == 2)) {
        nextSetupPlayer();
        return 0;
    }
    if (b != MDSL_CONFIRM) return 0;
    questionFree();
    if (E().setupChoice == 0) {
        gSetupStep = kSetupProfile;
        mmKeptGuideSaveStep(kProfileLoadOp);
    } else {
        gSetupStep = kSetupEditorLoad;
    }
    return 0;
}

uint32_t stepPlayers() {
    if (E().setupPlayer) return stepPlayerSetup();
    const uint32_t dir = mdslDirRepeat[0], b = mdslButton[0];
    if (dir == MDSL_UP) {
        if (mmEntryIsFull()) {
            toMode(ENTRY_MODE_CONFIRM);
            SD_call(kSoundMove);
            mmRedrawBits |= 1;
        } else {
            backToBoardFromBelow();
        }
        return 0;
    }
    if (dir == MDSL_DOWN) {
        const int c = int(cur().column) < mmEntryColumns() ? int(cur().column) : 0;
        const int r = firstRow(c);
        cur().column = uint32_t(c);
        cur().row = uint32_t(r < 0 ? 0 : r);
        toMode(ENTRY_MODE_BOARD);
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
        return 0;
    }
    if (b == MDSL_B12 && !placing()) {
        clearAndToGrid(kSoundConfirm);
        return 0;
    }
    if (b == MDSL_BACK && E().entered == 0) {
        SD_call(kSoundMove);
        return 1;
    }
    if (b == MDSL_CONFIRM && E().players > 0) {
        SD_call(kSoundConfirm);
        E().setupPlayer = 1;
        mmSetButtonGuide(kGuideKept);
        questionOpen();
    }
    return 0;
}

void profilesReset() {
    std::memset(E().profiles, 0, sizeof E().profiles);
    for (uint8_t* p : E().profiles) {
        p[0] = kProfileLevel;
        p[3] = kProfileByte3;
        mmPadConfigDefaults(p + ENTRY_PROFILE_CONFIG_AT);
    }
    // Player 1 starts from the system data's first pad.
    if (const uint8_t* side = dbGetPadSideSettings(0)) std::memcpy(E().profiles[0], side, 4);
    if (const uint8_t* config = dbGetPadConfig(0)) std::memcpy(E().profiles[0] + ENTRY_PROFILE_CONFIG_AT, config, 54);
}

// The UTF-16 name of a profile in the competition's byte form (UTF-8, cut
// to whole characters that fit).
void nameToBytes(const uint8_t* profile, uint8_t out[CMP_USER_NAME_BYTES]) {
    uint16_t name[ENTRY_NAME_CHARS + 1] = {};
    for (int i = 0; i < ENTRY_NAME_CHARS; i++)
        name[i] = uint16_t(profile[ENTRY_PROFILE_NAME_AT + 2 * i] | profile[ENTRY_PROFILE_NAME_AT + 2 * i + 1] << 8);
    std::memset(out, 0, CMP_USER_NAME_BYTES);
    mnUtf16ToUtf8(name, reinterpret_cast<char*>(out), CMP_USER_NAME_BYTES);
    out[CMP_USER_NAME_BYTES - 1] = 0;
}

void applyParticipants() {
    cmpSetParticipantCount(E().participants);
    int i = 0, c, r;
    for (int k = 0; orderedPlace(k, &c, &r); k++) {
        const EntryCell& x = cell(c, r);
        if (x.team == ENTRY_OPEN || x.team == ENTRY_NO_SLOT) continue;
        cmpSetSeasonTeam(x.team, i);
        cmpSetSeasonTeamUser(i, x.player);
        if (x.player >= 1 && x.player <= uint32_t(ENTRY_PLAYERS)) {
            const uint8_t* p = E().profiles[x.player - 1];
            uint8_t name[CMP_USER_NAME_BYTES];
            nameToBytes(p, name);
            cmpSetUserName(i, name);
            cmpSetUserConfig(i, p + ENTRY_PROFILE_CONFIG_AT);
            cmpSetUserControl(i, p);
        }
        i++;
    }
}

// The cup's board taken from the running competition: its season teams in
// the transfer's order, their players and the players' records; a player
// the competition does not seat takes the first computer cell.
void prefillFromCompetition() {
    if (E().format == ENTRY_GROUPS) cmpSetParticipantCount(E().participants);
    int c, r;
    for (int i = 0; orderedPlace(i, &c, &r); i++) {
        const uint32_t team = cmpGetSeasonTeamId(i);
        if (team >= ENTRY_GRID_TEAMS) continue;
        EntryCell& x = cell(c, r);
        x.team = uint16_t(team);
        availableRemove(team);
        if (!E().freeFormat) E().gridMark[team] = 1;
        const uint32_t player = cmpGetSeasonTeamUser(i);
        x.player = player >= 1 && player <= uint32_t(E().players) ? player : 0;
        if (!x.player) continue;
        uint8_t* p = E().profiles[x.player - 1];
        if (const uint8_t* name = cmpGetUserName(i)) {
            char utf8[CMP_USER_NAME_BYTES + 1] = {};
            std::memcpy(utf8, name, CMP_USER_NAME_BYTES);
            uint16_t units[ENTRY_NAME_CHARS] = {};
            mnUtf8ToUtf16(utf8, units, ENTRY_NAME_CHARS);
            units[ENTRY_NAME_CHARS - 1] = 0;
            for (int k = 0; k < ENTRY_NAME_CHARS; k++) {
                p[ENTRY_PROFILE_NAME_AT + 2 * k] = uint8_t(units[k]);
                p[ENTRY_PROFILE_NAME_AT + 2 * k + 1] = uint8_t(units[k] >> 8);
            }
        }
        if (const uint8_t* config = cmpGetUserConfigOf(i)) std::memcpy(p + ENTRY_PROFILE_CONFIG_AT, config, CMP_USER_CONFIG_BYTES);
        if (const uint8_t* control = cmpGetUserControl(i)) std::memcpy(p, control, CMP_USER_CONTROL_BYTES);
    }
    // Players left without a cell, each on the first computer cell in board order.
    for (recomputeNextPlayer(); E().nextPlayer != ENTRY_ALL_PLACED; recomputeNextPlayer()) {
        bool seated = false;
        for (int k = 0; !seated && orderedPlace(k, &c, &r); k++)
            if (cell(c, r).player == 0) {
                cell(c, r).player = E().nextPlayer + 1;
                seated = true;
            }
        if (!seated) break;
    }
    int filled = 0;
    for (int k = 0; orderedPlace(k, &c, &r); k++) filled += cell(c, r).team != ENTRY_OPEN;
    E().entered = uint8_t(filled);
    cur().mode = ENTRY_MODE_CONFIRM;
}

const char* teamName(uint32_t team) {
    const char* n = team < ENTRY_GRID_TEAMS ? dbGetTeamName(team, 0, 0) : nullptr;
    return n ? n : "";
}
void cellText(int c, int r, char* out, size_t size) {
    const EntryCell& x = cell(c, r);
    if (x.team == ENTRY_NO_SLOT) {
        out[0] = 0;
    } else if (x.team == ENTRY_OPEN) {
        std::snprintf(out, size, "- - -");
    } else {
        std::snprintf(out, size, "%s", teamName(x.team));
    }
}

}  // namespace

TeamSelectWork* mmEntryGrid() { return gGrid; }
MnDialog* mmEntryQuestionWindow() { return gQuestion; }

// Without a grid (before the build) the grid's teams are every team id.
uint32_t mmEntryGridCode(int index) {
    if (index < 0) return ENTRY_NO_SLOT;
    if (!gGrid) return index < ENTRY_GRID_TEAMS ? uint32_t(index) : ENTRY_NO_SLOT;
    int n = 0;
    for (const TsRegion& r : gGrid->regions) {
        if (r.emblemTexture == -1) continue;
        for (uint32_t code : r.codes)
            if (code < ENTRY_GRID_TEAMS && n++ == index) return code;
    }
    return ENTRY_NO_SLOT;
}

int mmEntryColumns() {
    if (E().format == ENTRY_GROUPS) return kColumnsGroups;
    if (E().format == ENTRY_LEAGUE) return kColumnsLeague;
    return E().participants <= ENTRY_ONE_COLUMN_MAX ? 1 : kColumnsKnockout;
}
int mmEntryRows() {
    if (E().format == ENTRY_GROUPS) return kRowsGroups;
    if (E().format == ENTRY_LEAGUE) return kRowsLeague;
    return kRowsKnockout;
}
int mmEntryCellExists(int c, int r) {
    if (c < 0 || c >= ENTRY_COLUMNS || r < 0 || r >= ENTRY_ROWS) return 0;
    return cell(c, r).team != ENTRY_NO_SLOT;
}
int mmEntryIsFull() { return E().entered >= E().participants; }
int mmEntryOpenCells() {
    int n = 0, c, r;
    for (int k = 0; orderedPlace(k, &c, &r); k++) n += cell(c, r).team == ENTRY_OPEN;
    return n;
}

void mmEntryReset() {
    EntryState& s = E();
    s = EntryState{};
    if (mtGameModeWord == 2) {
        s.format = mmCupRulesGetValue(CUP_3_GROUPS) ? ENTRY_GROUPS : ENTRY_KNOCKOUT;
        s.participants = mmCupRulesGetValue(CUP_6_TEAMS);
        s.players = mmCupRulesGetValue(CUP_7_USERS);
        s.freeFormat = mmCupRulesGetValue(CUP_1_KIND) == CUP_FREE_KIND;
    } else {
        s.format = ENTRY_LEAGUE;
        s.participants = mmLeagueRulesGetValue(LG_5_TEAMS);
        s.players = mmLeagueRulesGetValue(LG_6_USERS);
        s.freeFormat = mmLeagueRulesGetValue(LG_1_KIND) == LG_FREE_KIND;
    }
    // Counts past the board's places (a damaged template) are cut to it.
    const int places = s.format == ENTRY_GROUPS ? kColumnsGroups * kRowsGroups
                       : s.format == ENTRY_LEAGUE ? kColumnsLeague * kRowsLeague
                                                  : kColumnsKnockout * kRowsKnockout;
    if (s.participants > places) s.participants = places;
    if (s.participants < 0) s.participants = 0;
    if (s.players > s.participants) s.players = s.participants;
    if (s.players > ENTRY_PLAYERS) s.players = ENTRY_PLAYERS;
    if (s.players < 0) s.players = 0;
    for (auto& column : s.cells)
        for (EntryCell& x : column) x = EntryCell{ENTRY_NO_SLOT, 0, 0};
    const int n = s.participants;
    if (s.format == ENTRY_KNOCKOUT) {
        const int first = n <= ENTRY_ONE_COLUMN_MAX ? n : n / 2;
        for (int r = 0; r < first; r++) cell(0, r).team = ENTRY_OPEN;
        for (int r = 0; r < n - first; r++) cell(1, r).team = ENTRY_OPEN;
    } else if (s.format == ENTRY_GROUPS) {
        for (int k = 0; k < n; k++) cell(k % kColumnsGroups, k / kColumnsGroups).team = ENTRY_OPEN;
    } else {
        for (int k = 0; k < n; k++) cell(k / kRowsLeague, k % kRowsLeague).team = ENTRY_OPEN;
    }
    s.held = ENTRY_HELD_NONE;
    rebuildAvailable();
    recomputeNextPlayer();
    profilesReset();
    if (mtGameModeWord == 2 && matchSubKind == kCupFromCompetition) prefillFromCompetition();
}

void mmEntryClearBoard() {
    for (auto& column : E().cells)
        for (EntryCell& x : column)
            if (x.team != ENTRY_NO_SLOT) x = EntryCell{ENTRY_OPEN, 0, 0};
    E().entered = 0;
    std::memset(E().gridMark, 0, sizeof E().gridMark);
    mnTsSetAllCellAttr(gGrid, 0);
    rebuildAvailable();
    recomputeNextPlayer();
    for (EntryCursor& k : E().cursor) k.column = k.row = 0;
    browsing();
    mmRedrawBits |= 1;
}

// The players first, each on a random free cell; then the open cells in
// board order take random teams from the list.
void mmEntryRandomFill() {
    int c = 0, r = 0;
    while (E().nextPlayer != ENTRY_ALL_PLACED) {
        if (!randomFreeCell(&c, &r)) break;
        cell(c, r).player = E().nextPlayer + 1;
        recomputeNextPlayer();
    }
    while (firstOpen(&c, &r) && E().availableCount > 0) {
        const uint32_t team = E().available[sysRandom(uint16_t(E().availableCount))];
        putTeam(c, r, team);
    }
}

namespace {
// The help: four pages of text, which the help window pages through and
// closes itself; the board waits while it is open.
constexpr auto& kHelpPages = mmEntryHelpPages;
constexpr int kHelpPageCount = int(sizeof kHelpPages / sizeof kHelpPages[0]);
static_assert(kHelpPageCount == 4, "the help's four pages");
constexpr uint32_t kHelpTextPage = 2;  ///< a help page given by its text id
MnMsgEntry gHelpEntries[kHelpPageCount];
const MnMsgEntry* gHelpList[kHelpPageCount];
MnMsgLines gHelpLines;
void openHelp() {
    for (int i = 0; i < kHelpPageCount; i++) {
        gHelpEntries[i] = MnMsgEntry{kHelpTextPage, nullptr, kHelpPages[i]};
        gHelpList[i] = &gHelpEntries[i];
    }
    gHelpLines = MnMsgLines{gHelpList, kHelpPageCount};
    mnHelpOpenDefault(&gHelpLines);
}
}  // namespace

uint32_t mmEntryStep() {
    if (mnHelpIsOpen()) return 0;
    if (mdslButton[0] == MDSL_B13 && !E().setupPlayer) {
        openHelp();
        return 0;
    }
    switch (cur().mode) {
    case ENTRY_MODE_GRID: return stepGrid();
    case ENTRY_MODE_BOARD: return stepBoard();
    case ENTRY_MODE_CONFIRM: return stepConfirm();
    default: return stepPlayers();
    }
}

void mmEntryApplyLeague() { applyParticipants(); }
void mmEntryApplyCup() { applyParticipants(); }
uint8_t* mmEntryProfileBuffer() { return E().loaded; }

void mmEntryInfoLine(char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    const int c = int(cur().column), r = int(cur().row);
    if (cur().mode != ENTRY_MODE_BOARD || !mmEntryCellExists(c, r)) return;
    const EntryCell& x = cell(c, r);
    if (x.team == ENTRY_OPEN) return;
    // The pack texts are formats: through the bounded formatter.
    char label[48];
    const char* strs[3];
    if (x.player) {
        const int32_t n = int32_t(x.player);
        const char* f = sprTextGet(kPlayerLabel);
        sprTextFormat(label, sizeof label, f ? f : "", &n, 1, nullptr, 0);
        uint8_t name[CMP_USER_NAME_BYTES];
        nameToBytes(E().profiles[x.player - 1], name);
        char named[CMP_USER_NAME_BYTES + 4];
        std::snprintf(named, sizeof named, "(%s)", reinterpret_cast<const char*>(name));
        strs[0] = label;
        strs[1] = teamName(x.team);
        strs[2] = named;
        sprTextFormat(out, size_t(size), name[0] ? "%s : %s %s" : "%s : %s", nullptr, 0, strs, 3);
    } else {
        const char* f = sprTextGet(kComputerLabel);
        strs[0] = f ? f : "";
        strs[1] = teamName(x.team);
        sprTextFormat(out, size_t(size), "%s : %s", nullptr, 0, strs, 2);
    }
}

uint16_t mmEntryPanelTeam() {
    const uint32_t mode = cur().mode;
    if (mode == ENTRY_MODE_GRID) {
        const uint32_t code = gridCode();
        return code == ENTRY_NO_SLOT ? ENTRY_NO_TEAM_PANEL : uint16_t(code);
    }
    if (mode == ENTRY_MODE_BOARD && !(E().format == ENTRY_KNOCKOUT && E().participants > 16)) {
        const int c = int(cur().column), r = int(cur().row);
        if (mmEntryCellExists(c, r) && cell(c, r).team != ENTRY_OPEN) return cell(c, r).team;
    }
    return ENTRY_NO_TEAM_PANEL;
}

int mmEntryGuidePreset() {
    if (placing()) return mmEntryIsFull() || E().held == ENTRY_HELD_CELL ? kGuideConfirmEmpty
                          : cur().mode == ENTRY_MODE_BOARD           ? kGuideEmpty
                                                                     : kGuideConfirmEmpty;
    if (cur().mode == ENTRY_MODE_CONFIRM) return E().entered ? kGuideConfirmEntries : kGuideConfirmEmpty;
    if (mmEntryIsFull()) return kGuideFull;
    return E().entered ? kGuideEntries : kGuideEmpty;
}

// --- drawing: the grid on the left, the board's cells on the right ---

namespace {
constexpr int kCellFont = 25;
constexpr float kDepth = 1200.0f, kGridDepth = 1300.0f;
constexpr float kGridAt[3] = {-248.0f, -132.0f, kGridDepth};
constexpr float kCellScale[2] = {0.62f, 0.62f};
constexpr uint8_t kCellNormal[4] = {230, 230, 240, 255}, kCellCursor[4] = {255, 210, 60, 255},
                  kCellOpen[4] = {130, 140, 160, 255}, kCellPlayer[4] = {120, 200, 255, 255};
constexpr int kTextBytes = 64;

constexpr float kLetterX = -16.0f;
constexpr float kConfirmY = 118.0f, kPlayersY = 134.0f;
constexpr const char* kGroupLetters = "ABCDEFGH";
// The confirm and player rows' texts.
constexpr uint32_t kConfirmRowText = ENTRY_TEXT_CONFIRM_ROW, kPlayerRowText = ENTRY_TEXT_PLAYER_ROW,
                   kTitleText = ENTRY_TEXT_TITLE;

constexpr float kArtDepth = 1260.0f;  ///< the plates and the tree, behind the cells' texts
Text2D* gCell[ENTRY_COLUMNS][ENTRY_ROWS];
Layout2D* gPlate[ENTRY_COLUMNS][ENTRY_ROWS];
// Each existing cell has an emblem slot, in the transfer's order (a board
// holds at most 32 cells, the slots are 33); -1 no slot.
constexpr int kEmblemKind = EMB_SIZE_SMALL;
constexpr float kEmblemDepth = 1230.0f;  ///< over the plates, under the texts
int8_t gEmblemSlot[ENTRY_COLUMNS][ENTRY_ROWS];
uint16_t gEmblemTeam[ENTRY_COLUMNS][ENTRY_ROWS];  ///< the team the slot shows
// A player's marker: made while the cell has a player, its number over it.
Layout2D* gMarker[ENTRY_COLUMNS][ENTRY_ROWS];
Text2D* gMarkerText[ENTRY_COLUMNS][ENTRY_ROWS];
uint32_t gMarkerPlayer[ENTRY_COLUMNS][ENTRY_ROWS];
constexpr uint8_t kMarkerTextColour[4] = {255, 255, 255, 255};
constexpr float kMarkerTextDx = 3.0f;
Layout2D* gTree;
Text2D* gLetters[ENTRY_COLUMNS];
Text2D* gConfirmRow;
Text2D* gPlayerRow;
uint8_t gBuilt;
int gGuide = -1;

void cellPlace(int c, int r, float at[3]) {
    entryBoardCellAt(E().format, c, r, at);
    at[2] = kDepth;
}

Layout2D* artAt(uint32_t layout, int sequence, float x, float y) {
    LayoutDef* def = sprLayoutDefFind(layout);
    if (!def) return nullptr;
    Layout2D* l = sprLayoutCreate(def);
    sprLayoutSetSequence(l, sequence);
    sprLayoutSetStep(l, 0);
    sprLayoutSetPlayState(l, LAYOUT_STOPPED);
    const float at[4] = {x, y, kArtDepth, 1.0f};
    sprLayoutSetPosition(l, at);
    sprLayoutSetVisible(l, 1);
    return l;
}

Text2D* cellText2D(float x, float y, const char* s) {
    const float at[3] = {x, y, kDepth};
    Text2D* t = sprTextCreateAt(kCellFont, at, s);
    sprTextSetZ(t, kDepth);
    sprTextSetScale(t, kCellScale);
    return t;
}
const char* packText(uint32_t id) {
    const char* t = sprTextGet(TextId(id));
    return t ? t : "";
}

// A long name is squeezed to the room its plate leaves it: up to the plate's
// end, or to the marker when a player's marker stands there.
constexpr float kNameGap = 3.0f;
}  // namespace
void mmEntryFitName(Text2D* t, int marker) {
    const float end = marker ? ENTRY_MARKER_DX : ENTRY_PLATE_DX + ENTRY_PLATE_W;
    const float room = end - ENTRY_NAME_INDENT - kNameGap;
    sprTextSetScale(t, kCellScale);
    const float width = sprTextGetWidth(t);
    if (width <= room) return;
    const float squeezed[2] = {kCellScale[0] * room / width, kCellScale[1]};
    sprTextSetScale(t, squeezed);
}
namespace {

// The cell's emblem follows its team: an open cell's slot is hidden. The
// list's picture comes at its own size, so the size is set after it.
void emblemShow(int c, int r) {
    const int slot = gEmblemSlot[c][r];
    const uint16_t team = cell(c, r).team;
    if (slot < 0 || gEmblemTeam[c][r] == team) return;
    mmEmblemSlotSetTeam(slot, kEmblemKind, team, 1);
    mmEmblemSlotSetSize(slot, ENTRY_EMBLEM_W, ENTRY_EMBLEM_H);
    gEmblemTeam[c][r] = team;
}

void markerDrop(int c, int r) {
    sprLayoutDestroy(gMarker[c][r]);
    sprTextDestroy(gMarkerText[c][r]);
    gMarker[c][r] = nullptr;
    gMarkerText[c][r] = nullptr;
    gMarkerPlayer[c][r] = 0;
}

// The player's marker on the cell, in the player's colour; none for the computer.
void markerShow(int c, int r) {
    const uint32_t player = cell(c, r).player;
    if (gMarkerPlayer[c][r] == player) return;
    markerDrop(c, r);
    if (!player) return;
    float at[3];
    cellPlace(c, r, at);
    const float x = at[0] + ENTRY_MARKER_DX, y = at[1] + ENTRY_MARKER_DY;
    gMarker[c][r] = artAt(ENTRY_PLATE_LAYOUT, ENTRY_MARKER_SEQ0 + int((player - 1) % ENTRY_MARKER_COLOURS), x, y);
    char label[12];
    std::snprintf(label, sizeof label, "P%u", unsigned(player));
    gMarkerText[c][r] = cellText2D(x + kMarkerTextDx, at[1], label);
    sprTextSetColour(gMarkerText[c][r], kMarkerTextColour);
    gMarkerPlayer[c][r] = player;
}
}  // namespace

namespace {
bool onTable(int c, int r) { return c >= 0 && c < ENTRY_COLUMNS && r >= 0 && r < ENTRY_ROWS; }
}  // namespace
int mmEntryCellEmblemSlot(int c, int r) { return onTable(c, r) && gBuilt ? gEmblemSlot[c][r] : -1; }
Layout2D* mmEntryCellMarker(int c, int r) { return onTable(c, r) ? gMarker[c][r] : nullptr; }
Text2D* mmEntryCellMarkerText(int c, int r) { return onTable(c, r) ? gMarkerText[c][r] : nullptr; }
Text2D* mmEntryCellText(int c, int r) { return onTable(c, r) ? gCell[c][r] : nullptr; }
Layout2D* mmEntryCellPlate(int c, int r) { return onTable(c, r) ? gPlate[c][r] : nullptr; }

void mmEntryBuild() {
    mmEntryFree();
    mmPanelOpen(packText(kTitleText));
    gGrid = Mn_Ts_Init(0, 0, kGridAt);
    if (gGrid) {
        mmTeamGridFillCategories(gGrid, 0);
        mnTsSetSideValue(gGrid, 1, 0);
        // The grid's teams are the ones offered: the list follows the grid, and teams on the board stay taken.
        rebuildAvailable();
        for (int c = 0; c < ENTRY_COLUMNS; c++)
            for (int r = 0; r < ENTRY_ROWS; r++) {
                const uint16_t team = cell(c, r).team;
                if (team == ENTRY_OPEN || team == ENTRY_NO_SLOT) continue;
                availableRemove(team);
                gridMark(team, 1);
            }
    }
    mmEmblemSlotsInit();
    for (auto& column : gEmblemSlot)
        for (int8_t& slot : column) slot = -1;
    int c, r;
    for (int k = 0; orderedPlace(k, &c, &r) && k < MM_EMBLEM_SLOTS; k++) {
        float at[3];
        cellPlace(c, r, at);
        gCell[c][r] = cellText2D(at[0] + ENTRY_NAME_INDENT, at[1], "");
        gPlate[c][r] = artAt(ENTRY_PLATE_LAYOUT, ENTRY_PLATE_OPEN_SEQ, at[0] + ENTRY_PLATE_DX, at[1] + ENTRY_PLATE_DY);
        // Made for no team (hidden); the redraw gives it the cell's team.
        mmEmblemSlotCreate(k, kEmblemKind, ENTRY_OPEN, int16_t(at[0] + ENTRY_EMBLEM_DX), int16_t(at[1] + ENTRY_EMBLEM_DY),
                           kEmblemDepth);
        gEmblemSlot[c][r] = int8_t(k);
        gEmblemTeam[c][r] = ENTRY_OPEN;
    }
    // The big trees' brackets, drawn where the cells stand.
    if (E().format == ENTRY_KNOCKOUT && E().participants >= ENTRY_TREE_FROM && E().participants <= ENTRY_TREE_TO)
        gTree = artAt(ENTRY_TREE_LAYOUT0 + uint32_t(E().participants - ENTRY_TREE_FROM), 0, 0.0f, 0.0f);
    if (E().format == ENTRY_GROUPS)
        for (int g = 0; g < kColumnsGroups; g++) {
            if (!mmEntryCellExists(g, 0)) continue;
            float at[3];
            cellPlace(g, 0, at);
            const char letter[2] = {kGroupLetters[g], 0};
            gLetters[g] = cellText2D(at[0] + kLetterX, at[1], letter);
        }
    gConfirmRow = cellText2D(ENTRY_BOARD_PLACES[0].x, kConfirmY, packText(kConfirmRowText));
    gPlayerRow = cellText2D(ENTRY_BOARD_PLACES[0].x, kPlayersY, packText(kPlayerRowText));
    gridFollowRecord();
    gBuilt = 1;
    gGuide = -1;
    mmRedrawBits |= 1;
}

void mmEntryRedraw() {
    if (!gBuilt) return;
    char text[160];
    const EntryCursor& k = cur();
    const bool onBoard = k.mode == ENTRY_MODE_BOARD;
    for (int c = 0; c < ENTRY_COLUMNS; c++)
        for (int r = 0; r < ENTRY_ROWS; r++) {
            if (!mmEntryCellExists(c, r)) continue;
            emblemShow(c, r);
            markerShow(c, r);
            const EntryCell& x = cell(c, r);
            if (gPlate[c][r]) {
                sprLayoutSetSequence(gPlate[c][r], x.team == ENTRY_OPEN ? ENTRY_PLATE_OPEN_SEQ : ENTRY_PLATE_TAKEN_SEQ);
                sprLayoutSetStep(gPlate[c][r], 0);
            }
            Text2D* t = gCell[c][r];
            if (!t) continue;
            char one[kTextBytes];
            cellText(c, r, one, sizeof one);
            sprTextSetString(t, one);
            mmEntryFitName(t, x.player != 0);
            const bool here = onBoard && int(k.column) == c && int(k.row) == r;
            const bool picked = E().held == ENTRY_HELD_CELL && int(E().pickColumn) == c && int(E().pickRow) == r;
            sprTextSetColour(t, here || picked ? kCellCursor : x.team == ENTRY_OPEN ? kCellOpen : x.player ? kCellPlayer : kCellNormal);
        }
    sprTextSetColour(gConfirmRow, k.mode == ENTRY_MODE_CONFIRM ? kCellCursor : mmEntryIsFull() ? kCellNormal : kCellOpen);
    sprTextSetColour(gPlayerRow, k.mode == ENTRY_MODE_PLAYERS ? kCellCursor : kCellNormal);
    const uint16_t team = mmEntryPanelTeam();
    std::snprintf(text, sizeof text, "%d/%d  %s", int(E().entered), E().participants,
                  team == ENTRY_NO_TEAM_PANEL ? "" : teamName(team));
    mmPanelSetSubtitle(text);
    mmEntryInfoLine(text, sizeof text);
    mmPanelSetFooter(text);
    mnTsRefresh(gGrid);
}

void mmEntryFrame() {
    const int guide = mmEntryGuidePreset();
    if (guide != gGuide) {
        mmSetButtonGuide(guide);
        gGuide = guide;
    }
}

void mmEntryFree() {
    for (auto& column : gCell)
        for (Text2D*& t : column) {
            sprTextDestroy(t);
            t = nullptr;
        }
    for (auto& column : gPlate)
        for (Layout2D*& l : column) {
            sprLayoutDestroy(l);
            l = nullptr;
        }
    for (int c = 0; c < ENTRY_COLUMNS; c++)
        for (int r = 0; r < ENTRY_ROWS; r++) {
            markerDrop(c, r);
            gEmblemSlot[c][r] = -1;
        }
    if (gBuilt) mmEmblemSlotsFree();
    sprLayoutDestroy(gTree);
    gTree = nullptr;
    for (Text2D*& t : gLetters) {
        sprTextDestroy(t);
        t = nullptr;
    }
    sprTextDestroy(gConfirmRow);
    sprTextDestroy(gPlayerRow);
    gConfirmRow = gPlayerRow = nullptr;
    mnTsDestroy(gGrid);
    gGrid = nullptr;
    questionFree();
    gSetupStep = kSetupAsk;
    if (gBuilt) mmPanelClose();
    gBuilt = 0;
}
