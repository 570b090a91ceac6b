// The points shop: the list of 21 rows with its seven-item window, the
// confirm panel, and the two piecewise sub-screens (128 special players on
// thirteen pages, seven extra teams).
#include "matchui/menus/pointshop.h"

#include <cstdio>

#include "database/player.h"
#include "database/team.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/support.h"
#include "matchui/unlocks.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"

// Runs the shop as a state machine that advances on each call: open, wait for the cover to lift,
// take pad input, then save and close. mmShopWork holds the cursor, page and sub-screen; the step
// functions change it and raise bits in mmRedrawBits, and redraw then draws the view that sub
// names. Points and purchases live in the system unlocks, read afresh for each question, and a
// purchase is written at once. The two switches are edited as working copies and stored only when
// the shop is left by confirming on row 0.
ShopWork mmShopWork;

// Indexed by shop row. Rows 3 and 4 hold the price of one piece, not of the collection: all seven
// extra teams cost 7 x 1000 = 7000 points.
const int32_t mmShopPrice[MM_SHOP_ROWS] = {0,    0,    0,    150,  1000, 100,  100,  500,  500,  500, 500,
                                           2000, 1500, 1500, 1500, 2000, 3000, 3000, 3000, 2000, 10000};

namespace {
constexpr uint32_t kTitle = 0x2d0000;
// Indexed by unlock flag, so row 3 takes entry 0; kRowHelp below is indexed by the row itself.
constexpr uint32_t kItemName[MM_SHOP_ROWS - MM_SHOP_FIRST_ITEM] = {
    0x2d0011, 0x2d0010, 0x2d000c, 0x7000a,  0x12c0031, 0x2d0014, 0x2d0008, 0x2d0009, 0x2d003d,
    0x2d003f, 0x2d0040, 0x2d003e, 0x2d000e, 0x2d000a,  0x2d0006, 0x2d0041, 0x2d0042, 0x2d0043};
constexpr uint32_t kRowHelp[MM_SHOP_ROWS] = {0xc8002c, 0xce0019, 0xce001d, 0xce0012, 0xce0011, 0xce001b, 0xce0028,
                                             0xce000d, 0xce0009, 0xce000b, 0xce000a, 0xce0021, 0xce0029, 0xce002a,
                                             0xce0022, 0xce000f, 0xce000c, 0xce0007, 0xce0025, 0xce0026, 0xce0027};
// The first three rows' labels: the closing row and the two switches.
constexpr uint32_t kFixedRowLabel[MM_SHOP_FIRST_ITEM] = {0x2d0001, 0x2d0012, 0x2d0013};
constexpr uint32_t kSwitchText[2] = {0x6c000f, 0x6c000e};
constexpr uint32_t kCoverPicture = 20240;
constexpr int kGuideList = 2;
constexpr int kSpecialSource = 1;  // database source of the special players' rosters
constexpr int kRosterSlots = 32;
// These are rows 3 and 4 less MM_SHOP_FIRST_ITEM. mmShopCanBuy tests the same flags, so setting
// one closes that row for good.
constexpr int kUnlockSpecials = 0, kUnlockTeams = 1;

// Panel rows: the three fixed rows, a gap, the seven items, a gap, the confirm panel.
constexpr int kPanelFirstItem = 4, kPanelConfirm = 12;

// Turns a missing string into "", because the result also goes to snprintf's %s, where null is
// undefined.
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}

