/*
 * Runs the substitution list of the pause: hudSubsOpen hides the pause menu, suspends the pad
 * events, builds the texts and sprites of two columns and hooks the keys. Picking has two steps:
 * step 0 takes a first player from the pitch rows, step 1 a partner from the whole list, and
 * lineupApplySwap then makes or refuses the swap. Handlers change the SubsScreenWork behind
 * hudPauseScreenWork and call colourList to bring the rows into line with it. hudSubsFrame fades
 * the screen and pulses the cursor bar, and once it ends hudSubsFinish frees everything and brings
 * the menu back. The row count, condition icon and pad side routines do not need the screen to be
 * open.
 */
#include "matchui/pause/subsscreen.h"

#include <cmath>
#include <cstdio>

#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/absence.h"
#include "match/control/padcontrol.h"
#include "matchui/menupages.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/matchpage.h"
#include "ui/menuquery.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"
#include "ui/text.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
constexpr int kFont = 23;
// Where the two columns stand on the 512 x 448 screen (centred).
constexpr float kPanelX = -248, kPanelY = -182, kPanelW = 496, kPanelH = 340;
// The columns mirror each other about the centre: the left one spans -240 to -6, the right one 6
// to 240.
constexpr float kColumnX[2] = {-240, 6}, kColumnW = 234, kFirstRowY = -136, kRowH = 20;
constexpr float kTitleY = -174, kCounterX = 196;
constexpr float kNumberDX = 4, kNameDX = 30, kPositionDX = 196, kTextDY = 2;
constexpr float kGaugeDX = 176, kGaugeW = 32, kGaugeH = 12;
constexpr float kBarZ = 3200, kIconZ = 3100, kTextZ = 3000;
constexpr uint32_t kRegisteredShift = 12, kRegisteredMask = 15;
constexpr uint8_t kPanelColour[4] = {10, 20, 48, 210};
constexpr uint8_t kGaugeFrameColour[4] = {0, 32, 127, 255};
constexpr uint8_t kBarBase[4] = {128, 128, 128, 255};
// Text colours by colour state: the cursor's white, a greyed row's dim
// rose, an ordinary row's light grey (the layout's own colour), the chosen
// first player's red.
constexpr uint8_t kTextCursor[4] = {255, 255, 255, 255}, kTextGrey[4] = {128, 64, 96, 255},
                  kTextPlain[4] = {214, 220, 232, 255}, kTextFirst[4] = {236, 70, 70, 255};
// Bar blends: entries 16 and 17 by the row's parity, then 18 for the pitch and 19 for the bench.
constexpr int kPaletteEven = 16, kPaletteOdd = 17, kPalettePitch = 18, kPaletteBench = 19;
// A full fade takes 8 frames either way: 7 steps up reach 224 and the eighth is clamped to 255,
// while 8 steps down from 255 end at 0.
constexpr int kFadeStep = 32;
// The cursor bar's pulse: 2048/65536 of a turn a frame, 16 either side of 51.
constexpr uint32_t kPulseStep = 2048;
constexpr double kTurn = 6.283185307179586;  ///< radians
constexpr int kPulseMid = 51, kPulseSwing = 16;

SubsScreenWork* work() { return static_cast<SubsScreenWork*>(hudPauseScreenWork); }
bool validSide(int side) { return side == 0 || side == 1; }

// The roster turns a list row into a squad slot; -1 stands for a bad side or row.
int slotOf(int side, int row) {
    return validSide(side) && row >= 0 && row < LINEUP_POSITIONS ? mtTeamBlock[side].roster[row] : -1;
}
// Null covers a row outside the list as well as a roster entry outside the squad's records, so
// callers need just this one test.
SquadParamRecord* playerOfRow(int side, int row) {
    const int slot = slotOf(side, row);
    return slot >= 0 && slot < SUBS_SQUAD_RECORDS ? mtSquadRecord(uint32_t(side), uint32_t(slot)) : nullptr;
}

const uint8_t* textColour(uint8_t state) {
    switch (state) {
    case SUBS_COLOUR_CURSOR: return kTextCursor;
    case SUBS_COLOUR_GREY: return kTextGrey;
    case SUBS_COLOUR_FIRST: return kTextFirst;
    default: return kTextPlain;
    }
}

