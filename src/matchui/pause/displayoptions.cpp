/*
 * Runs the pause menu's display options screen, from the key that opens it to the task that tears
 * it down. optItemOpen allocates one work block, saves the current settings, registers the keys,
 * builds the page and starts a per-frame task. A key press turns the cursor's row into an
 * effective row, reads and writes its value through optGetRowValue and optSetRowValue, and
 * redraws. Changes take effect at once, so decide has only to store the flag word, while cancel
 * puts the saved settings back. Both merely mark the screen as closing; the task then ends and
 * optScreenFinish frees the block.
 */
#include "matchui/pause/displayoptions.h"

#include <cstdio>
#include <cstring>

#include "database/database.h"
#include "matchui/menupages.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/readouts.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/displaycalls.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pause/speedpicker.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/resultflow.h"
#include "ui/textpack.h"

// Palette index per side; 0 stands for the side's kit colour and not for a palette entry.
uint8_t optRadarColour[2];
// pushColours does not read entry 0, because index 0 selects the kit colour there. The entry keeps
// the other indices equal to the number shown in the row.
const uint8_t optRadarPalette[DISPLAY_COLOURS][4] = {
    {0, 0, 0, 0},        {255, 255, 255, 255}, {132, 130, 132, 255}, {255, 255, 89, 255}, {255, 156, 0, 255},
    {232, 40, 104, 255}, {255, 154, 206, 255}, {132, 44, 247, 255},  {0, 195, 255, 255},  {39, 179, 0, 255}};

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803,
                   SND_REFUSED = 0x8c008005;
constexpr int kRadarModes = 3;
constexpr int kGameOptionsFlagWord = 8;  ///< the flag word's offset in the game options
constexpr int kPauseKindsStored = 10;    ///< kinds 0..10 keep their changes in the game options
constexpr int kPauseKindM5Sub2 = 6;      ///< the kind whose cancel restores mode five's two values
constexpr int kRowListAKinds[] = {0, 1, 2, PAUSE_KIND_ONLINE};
// The overlay elements the switch rows set (the bits of DisplayOptionsWord).
enum : int { ELEMENT_RADAR = 0, ELEMENT_SWITCH_A = 2, ELEMENT_CLOCK = 3, ELEMENT_SCORE = 4, ELEMENT_MARKERS = 5,
             ELEMENT_VARIANT_A = 6, ELEMENT_VARIANT_B = 7, ELEMENT_SWITCH_B = 8, ELEMENT_SIDE_INDICATOR = 9 };
// The effective row's element (-1: not a switch).
constexpr int kSwitchElement[12] = {-1, -1, -1, ELEMENT_SWITCH_A, ELEMENT_SIDE_INDICATOR, ELEMENT_SWITCH_B, ELEMENT_CLOCK,
                                    ELEMENT_SCORE, ELEMENT_MARKERS, -1, -1, ELEMENT_MARKERS};
// Radar mode labels: off, then the ordinary and the wide variants 1 and 2.
constexpr uint32_t kRadarOff = 0xf000f, kRadarOrdinary[2] = {0xf0003, 0xf0004}, kRadarWide[2] = {0xf0007, 0xf0005};
constexpr uint32_t kOn = 0xc0016, kOff = 0xc0017;
constexpr uint32_t kKitColour = 0xf0030, kColourNumber = 0x6c0067;  ///< "Kit", the palette entry's number

#define DISPLAY_ROW_PARTS(first)                                                                                              \
    {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first}, {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 1},                                      \
        {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 2}, {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 3},                              \
        {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 4}, {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 5},                              \
        {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 6}, {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 7},                              \
        {DISPLAY_PAGE_SEQ, MN_PAGE_TEXT, first + 8}