// A failed read counts as 0 points, which makes every priced row unaffordable.
int32_t points() {
    SystemUnlocks u{};
    return mmUnlocksRead(&u) ? u.points : 0;
}
// Reads the block just before changing it, so a purchase bit written a moment earlier is kept. The
// balance stops at 0 instead of going negative.
void spend(int32_t price) {
    SystemUnlocks u{};
    if (!mmUnlocksRead(&u)) return;
    u.points = u.points >= price ? u.points - price : 0;
    mmUnlocksWrite(u);
}
int extraTeamBought(int i) {
    SystemUnlocks u{};
    return mmUnlocksRead(&u) && (u.extraTeams >> i & 1u);
}
void buyExtraTeam(int i) {
    SystemUnlocks u{};
    if (!mmUnlocksRead(&u)) return;
    u.extraTeams |= 1u << i;
    mmUnlocksWrite(u);
}
// One bit for each of the seven teams, higher bits ignored; the mask has to change together with
// MM_SHOP_EXTRA_TEAMS.
int allExtraTeams() {
    SystemUnlocks u{};
    return mmUnlocksRead(&u) && (u.extraTeams & 0x7fu) == 0x7fu;
}
// After a failed read the zeroed block gives two switches that are off. Values are reduced to 0 or
// 1 because listMove flips them with an exclusive or and drawList uses them as an index.
void readSwitches(uint32_t out[2]) {
    SystemUnlocks u{};
    mmUnlocksRead(&u);
    out[0] = u.pointsNotice ? 1 : 0;
    out[1] = u.secondSwitch ? 1 : 0;
}
// The block is read again here so that points spent and teams bought during this visit survive the
// write.
void writeSwitches(const uint32_t in[2]) {
    SystemUnlocks u{};
    if (!mmUnlocksRead(&u)) return;
    u.pointsNotice = in[0];
    u.secondSwitch = in[1];
    mmUnlocksWrite(u);
}

// The row test comes first so that the fixed rows never ask for a negative flag number.
bool bought(int row) { return row >= MM_SHOP_FIRST_ITEM && mmIsExtraUnlocked(row - MM_SHOP_FIRST_ITEM); }

// --- drawing on the menu panel ---