// Row r's place: the pitch in the left column, the bench in the right.
void rowPlace(int row, float* x, float* y) {
    // Bench rows count again from the top of their column: row 13 is the third bench row, at x 6
    // and y -136 + 2 * 20 = -96.
    const int column = row < SUBS_ON_PITCH ? 0 : 1;
    *x = kColumnX[column];
    *y = kFirstRowY + float(column ? row - SUBS_ON_PITCH : row) * kRowH;
}

Text2D* makeText(float x, float y, const char* s) {
    const float at[3] = {x, y, kTextZ};
    Text2D* t = sprTextCreateAt(kFont, at, s ? s : "");
    if (!t) return nullptr;
    sprTextSetZ(t, kTextZ);
    sprTextSetLayer(t, PAUSE_WINDOW_LAYER);
    return t;
}

// Entries before mtSubsDone are substitutions already carried out and do not count here. With 2
// done and 1 pending, just entry 2 is looked at. The side is not checked: colourList asks only
// after slotOf has given a slot, which needs a valid side.
bool inPendingThisPause(int side, int slot) {
    const MatchTeamBlock& b = mtTeamBlock[side];
    const int end = mtSubsDone[side] + mtSubsPending[side];
    for (int e = mtSubsDone[side]; e < end && e < MT_SUB_ENTRIES; e++)
        if (b.subs[e].in == slot || b.subs[e].out == slot) return true;
    return false;
}

void writeCounter(SubsScreenWork* w) {
    const int side = validSide(w->side) ? w->side : 0;
    // Pending swaps count at once: 1 done and 1 pending under a limit of 3 reads "2/3".
    std::snprintf(w->counterText, sizeof w->counterText, "%d/%d", mtSubsDone[side] + mtSubsPending[side],
                  int(mtSubsLimit));
    if (w->counter) sprTextSetString(w->counter, w->counterText);
}

// A bench player's registered position (bits 12..15 of his first ability
// word) as a menu icon; -1 for the positions the sheet has no cell for.
int benchCell(const SquadParamRecord* p) {
    // An ability word of 0x5000 gives position 5, for example; the range test then turns any cell
    // off the sheet into -1.
    const int cell = mnIconToCell(int((p->ability[0] >> kRegisteredShift) & kRegisteredMask));
    return cell >= 0 && cell < MN_ICON_CELLS ? cell : -1;
}

// Fills in row's number, name, icon and gauge from the player now standing there. Which of icon
// and gauge shows depends on the view, so callers run setView after their last drawRow.
void drawRow(SubsScreenWork* w, int row) {
    const SquadParamRecord* p = playerOfRow(w->side, row);
    if (!p) return;
    float x, y;
    rowPlace(row, &x, &y);
    char number[8];
    // The slot byte counts from 0 and the list from 1, so 9 is shown as "10".
    std::snprintf(number, sizeof number, "%d", p->rosterSlotByte + 1);
    if (w->number[row]) sprTextSetString(w->number[row], number);
    if (w->name[row]) sprTextSetString(w->name[row], p->shirtName[0] ? p->shirtName : p->name);
    // The place in the formation for the eleven; the bench its registered position.
    if (row < SUBS_ON_PITCH) {
        // The persons of side 0 start at index 1 and those of side 1 follow the first eleven: side
        // 1, row 3 is person 1 + 11 + 3 = 15.
        const PersonRecord& person = mtPersons[1 + w->side * SUBS_ON_PITCH + row];
        mnSpriteSetIconCell(w->position[row], x + kPositionDX, y, mnSlotKindIcon(person.formationPos));
    } else if (const int cell = benchCell(p); cell >= 0) {
        mnSpriteSetIconCell(w->position[row], x + kPositionDX, y, cell);
    } else {
        sprSetVisible(w->position[row], 0);
    }
    // The gauge: inset one unit in its frame, green to the right as far as the fitness goes.
    const uint32_t most = p->maxStamina ? p->maxStamina : 1;
    // Capping at the maximum keeps the fill inside its frame, and taking a maximum of 0 as 1
    // avoids dividing by zero below.
    const uint32_t now = p->stamina < most ? p->stamina : most;
    const float fx = x + kGaugeDX - 4, fy = y + 2;
    const SprRect frame{fx, fy, kGaugeW, kGaugeH};
    sprSetCornerPositions(w->gaugeFrame[row], &frame);
    // The fill has 30 units to cover between the frame's borders, so a player at half stamina gets
    // 15.
    const float fillW = (kGaugeW - 2) * float(now) / float(most);
    const SprRect fill{fx + 1, fy + 1, fillW, kGaugeH - 2};
    sprSetCornerPositions(w->gaugeFill[row], &fill);
    // The right end pales as stamina rises: 50 of 100 gives s = 127 and a light green, full
    // stamina gives white, and none leaves it pure green.
    const uint8_t s = uint8_t(uint64_t(255) * now / most);  // 64 bits: stamina x 255
    const uint8_t green[4] = {0, 255, 0, 255}, right[4] = {s, 255, s, 255};
    sprSetCornerColour(w->gaugeFill[row], 0, green);
    sprSetCornerColour(w->gaugeFill[row], 2, green);
    sprSetCornerColour(w->gaugeFill[row], 1, right);
    sprSetCornerColour(w->gaugeFill[row], 3, right);
}