constexpr int16_t kTitlePart = 0, kLabelPart = 1, kValuePart = 10;
// Title, nine labels (parts 1 to 9), nine values (parts 10 to 18), then the cursor. The item
// indices used in draw have to follow this order, since the page is built from this table and the
// work block's item array together.
const MatchMenuCmd kPageTable[] = {
    {DISPLAY_PAGE_SEQ, MN_PAGE_STATIC_TEXT, kTitlePart},
    DISPLAY_ROW_PARTS(kLabelPart),
    DISPLAY_ROW_PARTS(kValuePart),
    {DISPLAY_PAGE_SEQ, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};
#undef DISPLAY_ROW_PARTS
constexpr int kPageTableCount = int(sizeof kPageTable / sizeof kPageTable[0]);

// Null while the screen is closed. Every key handler checks it first, as does the frame callback.
DisplayOptionsWork* gWork;

bool busy() { return onlNetBusy() != 0; }
bool wideCamera() { return hudOptCameraKindHigh() != 0; }
// Turns a missing text into an empty string, so that the formatting and item calls below do not
// receive null.
const char* text(uint32_t id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}
// Gives 0 or 1: with the word at 0x0208, element 3 gives 1 (0x0208 >> 3 is 0x41) and element 4
// gives 0.
int bitOf(int element) { return (DisplayOptionsWord >> element) & 1; }

// Both sides played by the computer: the side-indicator row is passed over.
bool bothCpu() { return hudSideIsCpu(0) && hudSideIsCpu(1); }

// Hands the radar a colour for both sides at once, so a change to one side also resends the other.
// It must run after any direct write to optRadarColour, which by itself changes nothing on screen.
void pushColours() {
    const uint8_t* a = optRadarColour[0] ? optRadarPalette[optRadarColour[0]] : nullptr;
    const uint8_t* b = optRadarColour[1] ? optRadarPalette[optRadarColour[1]] : nullptr;
    uint8_t kit[2][4];
    hudTeamColour(0, kit[0]);
    hudTeamColour(1, kit[1]);
    hudRadarSetPaletteColours(a ? a : kit[0], b ? b : kit[1]);
}

// Redraws every row from the live settings instead of cached values, so any change has to be
// applied before this is called. Rows past rowCount are hidden, which lets one page layout serve
// lists of different lengths.
void draw(DisplayOptionsWork* w) {
    for (int r = 0; r < DISPLAY_ROWS_MOST; r++) {
        const bool offered = r < w->rowCount;
        mnItemShow(&w->items[DISPLAY_ITEM_LABEL + r], offered ? 1 : 0);
        mnItemShow(&w->items[DISPLAY_ITEM_VALUE + r], offered ? 1 : 0);
        if (!offered) continue;
        const int e = optEffectiveRow(w->rowKind, r);
        mnItemSetString(&w->items[DISPLAY_ITEM_LABEL + r], text(DISPLAY_T_LABEL + uint32_t(e)));
        char value[40];
        optRowValueText(e, value, sizeof value);
        mnItemSetString(&w->items[DISPLAY_ITEM_VALUE + r], value);
        // Grey wins over the cursor colour, so a side-indicator row that has no use looks closed
        // even if the cursor is on it.
        const uint8_t colour = e == DISPLAY_E_SIDE_INDICATOR && bothCpu() ? DISPLAY_COLOUR_GREY
                               : r == w->row                             ? DISPLAY_COLOUR_CURSOR
                                                                         : DISPLAY_COLOUR_PLAIN;
        mnItemSetColour(&w->items[DISPLAY_ITEM_LABEL + r], colour);
        mnItemSetColour(&w->items[DISPLAY_ITEM_VALUE + r], colour);
    }
    pushColours();
    hudPickerCursorTo(&w->page, DISPLAY_ROWS_STEP, w->row);
}

// Clearing the slots to -1 matters because optScreenFinish calls this again after decide or
// cancel, and must not pass on handles that were already removed.
void removeKeys(DisplayOptionsWork* w, int32_t running) {
    pauseMenuKeysRemove(w->keys, DISPLAY_KEYS, running);
    for (int32_t& k : w->keys) k = -1;
}

void saveValues(DisplayOptionsWork* w) {
    DisplayOptionsSaved& s = w->saved;
    // Without colours by index both sides start from their kit colours.
    if (!hudRadarUsesPalette()) optRadarColour[0] = optRadarColour[1] = 0;
    s.byIndex = uint8_t(hudRadarUsesPalette());
    s.colour[0] = optRadarColour[0];
    s.colour[1] = optRadarColour[1];
    s.radarMode = uint8_t(optRadarMode());
    s.switchA = uint8_t(bitOf(ELEMENT_SWITCH_A));
    s.sideIndicator = uint8_t(bitOf(ELEMENT_SIDE_INDICATOR));
    s.clock = uint8_t(bitOf(ELEMENT_CLOCK));
    s.score = uint8_t(bitOf(ELEMENT_SCORE));
    s.markers = uint8_t(bitOf(ELEMENT_MARKERS));
    s.switchB = uint8_t(bitOf(ELEMENT_SWITCH_B));
    if (m5GetSubMode() == 2) {
        if (const M5DisplayRecord* v = m5Values()) std::memcpy(s.m5Values, v->values, sizeof s.m5Values);
    }
}

void restoreValues(const DisplayOptionsWork* w) {
    const DisplayOptionsSaved& s = w->saved;
    hudRadarUsePalette(s.byIndex);
    optRadarColour[0] = s.colour[0];
    optRadarColour[1] = s.colour[1];
    optSetRadarMode(s.radarMode);
    mnHudShowElement(ELEMENT_SWITCH_A, s.switchA);
    mnHudShowElement(ELEMENT_SWITCH_B, s.switchB);
    mnHudShowElement(ELEMENT_SIDE_INDICATOR, s.sideIndicator);
    mnHudShowElement(ELEMENT_CLOCK, s.clock);
    mnHudShowElement(ELEMENT_SCORE, s.score);
    mnHudShowElement(ELEMENT_MARKERS, s.markers);
    if (PauseSetup.kind == kPauseKindM5Sub2) {
        m5SetValue(0, s.m5Values[0]);
        if (M5DisplayRecord* v = m5Values()) v->values[1] = s.m5Values[1];
    }
    // The indices were written directly above, without optSetRowValue, so the radar still has to
    // be given the colours.
    pushColours();
}

int32_t moveRow(int delta) {
    DisplayOptionsWork* w = gWork;
    if (!w || busy() || w->running != DISPLAY_OPEN) return PADEV_PASS;
    // A list without rows has nowhere to go.
    if (w->rowCount < 1) return PADEV_CONSUMED;
    int row = w->row;
    // The loop passes over the side-indicator row when both sides are computer-played, and is
    // bounded by rowCount so it must end. Adding rowCount keeps the remainder from going negative:
    // in a list of 7, up from row 0 gives (0 - 1 + 7) % 7 = 6.
    for (int n = 0; n < w->rowCount; n++) {
        row = (row + delta + w->rowCount) % w->rowCount;
        if (!(optEffectiveRow(w->rowKind, row) == DISPLAY_E_SIDE_INDICATOR && bothCpu())) break;
    }
    w->row = row;
    SD_call(SND_MOVE);
    draw(w);
    return PADEV_CONSUMED;
}

// Button 3 (left) is -1 and button 2 (right) +1; the radar mode goes by 2 and 1 modulo 3.
int32_t changeRow(int delta) {
    DisplayOptionsWork* w = gWork;
    if (!w || busy() || w->running != DISPLAY_OPEN || w->rowCount < 1) return PADEV_PASS;
    const int e = optEffectiveRow(w->rowKind, w->row);
    const int v = optGetRowValue(e);
    if (e == DISPLAY_E_RADAR) {
        // Adding 2 modulo 3 is a step back without a negative remainder: left takes 0 to 2 and 2
        // to 1, right takes 2 to 0.
        optSetRowValue(e, (v + (delta < 0 ? 2 : 1)) % kRadarModes);
    } else if (e == DISPLAY_E_COLOUR_0 || e == DISPLAY_E_COLOUR_1) {
        optSetRowValue(e, (v + delta + DISPLAY_COLOURS) % DISPLAY_COLOURS);
        // Colours by index must be switched on along with the choice, since saveValues clears both
        // indices at the next opening if they are off.
        hudRadarUsePalette(1);
    } else {
        optSetRowValue(e, v ? 0 : 1);
    }
    SD_call(SND_VALUE);
    draw(w);
    return PADEV_CONSUMED;
}

}  // namespace