void drawConfirmPanel(int32_t price) {
    ShopWork& w = mmShopWork;
    char line[48];
    if (!w.panel) {
        // This is also how the panel disappears after a purchase or a cancel: w.panel is cleared
        // and the next redraw blanks its rows.
        for (int r = kPanelConfirm; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
        return;
    }
    const int32_t have = points();
    std::snprintf(line, sizeof line, "%d", have);
    mmPanelSetRow(kPanelConfirm, text(0x2d0004), 0);
    mmPanelSetRowValue(kPanelConfirm, line, 0);
    std::snprintf(line, sizeof line, "%d", price);
    mmPanelSetRow(kPanelConfirm + 1, text(0x2d0005), 0);
    mmPanelSetRowValue(kPanelConfirm + 1, line, 0);
    // The balance left after buying, such as 700 - 150 = 550. The panel opens only after
    // mmShopCanBuy has found enough points.
    std::snprintf(line, sizeof line, "%d", have - price);
    mmPanelSetRow(kPanelConfirm + 2, text(0x2d0007), 1);
    mmPanelSetRowValue(kPanelConfirm + 2, line, 1);
}

void drawPoints() {
    char line[32];
    std::snprintf(line, sizeof line, "%s %d", text(0x2d0004), points());
    mmPanelSetSubtitle(line);
}

void drawList() {
    ShopWork& w = mmShopWork;
    mmPanelSetTitle(text(kTitle));
    drawPoints();
    for (int r = 0; r < MM_SHOP_FIRST_ITEM; r++) {
        mmPanelSetRow(r, text(kFixedRowLabel[r]), r == w.row);
        // Row r shows switch r - 1; row 0 has no value to show.
        mmPanelSetRowValue(r, r ? text(kSwitchText[w.switches[r - 1] & 1]) : "", r == w.row);
    }
    mmPanelSetRow(MM_SHOP_FIRST_ITEM, "", 0);
    char price[16];
    for (int i = 0; i <= MM_SHOP_WINDOW_LAST; i++) {
        // The largest case is 3 + 11 + 6 = 20, the last row, so the name and price tables are not
        // overrun.
        const int row = MM_SHOP_FIRST_ITEM + w.offset + i;
        // Greyed wins over the highlight, so a bought row looks the same with or without the
        // cursor.
        const int look = bought(row) ? MM_PANEL_GREYED : row == w.row ? 1 : 0;
        std::snprintf(price, sizeof price, "%d", mmShopPrice[row]);
        mmPanelSetRow(kPanelFirstItem + i, text(kItemName[row - MM_SHOP_FIRST_ITEM]), look);
        mmPanelSetRowValue(kPanelFirstItem + i, price, look);
    }
    mmPanelSetRow(kPanelFirstItem + MM_SHOP_WINDOW_LAST + 1, "", 0);
    // Runs from 0 at the top to 1 at offset 11. The casts matter, since integer division would
    // stay at 0 until the very end.
    mmScrollBarSetPos(float(w.offset) / float(MM_SHOP_OFFSET_LAST));
    mmPanelSetFooter(text(kRowHelp[w.row]));
    drawConfirmPanel(mmShopPrice[w.row]);
}

void drawSpecials() {
    ShopWork& w = mmShopWork;
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", w.page + 1, MM_SHOP_PAGES);
    mmPanelSetSubtitle(line);
    for (int r = 0; r < MM_SHOP_COLUMN_CELLS; r++) {
        for (int column = 0; column < 2; column++) {
            // Cells are numbered down the columns: 0 to 4 on the left, drawn as row text, and 5 to
            // 9 on the right, drawn as row values.
            const int cell = column * MM_SHOP_COLUMN_CELLS + r;
            const int n = mmShopSpecialAt(w.page, cell);
            const char* name = "";
            int look = 0;
            if (n >= 0) {
                // Player 40 is on team 223 + 40 / 32 = 224, in slot 40 % 32 = 8.
                const uint32_t team = MM_SHOP_SPECIAL_TEAM + uint32_t(n / kRosterSlots);
                const char* s = dbGetPlayerName(dbGetRosterPlayerId(team, uint32_t(n % kRosterSlots), kSpecialSource), 0);
                name = s ? s : "";
                look = mmHasSpecialPlayer(n) ? MM_PANEL_GREYED : cell == w.cell ? 1 : 0;
            }
            if (column == 0) mmPanelSetRow(r, name, look);
            else mmPanelSetRowValue(r, name, look);
        }
    }
    // Blanks the rows the longer list view had filled.
    for (int r = MM_SHOP_COLUMN_CELLS; r < kPanelConfirm; r++) mmPanelSetRow(r, "", 0);
    drawConfirmPanel(mmShopPrice[MM_SHOP_ROW_SPECIAL]);
}

void drawTeams() {
    ShopWork& w = mmShopWork;
    drawPoints();
    for (int i = 0; i < MM_SHOP_EXTRA_TEAMS; i++) {
        const char* s = dbGetTeamName(MM_SHOP_FIRST_EXTRA_TEAM + uint32_t(i), 0, 0);
        mmPanelSetRow(i, s ? s : "", extraTeamBought(i) ? MM_PANEL_GREYED : i == w.cell ? 1 : 0);
        // The list and the special players both use the value column, so it is emptied here.
        mmPanelSetRowValue(i, "", 0);
    }
    for (int r = MM_SHOP_EXTRA_TEAMS; r < kPanelConfirm; r++) mmPanelSetRow(r, "", 0);
    drawConfirmPanel(mmShopPrice[MM_SHOP_ROW_TEAMS]);
}

void redraw() {
    // Any set bit redraws the whole current view, so several requests in one step cost one
    // drawing.
    const uint32_t bits = mmRedrawBits;
    mmRedrawBits = 0;
    if (!bits) return;
    switch (mmShopWork.sub) {
        case SHOP_SUB_SPECIALS: drawSpecials(); break;
        case SHOP_SUB_TEAMS: drawTeams(); break;
        default: drawList(); break;
    }
}

// Draws at once, so the cursor and sub must be reset before the call. The bits are raised by hand
// because redraw does nothing without them.
void build() {
    mmPanelOpen(text(kTitle));
    mmScrollBarCreate(200.0f, -60.0f, 1200.0f, 6.0f, 119.0f, 6.0f, 119.0f * 0.4117647f);
    mmSetHeader(kTitle);
    mmSetButtonGuide(kGuideList);
    mmSetBackdrop(MM_BACKDROP_6_FADE);
    mmRedrawBits = 7;
    redraw();
}

void freeAll() {
    mmScrollBarFree();
    mmPanelClose();
}

// --- the list ---

void listMove(uint32_t dir) {
    // From row 3 on, row == 3 + offset + windowRow must hold, because drawList places the window
    // by offset and the cursor by row. At row 3 both are 0, so the fixed rows need no window
    // handling.
    ShopWork& w = mmShopWork;
    if (dir == MDSL_UP) {
        if (w.row >= MM_SHOP_FIRST_ITEM) {
            if (w.windowRow > 0) w.windowRow--;
            else if (w.offset > 0) w.offset--;
        }
        if (w.row > 0) {
            w.row--;
            SD_call(MM_SOUND_CURSOR);
        }
        mmRedrawBits |= 1;
    } else if (dir == MDSL_DOWN) {
        if (w.row >= MM_SHOP_FIRST_ITEM) {
            // The cursor walks down the window first and only then scrolls it: from row 9 (offset
            // 0, windowRow 6) it goes to row 10 with offset 1.
            if (w.windowRow < MM_SHOP_WINDOW_LAST) w.windowRow++;
            else if (w.offset < MM_SHOP_OFFSET_LAST) w.offset++;
        }
        if (w.row < MM_SHOP_ROWS - 1) {
            w.row++;
            SD_call(MM_SOUND_CURSOR);
        }
        mmRedrawBits |= 1;
    } else if ((dir == MDSL_LEFT || dir == MDSL_RIGHT) && (w.row == 1 || w.row == 2)) {
        // Changes the working copy only; writeSwitches stores it at closing.
        w.switches[w.row - 1] ^= 1;
        mmRedrawBits |= 2;
        SD_call(MM_SOUND_VALUE);
    }
}

// Answers 0 to stay, 1 for back and 2 for confirm. The direction is applied before the button, so
// a confirm in the same step acts on the new row.
uint32_t listStep() {
    ShopWork& w = mmShopWork;
    if (mdslDirRepeat[0]) listMove(mdslDirRepeat[0]);
    const uint32_t button = mdslButton[0];
    if (button == MDSL_CONFIRM) {
        if (!mmShopCanBuy(w.row)) {
            SD_call(MM_SOUND_REFUSED);
            return 0;
        }
        SD_call(MM_SOUND_CONFIRM);
        if (w.row == 0) return 2;
        if (w.row < MM_SHOP_FIRST_ITEM) {
            // Confirming a switch row only jumps to the closing row, where a second confirm leaves
            // and keeps the switches.
            w.row = 0;
            mmRedrawBits |= 1;
            return 0;
        }
        // From the next step padStep sends input to the chosen sub-screen. The two collections
        // open with no confirm panel, as a piece must be picked first; other items show it
        // straight away.
        w.subState = 1;
        w.cell = 0;
        w.page = 0;
        if (w.row == MM_SHOP_ROW_SPECIAL) {
            w.sub = SHOP_SUB_SPECIALS;
        } else if (w.row == MM_SHOP_ROW_TEAMS) {
            w.sub = SHOP_SUB_TEAMS;
        } else {
            w.sub = SHOP_SUB_PANEL;
            w.panel = 1;
        }
        mmRedrawBits |= 4;
        return 0;
    }
    if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        if (w.row == 0) return 1;
        // Back leaves only from row 0; from elsewhere it first returns to the top. The three are
        // cleared together to keep the window in step with the row.
        w.row = w.windowRow = w.offset = 0;
        mmRedrawBits |= 1;
    }
    return 0;
}