// View 0 shows the position icons, view 1 the gauges. A bench player whose position has no cell
// keeps his icon hidden in both.
void setView(SubsScreenWork* w, int view) {
    w->view = view;
    for (int r = 0; r < w->rows; r++) {
        const SquadParamRecord* p = playerOfRow(w->side, r);
        const bool icon = r < SUBS_ON_PITCH || (p && benchCell(p) >= 0);
        sprSetVisible(w->position[r], view == 0 && icon ? 1 : 0);
        sprSetVisible(w->gaugeFrame[r], view == 1 ? 1 : 0);
        sprSetVisible(w->gaugeFill[r], view == 1 ? 1 : 0);
    }
}

// Only the three colour channels are blended; the palette entry's fourth value is the weight, and
// the bar's own alpha stays as it was.
void blendBar(uint8_t rgba[4], int entry) {
    for (int c = 0; c < 3; c++) rgba[c] = hudSubsBlend(rgba[c], mnPagePalette[entry][c], mnPagePalette[entry][3]);
}

// Works out afresh which rows can be chosen, their text colours and the bars behind them. It reads
// step, first and cursor, so it has to run after any change to those.
void colourList(SubsScreenWork* w) {
    int bars = 0;
    w->cursorMarker = -1;
    for (int r = 0; r < w->rows; r++) {
        // At step 0 a row is judged alone; at step 1 it is judged as a partner for the chosen
        // first player.
        const bool eligible = w->step == 0 ? hudSubsCanPickFirst(w->side, r) != 0
                                           : lineupCanSwap(w->side, w->first, r) != 0;
        const int slot = slotOf(w->side, r);
        w->marked[r] = slot >= 0 && inPendingThisPause(w->side, slot) ? 1 : 0;
        uint8_t state = SUBS_COLOUR_PLAIN;
        // The order matters: the chosen first player stays red even under the cursor, and a greyed
        // row stays grey there, leaving the bar alone to show the cursor.
        if (r == w->first) state = SUBS_COLOUR_FIRST;
        else if (!eligible) state = SUBS_COLOUR_GREY;
        else if (r == w->cursor) state = SUBS_COLOUR_CURSOR;
        w->colour[r] = state;
        sprTextSetColour(w->number[r], textColour(state));
        sprTextSetColour(w->name[r], textColour(state));
        // Bars are handed out from the top down and belong to no fixed row, which is why
        // cursorMarker has to record the one hudSubsFrame should pulse.
        if ((r == w->cursor || w->marked[r]) && bars < SUBS_BARS) {
            uint8_t c[4] = {kBarBase[0], kBarBase[1], kBarBase[2], kBarBase[3]};
            blendBar(c, r % 2 == 0 ? kPaletteEven : kPaletteOdd);
            // Marked rows get a second tint for their column. The cursor's bar goes without, since
            // hudSubsFrame sets its colour itself.
            if (r != w->cursor) blendBar(c, r < SUBS_ON_PITCH ? kPalettePitch : kPaletteBench);
            float x, y;
            rowPlace(r, &x, &y);
            const SprRect rect{x, y, kColumnW, kRowH - 1};
            sprSetCornerPositions(w->bars[bars], &rect);
            sprSetColour(w->bars[bars], c);
            sprSetVisible(w->bars[bars], 1);
            if (r == w->cursor) w->cursorMarker = bars;
            bars++;
        }
    }
    // Bars left over from an earlier call with more marked rows would otherwise stay on screen.
    for (int b = bars; b < SUBS_BARS; b++) sprSetVisible(w->bars[b], 0);
}

