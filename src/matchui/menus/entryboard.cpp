// The competition entry screen's state, input and board rules: the board laid
// out for the format and the team count, teams placed from the team list or
// at random, the players' cells, the confirm and player rows, the transfer
// into the competition. The team list stands in for the team grid: it reads
// pad 0 and reports decide, un-decide and back as the grid does.
#include "matchui/menus/entryboard.h"

#include <cstdio>
#include <cstring>

#include "database/database.h"
#include "database/padside.h"
#include "database/team.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "matchui/modes/setuproutines.h"
#include "runtime/fade.h"
#include "sound/sound.h"
#include "ui/textpack.h"

EntryState mmEntry;

namespace {

constexpr uint32_t kSoundConfirm = 0x84008400, kSoundBack = 0x84008401, kSoundMove = 0x8400f802,
                   kSoundSwitch = 0x8400f803, kSoundRefused = 0x8c008005;
constexpr uint32_t kSwitchButtons = MDSL_B9 | MDSL_B10;
constexpr int kRowsKnockout = 16, kRowsGroups = 4, kRowsLeague = 10;
constexpr int kColumnsKnockout = 2, kColumnsGroups = 8, kColumnsLeague = 2;
constexpr int kGroupsHalf = 4;
constexpr int kGridPage = 10;  // a sideways press moves the list by a page
constexpr uint8_t kProfileLevel = 5, kProfileByte3 = 10;
constexpr int kProfileChoices = 3;
constexpr uint32_t kPlayerLabel = 0x6c0004, kComputerLabel = 0x6c0002;
constexpr int kGuideFull = 10, kGuideEntries = 9, kGuideEmpty = 11, kGuideConfirmEntries = 12, kGuideConfirmEmpty = 13;
// Grid reports, as the team grid's.
enum : int { kReportNone = 0, kReportUndecide = 1, kReportDecide = 2, kReportBack = 3 };

EntryState& E() { return mmEntry; }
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
    for (int i = 0; i < ENTRY_GRID_TEAMS; i++) E().available[E().availableCount++] = uint16_t(mmEntryGridCode(i));
    E().available[E().availableCount] = ENTRY_NO_SLOT;
}
void gridMark(uint32_t team, uint8_t mark) {
    if (team < ENTRY_GRID_TEAMS) E().gridMark[team] = E().freeFormat ? 0 : mark;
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

void toMode(uint32_t mode) { cur().mode = mode; }
void toBoardFirstOpen() {
    int c = 0, r = 0;
    if (!firstOpen(&c, &r)) orderedPlace(0, &c, &r);
    cur().column = uint32_t(c);
    cur().row = uint32_t(r);
    toMode(ENTRY_MODE_BOARD);
}
void toGrid() {
    E().gridCursor = 0;
    cur().column = cur().row = 0;
    toMode(ENTRY_MODE_GRID);
    mmRedrawBits |= 1;
}
void browsing() {
    E().current = 0;
    E().held = ENTRY_HELD_NONE;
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

// --- the team list standing in for the grid ---

int gridReport() {
    const uint32_t dir = mdslDirRepeat[0];
    const int before = E().gridCursor;
    if (dir == MDSL_UP) E().gridCursor = E().gridCursor > 0 ? E().gridCursor - 1 : ENTRY_GRID_TEAMS - 1;
    if (dir == MDSL_DOWN) E().gridCursor = E().gridCursor < ENTRY_GRID_TEAMS - 1 ? E().gridCursor + 1 : 0;
    if (dir == MDSL_LEFT) E().gridCursor = E().gridCursor >= kGridPage ? E().gridCursor - kGridPage : 0;
    if (dir == MDSL_RIGHT)
        E().gridCursor = E().gridCursor + kGridPage < ENTRY_GRID_TEAMS ? E().gridCursor + kGridPage : ENTRY_GRID_TEAMS - 1;
    if (E().gridCursor != before) {
        SD_call(kSoundMove);
        mmRedrawBits |= 1;
    }
    const uint32_t code = mmEntryGridCode(E().gridCursor);
    if (mdslButton[0] == MDSL_CONFIRM) {
        if (E().gridMark[code]) return kReportNone;
        E().gridMark[code] = 1;
        SD_call(kSoundConfirm);
        return kReportDecide;
    }
    if (mdslButton[0] == MDSL_BACK) {
        if (E().gridMark[code] && !E().freeFormat) {
            E().gridMark[code] = 0;
            return kReportUndecide;
        }
        return kReportBack;
    }
    return kReportNone;
}
bool gridOnSelectable() { return !E().gridMark[mmEntryGridCode(E().gridCursor)]; }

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
    const uint32_t code = mmEntryGridCode(E().gridCursor);
    switch (gridReport()) {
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
        if (E().freeFormat) gridMark(code, 0);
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

// One player's set-up question: choose a stored profile, a name, or skip.
// Stored profiles and the name editor come with the save service's profile
// operation and the keyboard editor: until then every answer goes on to the
// next player.
uint32_t stepPlayerSetup() {
    const uint32_t dir = mdslDirRepeat[0], b = mdslButton[0];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        E().setupChoice = (E().setupChoice + (dir == MDSL_UP ? kProfileChoices - 1 : 1)) % kProfileChoices;
        SD_call(kSoundMove);
        return 0;
    }
    if (b != MDSL_CONFIRM && b != MDSL_BACK) return 0;
    E().setupChoice = 0;
    if (++E().setupPlayer > E().players) {
        E().setupPlayer = 0;
        mmRedrawBits |= 1;
        mmSetButtonGuide(E().entered ? kGuideConfirmEntries : kGuideConfirmEmpty);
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
        E().setupChoice = 0;
        mmSetButtonGuide(26);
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

// UTF-16 name to the competition's byte form (plain ASCII kept, others '?').
void nameToBytes(const uint8_t* profile, uint8_t out[CMP_USER_NAME_BYTES]) {
    std::memset(out, 0, CMP_USER_NAME_BYTES);
    for (int i = 0; i < ENTRY_NAME_CHARS && i < CMP_USER_NAME_BYTES - 1; i++) {
        const uint16_t ch = uint16_t(profile[ENTRY_PROFILE_NAME_AT + 2 * i] | profile[ENTRY_PROFILE_NAME_AT + 2 * i + 1] << 8);
        if (ch == 0) break;
        out[i] = uint8_t(ch < 0x80 ? ch : '?');
    }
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

const char* teamName(uint32_t team) {
    const char* n = team < ENTRY_GRID_TEAMS ? dbGetTeamName(team, 0, 0) : nullptr;
    return n ? n : "";
}
void cellText(int c, int r, char* out, size_t size) {
    const EntryCell& x = cell(c, r);
    if (x.team == ENTRY_NO_SLOT) {
        out[0] = 0;
    } else if (x.team == ENTRY_OPEN) {
        std::snprintf(out, size, x.player ? "- - - (P%u)" : "- - -", unsigned(x.player));
    } else {
        std::snprintf(out, size, x.player ? "%s (P%u)" : "%s", teamName(x.team), unsigned(x.player));
    }
}

}  // namespace

uint32_t mmEntryGridCode(int index) { return index >= 0 && index < ENTRY_GRID_TEAMS ? uint32_t(index) : ENTRY_NO_SLOT; }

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
}

void mmEntryClearBoard() {
    for (auto& column : E().cells)
        for (EntryCell& x : column)
            if (x.team != ENTRY_NO_SLOT) x = EntryCell{ENTRY_OPEN, 0, 0};
    E().entered = 0;
    std::memset(E().gridMark, 0, sizeof E().gridMark);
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

uint32_t mmEntryStep() {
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
    if (mode == ENTRY_MODE_GRID) return uint16_t(mmEntryGridCode(E().gridCursor));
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

// --- drawing: the board on the menus' text panel ---

namespace {
constexpr const char* kGroupNames = "ABCDEFGH";
uint8_t gBuilt;
int gGuide = -1;
}  // namespace

void mmEntryBuild() {
    mmPanelOpen("ENTRY");
    gBuilt = 1;
    gGuide = -1;
    mmRedrawBits |= 1;
}

void mmEntryRedraw() {
    if (!gBuilt) return;
    char text[160];
    const EntryCursor& k = cur();
    const bool onBoard = k.mode == ENTRY_MODE_BOARD;
    for (int row = 0; row < MM_PANEL_ROWS; row++) {
        mmPanelSetRow(row, "", 0);
        mmPanelSetRowValue(row, "", 0);
    }
    if (E().format == ENTRY_GROUPS) {
        // Two rows a group: its letter over its places, two beside two.
        for (int g = 0; g < kColumnsGroups; g++)
            for (int half = 0; half < 2; half++) {
                char one[2][48];
                for (int i = 0; i < 2; i++) cellText(g, half * 2 + i, one[i], sizeof one[i]);
                const int row = g * 2 + half;
                const bool here = onBoard && int(k.column) == g;
                std::snprintf(text, sizeof text, "%s%s", half ? "   " : "", one[0]);
                if (!half) std::snprintf(text, sizeof text, "%c: %s", kGroupNames[g], one[0]);
                mmPanelSetRow(row, text, here && int(k.row) == half * 2);
                mmPanelSetRowValue(row, one[1], here && int(k.row) == half * 2 + 1);
            }
    } else {
        for (int r = 0; r < mmEntryRows(); r++) {
            char one[64];
            cellText(0, r, one, sizeof one);
            mmPanelSetRow(r, one, onBoard && k.column == 0 && int(k.row) == r);
            cellText(1, r, one, sizeof one);
            mmPanelSetRowValue(r, one, onBoard && k.column == 1 && int(k.row) == r);
        }
    }
    static const char* const kModeNames[4] = {"Teams", "Board", "OK", "Players"};
    const uint16_t team = mmEntryPanelTeam();
    std::snprintf(text, sizeof text, "%d/%d  [%s]  %s", int(E().entered), E().participants, kModeNames[k.mode & 3],
                  team == ENTRY_NO_TEAM_PANEL ? "" : teamName(team));
    mmPanelSetSubtitle(text);
    mmEntryInfoLine(text, sizeof text);
    mmPanelSetFooter(text);
}

void mmEntryFrame() {
    const int guide = mmEntryGuidePreset();
    if (guide != gGuide) {
        mmSetButtonGuide(guide);
        gGuide = guide;
    }
}

void mmEntryFree() {
    if (gBuilt) mmPanelClose();
    gBuilt = 0;
}