// Leaves row, windowRow and offset alone, so the cursor is still on the item that was entered.
void backToList() {
    ShopWork& w = mmShopWork;
    w.subState = 0;
    w.sub = SHOP_SUB_NONE;
    w.panel = 0;
    mmRedrawBits |= 7;
}

void panelStep() {
    ShopWork& w = mmShopWork;
    if (mdslButton[0] == MDSL_CONFIRM) {
        // The row fixes both price and flag, and listStep checked them before opening the panel.
        spend(mmShopPrice[w.row]);
        mmSetExtraUnlocked(w.row - MM_SHOP_FIRST_ITEM, 1);
        SD_call(MM_SOUND_CONFIRM);
        backToList();
    } else if (mdslButton[0] == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        backToList();
    }
}

// --- the special players ---

// The next filled cell from cell along a column (step +-1 over its five rows)
// or across (the other column's same row); cell itself when none is filled.
int specialsMove(int cell, uint32_t dir) {
    const int page = mmShopWork.page;
    int column = cell / MM_SHOP_COLUMN_CELLS, row = cell % MM_SHOP_COLUMN_CELLS;
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        // The same row in the other column: cell 2 gives 7, and 7 gives 2.
        const int other = (1 - column) * MM_SHOP_COLUMN_CELLS + row;
        return mmShopSpecialAt(page, other) >= 0 ? other : cell;
    }
    // Up is written as +4 modulo 5 so that the remainder never goes negative: row 0 goes to row 4.
    const int step = dir == MDSL_UP ? MM_SHOP_COLUMN_CELLS - 1 : 1;
    // Skips empty cells and wraps. On the last page, down from cell 7 passes 8 and 9 and lands on
    // 5. The fifth try is the starting row again.
    for (int i = 0; i < MM_SHOP_COLUMN_CELLS; i++) {
        row = (row + step) % MM_SHOP_COLUMN_CELLS;
        const int next = column * MM_SHOP_COLUMN_CELLS + row;
        if (mmShopSpecialAt(page, next) >= 0) return next;
    }
    return cell;
}