// Drops the first pick and limits the cursor to the pitch rows again. A cursor on the bench moves
// to the same line of the left column, so row 13 becomes row 2.
void backToStepZero(SubsScreenWork* w) {
    w->selectable = SUBS_ON_PITCH;
    w->cursor %= SUBS_ON_PITCH;
    w->first = -1;
    w->step = 0;
    writeCounter(w);
    colourList(w);
}

// Input can be blocked in online or network play only; offline this is false without asking.
bool blocked() { return (onlIsOnlineMode() || netIsActive()) && onlInputBlocked(); }

// The list covers the whole menu: its panel goes while the screen is open.
void showPauseMenu(uint8_t shown) {
    if (mnPauseWork) mnPageShow(&mnPauseWork->page, shown);
    hudPauseMenuSlide(shown ? 0 : 1);
}

}  // namespace

int hudSubsRowCount(int side) {
    if (!validSide(side)) return 0;
    int excluded = 0;
    for (int s = 0; s < SUBS_SQUAD_RECORDS; s++) {
        const SquadParamRecord* p = mtSquadRecord(uint32_t(side), uint32_t(s));
        if (p && p->empty) excluded++;
    }
    // The smallest of three numbers wins: the configured count, the records not marked empty, and
    // the most rows the work has room for.
    int rows = mtCfgGetByte3();
    if (rows > SUBS_SQUAD_RECORDS - excluded) rows = SUBS_SQUAD_RECORDS - excluded;
    return rows > SUBS_ROWS_MOST ? SUBS_ROWS_MOST : rows;
}

int hudSubsConditionIcon(int side, int slot) {
    if (!validSide(side) || slot < 0 || slot >= SUBS_SQUAD_RECORDS) return 0;
    SquadParamRecord* p = mtSquadRecord(uint32_t(side), uint32_t(slot));
    if (!p) return 0;
    const SquadAbsenceState* a = mtAbsenceOf(p);
    // The checks run from the strongest state down, and the first that fits decides: unavailable,
    // severe injury, the two injury classes, then plain condition.
    if (p->unavailable || (a && a->withdrawn)) return SUBS_ICON_UNAVAILABLE;
    const int condition = a ? a->sqCurlClass : 0;
    // A severe injury keeps the condition readable by adding it to the base: condition 2 gives
    // SUBS_ICON_SEVERE + 2.
    if (taiIsSevereInjury(p)) return condition + SUBS_ICON_SEVERE;
    switch (taiGetInjuryClass(p, 1)) {
    case 1: return SUBS_ICON_ABSENCE_1;
    case 2: return SUBS_ICON_ABSENCE_2;
    default: return condition;
    }
}

// The set-piece takers' list marks each player as the substitution list does.
int mpPlayerCondition(int side, int slot) { return hudSubsConditionIcon(side, slot); }

// This only greys rows at step 0. hudSubsDecide does not ask it, so a 0 here does not stop the
// pick.
int hudSubsCanPickFirst(int side, int row) {
    const SquadParamRecord* p = playerOfRow(side, row);
    if (!p) return 0;
    // A sent-off player or one on his second caution cannot leave; a substituted one cannot come back.
    if (p->redCard || p->yellowCards >= 2 || !p->usable) return 0;
    if (row >= SUBS_ON_PITCH && p->substituted) return 0;
    return 1;
}