// Returns 0 for off, otherwise 1 or 2 from the variant bit of the current camera class. Wide and
// ordinary cameras have separate bits, so the same word can give mode 2 under one and mode 1 under
// the other.
int optRadarMode() {
    if (!(DisplayOptionsWord & DISPLAY_RADAR)) return 0;
    return 1 + bitOf(wideCamera() ? ELEMENT_VARIANT_B : ELEMENT_VARIANT_A);
}

void optSetRadarMode(int mode) {
    const int wide = wideCamera() ? 1 : 0;
    if (mode <= 0) {
        mnHudShowElement(ELEMENT_RADAR, 0);
        // The variant bits are left alone when the radar is turned off. The placement is set only
        // while the HUD task exists.
        if (hudTask()) hudRadarSetPlacement(wide, wide);
        return;
    }
    mnHudShowElement(ELEMENT_RADAR, 1);
    mnHudShowElement(wide ? ELEMENT_VARIANT_B : ELEMENT_VARIANT_A, mode >= 2 ? 1 : 0);
}

// Picks the list and its row count from the pause kind first, then from mode five's sub-mode. An
// unlisted sub-mode, such as the 6 returned outside game mode 5, gives 0 rows: the page then shows
// only its title and cursor, and the value keys pass.
int optRowList(int pauseKind, int* rowKind) {
    int kind = DISPLAY_LIST_A, count = 0;
    bool listA = false;
    for (int k : kRowListAKinds) listA = listA || k == pauseKind;
    if (listA) {
        count = DISPLAY_ROWS_MOST;
    } else {
        switch (m5GetSubMode()) {
        case 0: kind = DISPLAY_LIST_B, count = 7; break;
        case 2: kind = DISPLAY_LIST_M5_SUB2, count = 6; break;
        case 3:
        case 5: kind = DISPLAY_LIST_SHORT, count = 4; break;
        case 4:
            if (m5Sub4Check() == 1) kind = DISPLAY_LIST_B, count = 7;
            else kind = DISPLAY_LIST_SHORT, count = 4;
            break;
        default: break;
        }
    }
    if (rowKind) *rowKind = kind;
    return count;
}