void specialsStep() {
    ShopWork& w = mmShopWork;
    const int n = mmShopSpecialAt(w.page, w.cell);
    // While the panel is open it takes all input, so the cell and page cannot change under it.
    if (w.panel) {
        if (mdslButton[0] == MDSL_CONFIRM) {
            mmSetSpecialPlayer(n);
            spend(mmShopPrice[MM_SHOP_ROW_SPECIAL]);
            SD_call(MM_SOUND_CONFIRM);
            w.panel = 0;
            mmRedrawBits |= 4;
            // The sub-screen stays open for further purchases until the last player completes the
            // set.
            if (mmShopCheckCollection()) backToList();
        } else if (mdslButton[0] == MDSL_BACK) {
            SD_call(MM_SOUND_BACK);
            w.panel = 0;
            mmRedrawBits |= 4;
        }
        return;
    }
    const uint32_t dir = mdslDirRepeat[0];
    if (dir) {
        const int next = specialsMove(w.cell, dir);
        if (next != w.cell) {
            w.cell = int8_t(next);
            SD_call(MM_SOUND_CURSOR);
            mmRedrawBits |= 1;
        }
    }
    const uint32_t button = mdslButton[0];
    if (button == MDSL_B7 || button == MDSL_B8) {
        // One page back is +12 modulo 13, so page 0 wraps to page 12.
        const int step = button == MDSL_B7 ? MM_SHOP_PAGES - 1 : 1;
        w.page = int8_t((w.page + step) % MM_SHOP_PAGES);
        // The last page has no cells 8 and 9. Cell 0 is filled on every page, the last one
        // starting at player 120.
        if (mmShopSpecialAt(w.page, w.cell) < 0) w.cell = 0;
        SD_call(MM_SOUND_VALUE);
        mmRedrawBits |= 1;
    } else if (button == MDSL_CONFIRM) {
        if (mmShopCanBuy(MM_SHOP_ROW_SPECIAL) && !mmHasSpecialPlayer(n)) {
            w.panel = 1;
            SD_call(MM_SOUND_CONFIRM);
            mmRedrawBits |= 4;
        } else {
            SD_call(MM_SOUND_REFUSED);
        }
    } else if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        backToList();
    }
}

// --- the extra teams ---

void teamsStep() {
    ShopWork& w = mmShopWork;
    const uint32_t button = mdslButton[0];
    if (w.panel) {
        if (button == MDSL_CONFIRM) {
            buyExtraTeam(w.cell);
            spend(mmShopPrice[MM_SHOP_ROW_TEAMS]);
            SD_call(MM_SOUND_CONFIRM);
            w.panel = 0;
            mmRedrawBits |= 4;
            // Reads the stored bits again, so the seventh purchase is already counted; it sets the
            // unlock flag and ends the sub-screen.
            if (allExtraTeams()) {
                mmSetExtraUnlocked(kUnlockTeams, 1);
                backToList();
            }
        } else if (button == MDSL_BACK) {
            SD_call(MM_SOUND_BACK);
            w.panel = 0;
            mmRedrawBits |= 4;
        }
        return;
    }
    const uint32_t dir = mdslDirRepeat[0];
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        // Wraps both ways: left from team 0 gives (0 + 6) % 7 = 6.
        w.cell = int8_t((w.cell + (dir == MDSL_LEFT ? MM_SHOP_EXTRA_TEAMS - 1 : 1)) % MM_SHOP_EXTRA_TEAMS);
        SD_call(MM_SOUND_CURSOR);
        mmRedrawBits |= 1;
    }
    if (button == MDSL_CONFIRM) {
        // mmShopCanBuy covers the price and the finished collection, extraTeamBought this single
        // team.
        if (mmShopCanBuy(MM_SHOP_ROW_TEAMS) && !extraTeamBought(w.cell)) {
            w.panel = 1;
            SD_call(MM_SOUND_CONFIRM);
            mmRedrawBits |= 4;
        } else {
            SD_call(MM_SOUND_REFUSED);
        }
    } else if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        backToList();
    }
}