// Below 128 the colour is added on top, in full at 127; from 128 the two are mixed. With c = 128
// and colour = 60, alpha 127 gives 188 and alpha 191 gives (64 * 128 + 60 * 191) / 255 = 77.
uint8_t hudSubsBlend(uint8_t c, uint8_t colour, uint8_t alpha) {
    if (alpha < 128) return uint8_t(c + colour * alpha / 127);
    return uint8_t(((255 - alpha) * c + colour * alpha) / 255);
}

int hudSubsColumnRow(int row, int rows) {
    if (row >= SUBS_ON_PITCH) {
        // The last bench rows have no row beside them: the last of the eleven.
        const int to = row - SUBS_ON_PITCH;
        return to >= SUBS_ON_PITCH ? SUBS_ON_PITCH - 1 : to;
    }
    // With 14 rows, row 2 goes to 13, and row 3 would go to 14 and stops at 13 as well. Coming
    // back from 13 gives row 2, so a short bench can lead to another row than the one left.
    const int to = row + SUBS_ON_PITCH;
    return to > rows - 1 ? rows - 1 : to;
}

int32_t hudSubsOpen(int, int, int, int32_t) {
    // With no time left online, the key is swallowed without the refusal sound.
    if ((onlIsOnlineMode() || netIsActive()) && onlTimerRemaining() == 0) return PADEV_CONSUMED;
    if (hudPauseScreenWork || mnPauseFindItem(PAUSE_T_SUBSTITUTION) < 0 || !hudPauseCanManageTeam()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    const int side = hudPadSide(PauseFlags.pad);
    if (!validSide(side)) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<SubsScreenWork*>(memCalloc(1, sizeof(SubsScreenWork)));
    // Nothing outside has changed up to here, so a failed allocation leaves the pause menu usable.
    if (!w) return PADEV_CONSUMED;
    SD_call(SND_DECIDE);
    showPauseMenu(0);
    mnPadEvSuspendAll();
    hudPauseScreenWork = w;
    // The cleared memory reads 0, but a key that is not hooked has to read -1.
    for (int32_t& k : w->keys) k = -1;
    w->side = side;
    w->rows = hudSubsRowCount(side);
    w->first = -1;
    w->plain = mnSpriteGroupMake(SPR_MODE_CORNER_COLOURS, kBarZ);
    w->textured = mnSpriteGroupMake(SPR_MODE_TEXTURED, kIconZ);
    const SprRect panel{kPanelX, kPanelY, kPanelW, kPanelH};
    w->panel = mnSpriteMake(w->plain, &panel, nullptr);
    sprSetColour(w->panel, kPanelColour);
    for (Sprite2D*& b : w->bars) {
        b = mnSpriteMake(w->plain, nullptr, nullptr);
        sprSetVisible(b, 0);
    }
    const char* title = sprTextGet(PAUSE_T_SUBSTITUTION);
    w->title = makeText(kColumnX[0], kTitleY, title ? title : "");
    w->counter = makeText(kCounterX, kTitleY, "");
    const int cell = mnIconSheetCellWidth(), cellH = mnIconSheetCellHeight();
    for (int r = 0; r < w->rows; r++) {
        float x, y;
        rowPlace(r, &x, &y);
        w->number[r] = makeText(x + kNumberDX, y + kTextDY, "");
        w->name[r] = makeText(x + kNameDX, y + kTextDY, "");
        w->gaugeFrame[r] = mnSpriteMake(w->plain, nullptr, nullptr);
        sprSetColour(w->gaugeFrame[r], kGaugeFrameColour);
        w->gaugeFill[r] = mnSpriteMake(w->plain, nullptr, nullptr);
        // Placed by its position: the corners stay at the origin.
        const SprRect icon{0, 0, float(cell), float(cellH)};
        w->position[r] = mnSpriteMake(w->textured, &icon, nullptr);
        drawRow(w, r);
    }
    setView(w, 0);
    w->selectable = SUBS_ON_PITCH;
    w->cursor %= SUBS_ON_PITCH;
    w->step = 0;
    writeCounter(w);
    colourList(w);
    // Left and right share one routine, since with two columns either direction means the other
    // one; the last two keys share the view toggle in the same way.
    const PadEvCallback keys[SUBS_KEYS] = {hudSubsDecide, hudSubsBack,   hudSubsUp,         hudSubsDown,
                                           hudSubsColumn, hudSubsColumn, hudSubsToggleView, hudSubsToggleView};
    pauseMenuKeysSet(PauseFlags.pad, w->keys, keys, SUBS_KEYS);
    w->task = pauseEvSetStart(hudSubsFrame, hudSubsFinish, 0);
    w->closing = SUBS_OPEN;
    return PADEV_CONSUMED;
}

namespace {
int32_t moveCursor(int step) {
    SubsScreenWork* w = work();
    if (!w || w->closing != SUBS_OPEN) return PADEV_PASS;
    if (blocked()) return PADEV_CONSUMED;
    // Adding selectable before the remainder lets the cursor wrap upwards: at step 0, row 0 goes
    // to (0 - 1 + 11) % 11 = 10. At step 1 it runs through the bench too.
    if (w->selectable > 0) w->cursor = (w->cursor + step + w->selectable) % w->selectable;
    colourList(w);
    SD_call(SND_MOVE);
    return PADEV_CONSUMED;
}
}  // namespace

int32_t hudSubsUp(int, int, int, int32_t) { return moveCursor(-1); }
int32_t hudSubsDown(int, int, int, int32_t) { return moveCursor(1); }

int32_t hudSubsColumn(int, int, int, int32_t) {
    SubsScreenWork* w = work();
    if (!w || w->closing != SUBS_OPEN) return PADEV_PASS;
    // The first player has to come from the pitch, so at step 0 the key is swallowed and the
    // cursor stays in the left column.
    if (blocked() || w->step != 1) return PADEV_CONSUMED;
    w->cursor = hudSubsColumnRow(w->cursor, w->rows);
    SD_call(SND_MOVE);
    colourList(w);
    return PADEV_CONSUMED;
}

int32_t hudSubsToggleView(int, int, int, int32_t) {
    SubsScreenWork* w = work();
    if (!w || w->closing != SUBS_OPEN) return PADEV_PASS;
    if (blocked()) return PADEV_CONSUMED;
    SD_call(SND_VALUE);
    setView(w, 1 - w->view);
    return PADEV_CONSUMED;
}

// The first press fixes the player and opens the whole list, the second names his partner.
// Choosing the same row again undoes the pick, and a refused swap leaves step 1 as it was so that
// another partner can be tried.
int32_t hudSubsDecide(int, int, int, int32_t) {
    SubsScreenWork* w = work();
    if (!w || w->closing != SUBS_OPEN) return PADEV_PASS;
    if (blocked()) return PADEV_CONSUMED;
    if (w->step == 0) {
        // The first player is taken even when greyed: his partner decides.
        w->selectable = w->rows;
        w->first = w->cursor;
        w->step = 1;
        colourList(w);
        SD_call(SND_DECIDE);
        return PADEV_CONSUMED;
    }
    if (w->cursor == w->first) {
        backToStepZero(w);
        SD_call(SND_BACK);
        return PADEV_CONSUMED;
    }
    if (!lineupApplySwap(w->cursor, w->first, w->side)) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    // A swap on the pitch moves both players' rows.
    if (w->cursor < SUBS_ON_PITCH)
        for (int r = 0; r < w->rows; r++) drawRow(w, r);
    else {
        drawRow(w, w->cursor);
        drawRow(w, w->first);
    }
    // drawRow can give a row an icon it did not have or take one away, so the current view is
    // applied again.
    setView(w, w->view);
    backToStepZero(w);
    SD_call(SND_DECIDE);
    return PADEV_CONSUMED;
}

int32_t hudSubsBack(int, int, int, int32_t handle) {
    SubsScreenWork* w = work();
    if (!w || w->closing != SUBS_OPEN) return PADEV_PASS;
    if (blocked()) return PADEV_CONSUMED;
    SD_call(SND_BACK);
    // At step 1 back undoes the pick alone; the screen closes only from step 0.
    if (w->step == 1) {
        backToStepZero(w);
        return PADEV_CONSUMED;
    }
    pauseMenuKeysRemove(w->keys, SUBS_KEYS, handle);
    for (int32_t& k : w->keys) k = -1;
    // The work has to outlive this handler, because hudSubsFrame still fades it out; hudSubsFinish
    // frees it afterwards.
    w->closing = SUBS_CLOSING;
    return PADEV_REMOVE_STOP;
}

int32_t hudSubsFrame(uint32_t) {
    SubsScreenWork* w = work();
    if (!w) return 1;
    int a = w->fadeAlpha + (w->closing == SUBS_CLOSING ? -kFadeStep : kFadeStep);
    a = a < 0 ? 0 : a > 255 ? 255 : a;
    w->fadeAlpha = uint8_t(a);
    if (w->cursorMarker >= 0 && w->cursorMarker < SUBS_BARS) {
        // One pulse lasts 65536 / 2048 = 32 frames, and the bar's alpha swings between 35 and 67.
        const double turn = double((taskFrameCountGet() * kPulseStep) & 0xFFFF) / 65536.0;
        const int pulse = int(kPulseSwing * std::sin(turn * kTurn)) + kPulseMid;
        const uint8_t v = w->cursor % 2 == 0 ? 255 : 0;
        // The pulse is scaled by the fade so that the bar comes and goes with the screen, white on
        // even rows and black on odd ones.
        const uint8_t c[4] = {v, v, v, uint8_t(pulse * w->fadeAlpha / 255)};
        sprSetColour(w->bars[w->cursorMarker], c);
    }
    sprGroupSetAlpha(w->textured, w->fadeAlpha);
    // The panel's full alpha is 210, not 255, so the fade is scaled to it: at 128 it gets 210 *
    // 128 / 255 = 105.
    sprSetAlpha(w->panel, uint8_t(kPanelColour[3] * w->fadeAlpha / 255));
    for (int r = 0; r < w->rows; r++) {
        sprTextSetAlpha(w->number[r], w->fadeAlpha);
        sprTextSetAlpha(w->name[r], w->fadeAlpha);
    }
    sprTextSetAlpha(w->title, w->fadeAlpha);
    sprTextSetAlpha(w->counter, w->fadeAlpha);
    // Both tests are needed, as the alpha alone cannot tell a screen fading in from one that is
    // leaving.
    return w->closing == SUBS_CLOSING && w->fadeAlpha == 0 ? 1 : 0;
}

int32_t hudSubsFinish(uint32_t) {
    if (SubsScreenWork* w = work()) {
        pauseMenuKeysRemove(w->keys, SUBS_KEYS, -1);
        sprTextDestroy(w->title);
        sprTextDestroy(w->counter);
        for (int r = 0; r < SUBS_ROWS_MOST; r++) {
            sprTextDestroy(w->number[r]);
            sprTextDestroy(w->name[r]);
        }
        // The panel, bars, gauges and icons were made in these two groups and are released through
        // them; the texts belong to neither and are destroyed one by one above.
        sprGroupDestroy(w->plain);
        sprGroupDestroy(w->textured);
        memFree(w);
    }
    // Clearing the pointer lets the next pause screen open, since the open routines refuse while
    // it is set.
    hudPauseScreenWork = nullptr;
    mnPadEvResumeAll();
    showPauseMenu(1);
    return 1;
}

// Online each machine plays one side; offline a pad holds a side through its
// control record or, with no record yet, as the owner the side menu left.
int hudPadSide(int pad) {
    // The mask brings the session's byte down to 0 or 1, so online the answer is a valid side for
    // any pad.
    if (onlIsOnlineMode() || netIsActive()) return onlSessionSideByte() & 1;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot == pad && r.team < 2) return r.team;
    for (int side = 0; side < 2; side++)
        if (mmSideOwner[side] != 0xFF && mmSideOwner[side] == pad) return side;
    // No side belongs to this pad; hudSubsOpen answers that with the refusal sound.
    return -1;
}