// Maps a list position to the row's meaning, which labels, values and switches are keyed by. The
// first rows are common to the lists. List B replaces position 6 with its own markers row, and the
// sub-mode 2 list turns positions 4 and 5 into 9 and 10.
int optEffectiveRow(int rowKind, int row) {
    if (rowKind == DISPLAY_LIST_B && row == 6) return DISPLAY_E_MARKERS_B;
    if (rowKind == DISPLAY_LIST_M5_SUB2 && row >= 4) return row + 5;
    return row;
}

int optGetRowValue(int e) {
    switch (e) {
    case DISPLAY_E_RADAR: return optRadarMode();
    case DISPLAY_E_COLOUR_0:
    case DISPLAY_E_COLOUR_1: return optRadarColour[e - DISPLAY_E_COLOUR_0];
    case DISPLAY_E_MENU_BYTE: return pmPauseMenuWork() ? pmPauseMenuWork()[0] : 0;
    case DISPLAY_E_M5_VALUE: return m5Values() ? int(m5Values()->values[0]) : 0;
    default: return e >= 0 && e < 12 && kSwitchElement[e] >= 0 ? bitOf(kSwitchElement[e]) : 0;
    }
}

void optSetRowValue(int e, int value) {
    switch (e) {
    case DISPLAY_E_RADAR: optSetRadarMode(value); break;
    case DISPLAY_E_COLOUR_0:
    case DISPLAY_E_COLOUR_1:
        // An index out of range falls back to 0, the kit colour, which keeps the palette lookup in
        // pushColours within the table.
        optRadarColour[e - DISPLAY_E_COLOUR_0] = uint8_t(value >= 0 && value < DISPLAY_COLOURS ? value : 0);
        pushColours();
        break;
    case DISPLAY_E_MENU_BYTE:
        if (uint8_t* b = pmPauseMenuWork()) b[0] = uint8_t(value);
        break;
    case DISPLAY_E_M5_VALUE: m5SetValue(0, uint32_t(value)); break;
    default:
        if (e >= 0 && e < 12 && kSwitchElement[e] >= 0) mnHudShowElement(kSwitchElement[e], value ? 1 : 0);
        break;
    }
}

void optRowValueText(int e, char* out, int size) {
    if (!out || size <= 0) return;
    const int v = optGetRowValue(e);
    switch (e) {
    case DISPLAY_E_RADAR: {
        // Mode 1 takes the first label of the camera class's pair and mode 2 the second.
        const uint32_t id = v == 0 ? kRadarOff : (wideCamera() ? kRadarWide : kRadarOrdinary)[v >= 2 ? 1 : 0];
        std::snprintf(out, size_t(size), "%s", text(id));
        break;
    }
    case DISPLAY_E_COLOUR_0:
    case DISPLAY_E_COLOUR_1:
        if (v == 0) {
            std::snprintf(out, size_t(size), "%s", text(kKitColour));
        } else {
            const int32_t n = v;
            sprTextFormat(out, size_t(size), text(kColourNumber), &n, 1, nullptr, 0);
        }
        break;
    case DISPLAY_E_M5_VALUE: {
        const int32_t n = v;
        sprTextFormat(out, size_t(size), text(kColourNumber), &n, 1, nullptr, 0);
        break;
    }
    default: std::snprintf(out, size_t(size), "%s", text(v ? kOn : kOff)); break;
    }
}