// Only the list can end the shop; the sub-screens always lead back to it.
uint32_t padStep() {
    ShopWork& w = mmShopWork;
    if (w.subState == 0) return listStep();
    switch (w.sub) {
        case SHOP_SUB_SPECIALS: specialsStep(); break;
        case SHOP_SUB_TEAMS: teamsStep(); break;
        default: panelStep(); break;
    }
    return 0;
}

// 1 once the switches are kept, the system data saved and the screen covered.
int closeStep() {
    ShopWork& w = mmShopWork;
    // closeStep remembers the stage between calls, so the switches are written once while the save
    // and the cover may take many calls.
    switch (w.closeStep) {
        case 0:
            // Has to come before the save so that the new switches are in the saved data. After
            // back (1) the changed copies are dropped.
            if (w.result == 2) writeSwitches(w.switches);
            mmSetHelpLine(2);
            w.closeStep = 1;
            [[fallthrough]];
        case 1:
            if (mmAutoSaveStep(0) != 1) return 0;
            w.closeStep = 2;
            [[fallthrough]];
        default:
            if (!mnScreenCoverIn(kCoverPicture)) return 0;
            // The panel is freed only once the cover is complete, so it is not seen vanishing.
            freeAll();
            mmMainMenuRestart();
            w.closeStep = 0;
            return 1;
    }
}
}  // namespace

// The fixed rows always pass, which lets listStep act on a confirm there. An item needs its full
// price and an unset flag: row 5 at 100 points is refused with 99 and accepted with 100.
int mmShopCanBuy(int row) {
    if (row < 0 || row >= MM_SHOP_ROWS) return 0;
    if (row < MM_SHOP_FIRST_ITEM) return 1;
    return points() >= mmShopPrice[row] && !mmIsExtraUnlocked(row - MM_SHOP_FIRST_ITEM);
}

// Not a pure test: when all 128 players are owned it also sets the unlock flag.
int mmShopCheckCollection() {
    for (int n = 0; n < MM_SHOP_SPECIALS; n++)
        if (!mmHasSpecialPlayer(n)) return 0;
    mmSetExtraUnlocked(kUnlockSpecials, 1);
    return 1;
}

int mmShopSpecialAt(int page, int cell) {
    if (page < 0 || page >= MM_SHOP_PAGES || cell < 0 || cell >= MM_SHOP_PAGE_CELLS) return -1;
    // Page 12, cell 7 gives 127, the last player; cell 8 gives 128 and so counts as empty.
    const int n = page * MM_SHOP_PAGE_CELLS + cell;
    return n < MM_SHOP_SPECIALS ? n : -1;
}

uint32_t mmShopScreen() {
    ShopWork& w = mmShopWork;
    switch (w.state) {
        case SHOP_0_OPEN:
            readSwitches(w.switches);
            w.row = w.windowRow = w.offset = 0;
            w.subState = 0;
            w.sub = SHOP_SUB_NONE;
            w.panel = 0;
            w.result = 0;
            w.closeStep = 0;
            // Done before build so that a collection already complete is greyed in the first
            // drawing.
            mmShopCheckCollection();
            build();
            w.state = SHOP_1_UNCOVER;
            return 0;
        case SHOP_1_UNCOVER:
            if (mnScreenCoverOut()) w.state = SHOP_2_LIST;
            return 0;
        case SHOP_2_LIST: {
            const uint32_t r = padStep();
            redraw();
            if (r) {
                w.result = uint8_t(r);
                // Set as soon as the choice is made, while the caller still gets 0 until closing
                // has finished.
                mmScreenResult = uint8_t(r);
                w.state = SHOP_3_CLOSE;
            }
            return 0;
        }
        default:
            if (!closeStep()) return 0;
            // The next call after the result starts a fresh visit.
            w.state = SHOP_0_OPEN;
            return w.result;
    }
}

void mmShopReset() { mmShopWork = ShopWork{}; }