DisplayOptionsWork* optWork() { return gWork; }

int32_t optItemOpen(int, int, int, int32_t) {
    // A non-null hudPauseScreenWork means a pause screen is already open, so a second one is
    // refused.
    if (PauseSetup.menuLock || hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<DisplayOptionsWork*>(memCalloc(1, sizeof(DisplayOptionsWork)));
    // Nothing has been suspended or slid away yet, so a failed allocation leaves the pause menu as
    // it was.
    if (!w) return PADEV_CONSUMED;
    mnPadEvSuspendAll();
    SD_call(SND_DECIDE);
    hudPauseMenuSlide(1);
    hudPauseScreenWork = w;
    gWork = w;
    // Must come before the first draw: it may reset the colour indices, which draw sends to the
    // radar, and cancel needs the values from before any change.
    saveValues(w);
    w->rowCount = optRowList(PauseSetup.kind, &w->rowKind);
    w->row = 0;
    w->running = DISPLAY_OPEN;
    const PadEvCallback keys[DISPLAY_KEYS] = {optKeyDecide, optKeyCancel, optKeyUp, optKeyDown, optKeyLeft, optKeyRight};
    pauseMenuKeysSet(PauseFlags.pad, w->keys, keys, DISPLAY_KEYS);
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), kPageTable, kPageTableCount);
    hudPickerPlace(&w->page, kPageTable, kPageTableCount, DISPLAY_ROWS_STEP);
    draw(w);
    w->task = pauseEvSetStart(optScreenFrame, optScreenFinish, 0);
    return PADEV_CONSUMED;
}

int32_t optKeyUp(int, int, int, int32_t) { return moveRow(-1); }
int32_t optKeyDown(int, int, int, int32_t) { return moveRow(1); }
int32_t optKeyLeft(int, int, int, int32_t) { return changeRow(-1); }
int32_t optKeyRight(int, int, int, int32_t) { return changeRow(1); }

int32_t optKeyDecide(int, int, int, int32_t handle) {
    DisplayOptionsWork* w = gWork;
    if (!w || busy() || w->running != DISPLAY_OPEN) return PADEV_PASS;
    removeKeys(w, handle);
    w->running = DISPLAY_CLOSING;
    SD_call(SND_DECIDE);
    uint8_t* options = dbGetGameOptions();
    // The settings are already live, so this only keeps the switches for later. The low byte goes
    // first: a word of 0x0205 stores 0x05 at offset 8 and 0x02 at offset 9. The colour indices are
    // not part of this word.
    if (PauseSetup.kind <= kPauseKindsStored && options) {
        options[kGameOptionsFlagWord] = uint8_t(DisplayOptionsWord & 0xFF);
        options[kGameOptionsFlagWord + 1] = uint8_t(DisplayOptionsWord >> 8);
    }
    return PADEV_REMOVE_STOP;
}

int32_t optKeyCancel(int, int, int, int32_t handle) {
    DisplayOptionsWork* w = gWork;
    if (!w || busy() || w->running != DISPLAY_OPEN) return PADEV_PASS;
    restoreValues(w);
    removeKeys(w, handle);
    w->running = DISPLAY_CLOSING;
    SD_call(SND_BACK);
    return PADEV_REMOVE_STOP;
}

// Returns 1 once a key has marked the screen as closing. Leaving the teardown to the task means
// that no key handler frees the block it is working on.
int32_t optScreenFrame(uint32_t) {
    DisplayOptionsWork* w = gWork;
    return !w || w->running == DISPLAY_CLOSING ? 1 : 0;
}

int32_t optScreenFinish(uint32_t) {
    mnPadEvResumeAll();
    if (DisplayOptionsWork* w = gWork) {
        removeKeys(w, -1);
        // The page lies inside the work block, so it has to be destroyed before the block is
        // freed.
        mnPageDestroy(&w->page);
        memFree(w);
    }
    gWork = nullptr;
    // Clearing this lets optItemOpen accept the next opening.
    hudPauseScreenWork = nullptr;
    hudPauseMenuSlide(0);
    mnPauseRefresh();
    return 1;
}
