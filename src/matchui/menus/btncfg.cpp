// The button configuration screen and its frame driver. The screen edits a
// working copy of every pad's configuration; each swap and reset is applied
// at once, the finish applies once more, and a cancel restores every pad as
// it was when the screen opened.
#include "matchui/menus/btncfg.h"

#include <cstring>

#include "database/database.h"
#include "match/core/iconpad.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/soundopts.h"
#include "matchui/menus/subloaders.h"
#include "matchui/menus/support.h"
#include "matchui/pauseflags.h"
#include "net/online/menuseams.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "save/filelist.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/header.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/msgwindow.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

// Lets a player remap one pad's eight button slots on two maps and change its settings, driven by
// mmBtnCfgScreen, which steps through build, uncover, input and close, and answers 1 once
// finished. Each input step sends the buttons to the handler of the focused area; the handlers
// change the shared work record and raise bits in mmRedrawBits. mmBtnCfgRedraw then turns those
// bits into text, cursor and picture changes. Init has to run before Load, and Load before Build,
// because each relies on what the one before left in the record.
ButtonMapWork mmBtnCfg;
uint8_t mmBtnCfgDriverStep, mmBtnCfgCloseStep;

// The configuration byte that stores each slot's action code, by map and slot. Slot 0 of map 0 is
// byte 20, and the same slot of map 1 is byte 28.
const uint8_t mmBtnCfgMapByte[BC_MAPS][BC_SLOTS] = {
    {20, 21, 19, 22, 17, 18, 15, 16},
    {28, 29, 27, 30, 25, 26, 23, 24},
};
// Codes 8 to 11 sit in the same slots, 4 to 7, on both maps. mmBtnCfgSwap keeps the two maps in
// step for these codes.
const uint32_t mmBtnCfgDefaults[BC_MAPS][BC_SLOTS] = {
    {13, 14, 12, 15, 10, 11, 8, 9},
    {17, 18, 16, 19, 10, 11, 8, 9},
};
// Rows 4 and 5 are not used.
const uint8_t mmBtnCfgSettingMax[BC_SETTINGS] = {4, 1, 1, 1, 0, 0, 1};

namespace {
// Setting s[k] is configuration byte kSettingByte[k]; -1 unused.
constexpr int8_t kSettingByte[BC_SETTINGS] = {1, 3, 0, 4, -1, -1, 2};
constexpr uint8_t kSettingDefault[BC_SETTINGS] = {0, 0, 1, 0, 0, 0, 0};
// Slots the keeper's kick may sit in.
constexpr uint8_t kKickSlotA = 4, kKickSlotB = 6;
constexpr uint32_t kSharedFirst = 8, kSharedLast = 11;  // actions of both maps
constexpr uint32_t kHeader = 0x50000, kDialogText = 0xcc000b, kText28 = 0x6f000e;
constexpr uint32_t kMapTitle[BC_MAPS] = {0x50014, 0x50013};
constexpr int kGuideMapA = 6, kGuideMapB = 7;
constexpr uint32_t kHelpTop[2] = {0xc80026, 0xcc0007};
constexpr uint32_t kHelpMap = 0xcc0000, kHelpMapSelected = 0xcc0001;
constexpr uint32_t kHelpSetting0 = 0xcc0002;  // ..0xcc0006 by value
constexpr uint32_t kHelpSetting1[2] = {0x50026, 0x50025};
constexpr uint32_t kHelpSettingRow[BC_SETTINGS] = {0, 0, 0xcc0008, 0xcc000d, 0, 0, 0xcc0009};
// Action names by code 8..19.
constexpr uint32_t kActionText[12] = {0x5001f, 0x5001e, 0x50008, 0x50009, 0x50019, 0x50015,
                                      0x50017, 0x50018, 0x5001d, 0x5001a, 0x5001b, 0x5001c};
constexpr uint32_t kLayouts[7] = {0x030102cc, 0x030102cd, 0x030102ce, 0x030102cf, 0x030102d1, 0x030102d0, 0x030102cc};
constexpr uint32_t kLayoutElsewhere = 0x102c5;
constexpr int kObjectSeqs[9] = {15, 11, 13, 14, 12, 16, 0, 1, 2};
constexpr int kVisibleRows = 4;
// Seven setting rows less the four visible ones leave 3 as the furthest scroll.
constexpr int kLastScroll = 3;
constexpr float kRowPitch = 22.0f;
constexpr int kScrollFrames = 4;
constexpr int kSlotTextFirst = 12;  // texts 12..19: the slots' action names
constexpr int kSettingLabelFirst = 20;  // texts 20..26: the setting rows' labels
// The value text of each setting row; row 3 shows a picture, rows 4 and 5 are unused.
constexpr int kSettingValueText[BC_SETTINGS] = {27, 28, 29, -1, -1, -1, 30};
constexpr float kArrowGap = 8.0f;
// X of the right arrow on row 3, indexed like the picture's step: setting 3 plus twice setting 6.
constexpr float kRow3ArrowX[4] = {123, 78, 210, 133};
constexpr uint32_t kRedrawCursor = 1, kRedrawSettings = 2, kRedrawMap = 4, kRedrawSelection = 8;

ButtonMapWork& w = mmBtnCfg;

bool inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }
// A pad number out of range falls back to pad 0, so the per-pad arrays can be indexed with the
// result.
uint8_t pad() { return w.pad < BC_PADS ? w.pad : 0; }
uint32_t& mapSlot(int map, int slot) { return w.map[pad()][map & 1][slot & 7]; }
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
// An index of -1, as kSettingValueText holds for rows without a text, and a text that was not
// created are both skipped, so callers need not test first.
void setText(int k, const char* s) {
    if (k >= 0 && k < 32 && w.texts[k]) mnLayoutTextSetString(w.texts[k], s);
}
void colour(int k, int c) {
    if (k < 0 || k >= 32 || !w.texts[k]) return;
    uint8_t rgba[4];
    mnGetColor(c, rgba);
    mnLayoutTextSetColour(w.texts[k], rgba);
}
void clearSelection() { w.first = w.second = BC_NONE; }
void redraw(uint32_t bits) { mmRedrawBits |= bits; }

// The selection is dropped because a chosen slot belongs to the map that was showing; kept, it
// would pair with a slot of the other map.
void flipMap() {
    SD_call(MM_SOUND_VALUE);
    w.activeMap ^= 1;
    clearSelection();
    mmSetButtonGuide(w.activeMap ? kGuideMapB : kGuideMapA);
    redraw(kRedrawMap | kRedrawSelection);
}
// Moves the cursor to a row of an area. The other areas keep their own row, but the scroll is
// shared, so every caller passes it along; areas other than the settings pass 0.
void focus(uint8_t area, int row, int scroll) {
    w.focus = area;
    if (area == BC_FOCUS_TOP) w.topRow = uint8_t(row);
    else if (area == BC_FOCUS_MAP) w.slot = uint8_t(row);
    else w.settingRow = uint8_t(row);
    w.scroll = uint8_t(scroll);
    redraw(kRedrawCursor);
}
bool dialogOpen() { return w.dialogUp != 0; }
void closeDialog() {
    if (w.dialog) mnMsgWindowDestroy(w.dialog);
    w.dialog = nullptr;
    w.dialogUp = 0;
}
}  // namespace

// Map 0 takes codes 8 to 15; map 1 takes 8 to 11 and 16 to 19. Code 12 is therefore valid on map 0
// only, and code 16 on map 1 only.
int mmBtnCfgValidCode(int map, uint32_t code) {
    if (map == 0) return code >= 8 && code <= 15;
    return (code >= 8 && code <= 11) || (code >= 16 && code <= 19);
}

// Fills every pad with the default maps, which mmBtnCfgLoad leaves in place wherever a stored code
// is not valid. It overwrites the layout, text and cursor pointers without destroying anything, so
// an earlier screen must have gone through mmBtnCfgFree.
void mmBtnCfgInit() {
    const uint8_t keepPad = w.pad;
    w = ButtonMapWork{};
    w.pad = keepPad;
    for (int p = 0; p < BC_PADS; p++)
        for (int m = 0; m < BC_MAPS; m++)
            for (int s = 0; s < BC_SLOTS; s++) w.map[p][m][s] = mmBtnCfgDefaults[m][s];
    // A pause in state 1 with a valid pad number decides whose configuration is edited; otherwise
    // it is the current pad, wrapped into range.
    w.pad = uint8_t(PauseFlags.state == 1 && PauseFlags.pad < BC_PADS ? PauseFlags.pad : svCurrentPad() % BC_PADS);
    clearSelection();
}

// Keeps the raw bytes in w.copy for a later cancel, then unpacks them into the maps and settings.
// A pad without a configuration is passed over and keeps what mmBtnCfgInit gave it.
void mmBtnCfgLoad() {
    for (int p = 0; p < BC_PADS; p++) {
        const uint8_t* c = dbGetPadConfig(uint32_t(p));
        if (!c) continue;
        std::memcpy(w.copy[p], c, BC_COPY_BYTES);
        for (int m = 0; m < BC_MAPS; m++)
            for (int s = 0; s < BC_SLOTS; s++) {
                const uint8_t code = c[mmBtnCfgMapByte[m][s]];
                // A code its map does not accept is ignored. If byte 20 holds 16, slot 0 of map 0
                // stays at its default, 13.
                if (mmBtnCfgValidCode(m, code)) w.map[p][m][s] = code;
            }
        for (int k = 0; k < BC_SETTINGS; k++)
            if (kSettingByte[k] >= 0) w.setting[p][k] = c[kSettingByte[k]];
    }
}

// With apply set, packs the maps and used settings of all pads into their configurations and
// leaves the other bytes alone. With apply 0 it copies back the bytes saved by mmBtnCfgLoad, which
// undoes swaps and resets already written.
void mmBtnCfgWriteBack(int apply) {
    for (int p = 0; p < BC_PADS; p++) {
        uint8_t* c = dbGetPadConfig(uint32_t(p));
        if (!c) continue;
        if (!apply) {
            std::memcpy(c, w.copy[p], BC_COPY_BYTES);
            continue;
        }
        for (int m = 0; m < BC_MAPS; m++)
            for (int s = 0; s < BC_SLOTS; s++)
                if (mmBtnCfgValidCode(m, w.map[p][m][s])) c[mmBtnCfgMapByte[m][s]] = uint8_t(w.map[p][m][s]);
        for (int k = 0; k < BC_SETTINGS; k++)
            if (kSettingByte[k] >= 0) c[kSettingByte[k]] = w.setting[p][k];
    }
}

// The write-back takes effect at once, but w.copy is untouched, so a cancel still brings back the
// configuration from before the reset.
void mmBtnCfgResetPad(int p) {
    if (p < 0 || p >= BC_PADS) return;
    for (int m = 0; m < BC_MAPS; m++)
        for (int s = 0; s < BC_SLOTS; s++) w.map[p][m][s] = mmBtnCfgDefaults[m][s];
    for (int k = 0; k < BC_SETTINGS; k++) w.setting[p][k] = kSettingDefault[k];
    mmBtnCfgWriteBack(1);
}

// Tries the exchange on a local copy and looks where the keeper's kick ends up: only slots 4 and 6
// will do. Moving it from slot 4 to 6 passes, from 4 to 0 is refused. A map that does not hold the
// action allows any exchange.
int mmBtnCfgSwapAllowed() {
    if (w.first >= BC_SLOTS || w.second >= BC_SLOTS) return 0;
    uint32_t m[BC_SLOTS];
    std::memcpy(m, w.map[pad()][w.activeMap & 1], sizeof m);
    const uint32_t t = m[w.first];
    m[w.first] = m[w.second];
    m[w.second] = t;
    for (int s = 0; s < BC_SLOTS; s++)
        if (m[s] == BC_ACTION_KEEPER_KICK) return s == kKickSlotA || s == kKickSlotB;
    return 1;
}

void mmBtnCfgSwap() {
    if (w.first >= BC_SLOTS || w.second >= BC_SLOTS) return;
    const int a = w.first, b = w.second;
    const uint32_t x = mapSlot(w.activeMap, a), y = mapSlot(w.activeMap, b);
    mapSlot(w.activeMap, a) = y;
    mapSlot(w.activeMap, b) = x;
    auto shared = [](uint32_t c) { return c >= kSharedFirst && c <= kSharedLast; };
    // Actions 8 to 11 belong to both maps, so moving one exchanges the same two slots on the other
    // map too. From the defaults, swapping slots 0 and 5 on map 0 trades 13 with 11, and map 1
    // then trades 17 with 11. Swapping slots 0 and 1 moves 13 and 14 and leaves map 1 alone.
    if (shared(x) || shared(y)) {
        const int other = w.activeMap ^ 1;
        const uint32_t t = mapSlot(other, a);
        mapSlot(other, a) = mapSlot(other, b);
        mapSlot(other, b) = t;
    }
    mmBtnCfgWriteBack(1);
    clearSelection();
}

void mmBtnCfgErrorDialog(int) {
    // These are static so that the pointers handed to the window remain valid after this function
    // returns.
    static MnMsgEntry entry;
    static const MnMsgEntry* list[1];
    static MnMsgLines lines;
    entry = MnMsgEntry{2, nullptr, kDialogText};
    list[0] = &entry;
    lines = MnMsgLines{list, 1};
    closeDialog();
    w.dialog = mnMsgWindowCreate(23);
    if (w.dialog) {
        mnMsgWindowSetLines(w.dialog, &lines);
        mnMsgWindowOpen(w.dialog);
    }
    // Set even when no window could be created; the map input then still waits for confirm or back
    // before it goes on.
    w.dialogUp = 1;
}

void mmBtnCfgHelp() {
    uint32_t id = 0;
    switch (w.focus) {
    case BC_FOCUS_TOP: id = kHelpTop[w.topRow & 1]; break;
    case BC_FOCUS_MAP: id = w.first != BC_NONE ? kHelpMapSelected : kHelpMap; break;
    default: {
        const int r = w.settingRow < BC_SETTINGS ? w.settingRow : 0;
        const uint8_t v = w.setting[pad()][r];
        // Row 0 has one help line per value, so value 3 gives 0xcc0005, and a value above 4 uses
        // the line of value 0. Row 1 has one line for each of its two values, and the other rows
        // have a single line. An id of 0 leaves the help line as it is.
        id = r == 0 ? kHelpSetting0 + (v <= 4 ? v : 0) : r == 1 ? kHelpSetting1[v & 1] : kHelpSettingRow[r];
        break;
    }
    }
    if (id) mmSetHelpLine(id);
}

// Row 0 ends the screen: confirm keeps the changes and back cancels them, both answering 1. Row 1
// resets the pad on confirm, while back there only returns to row 0.
uint32_t mmBtnCfgTopInput() {
    const uint8_t p = pad();
    const uint32_t dir = mdslDirRepeat[p], button = mdslButton[p];
    if (dir == MDSL_UP) {
        SD_call(MM_SOUND_CURSOR);
        if (w.topRow == 0) focus(BC_FOCUS_SETTINGS, 6, kLastScroll);
        else focus(BC_FOCUS_TOP, w.topRow - 1, 0);
    } else if (dir == MDSL_DOWN) {
        SD_call(MM_SOUND_CURSOR);
        if (w.topRow >= 1) focus(BC_FOCUS_MAP, 0, 0);
        else focus(BC_FOCUS_TOP, w.topRow + 1, 0);
    } else if (button == MDSL_CONFIRM) {
        SD_call(MM_SOUND_CONFIRM);
        if (w.topRow == 0) {
            w.apply = 1;
            return 1;
        }
        mmBtnCfgResetPad(p);
        // The selection bit also redraws the slots' action names, so the reset map shows without
        // the map bit.
        redraw(kRedrawSelection | kRedrawSettings);
    } else if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        if (w.topRow == 0) {
            w.apply = 0;
            return 1;
        }
        focus(BC_FOCUS_TOP, 0, 0);
    }
    return 0;
}

void mmBtnCfgMapInput() {
    const uint8_t p = pad();
    const uint32_t dir = mdslDirRepeat[p], button = mdslButton[p];
    // An open dialog takes all the input, and confirm or back closes it, so the cursor and the
    // selection cannot change beneath it.
    if (dialogOpen()) {
        if (button == MDSL_CONFIRM || button == MDSL_BACK) {
            SD_call(MM_SOUND_BACK);
            closeDialog();
        } else if (w.dialog) {
            mnMsgWindowUpdate(w.dialog);
        }
        return;
    }
    const bool selected = w.first != BC_NONE;
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        SD_call(MM_SOUND_CURSOR);
        const int step = dir == MDSL_UP ? -1 : 1;
        const int to = int(w.slot) + step;
        // Without a selection the cursor leaves the map at either end. With one it wraps from slot
        // 7 to slot 0 and back, so the player stays in the map until the second slot is chosen or
        // the first is dropped.
        if (!selected && to < 0) focus(BC_FOCUS_TOP, 1, 0);
        else if (!selected && to >= BC_SLOTS) focus(BC_FOCUS_SETTINGS, 0, 0);
        else focus(BC_FOCUS_MAP, (to + BC_SLOTS) % BC_SLOTS, 0);
    } else if (button == MDSL_CONFIRM) {
        if (!selected) {
            SD_call(MM_SOUND_CONFIRM);
            w.first = w.slot;
        } else {
            // The second confirm tries the swap. Choosing the same slot twice exchanges it with
            // itself, which changes nothing but ends the selection. Both outcomes clear the
            // selection, and only a refusal opens the dialog.
            w.second = w.slot;
            if (mmBtnCfgSwapAllowed()) {
                SD_call(MM_SOUND_CONFIRM);
                mmBtnCfgSwap();
            } else {
                SD_call(MM_SOUND_REFUSED);
                clearSelection();
                mmBtnCfgErrorDialog(int(BC_ACTION_KEEPER_KICK));
            }
        }
        redraw(kRedrawSelection | kRedrawCursor);
    } else if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        if (!selected) focus(BC_FOCUS_TOP, 0, 0);
        else clearSelection();
        redraw(kRedrawSelection | kRedrawCursor);
    }
}

void mmBtnCfgSettingsInput() {
    const uint8_t p = pad();
    const uint32_t dir = mdslDirRepeat[p], button = mdslButton[p];
    int row = w.settingRow;
    if (dir == MDSL_UP) {
        SD_call(MM_SOUND_CURSOR);
        // Going up from row 6 jumps over the unused rows to row 3, which is then the top row of
        // the window.
        if (row == 6) focus(BC_FOCUS_SETTINGS, 3, kLastScroll);
        else if (row == 0) focus(BC_FOCUS_MAP, 7, 0);
        else focus(BC_FOCUS_SETTINGS, row - 1, w.scroll > 0 ? w.scroll - 1 : 0);
    } else if (dir == MDSL_DOWN) {
        SD_call(MM_SOUND_CURSOR);
        // Rows 4 and 5 are not used: row 3 goes on to row 6.
        if (row == 3 || row == 4) focus(BC_FOCUS_SETTINGS, 6, kLastScroll);
        else if (row >= 6) focus(BC_FOCUS_TOP, 0, 0);
        else {
            const int to = row + 1;
            focus(BC_FOCUS_SETTINGS, to, to >= w.scroll + kVisibleRows ? w.scroll + 1 : w.scroll);
        }
    } else if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        SD_call(MM_SOUND_VALUE);
        const int max = mmBtnCfgSettingMax[row];
        // Values wrap at both ends: on row 0, whose maximum is 4, left from 0 gives 4 and right
        // from 4 gives 0. The new value stays in the work record until the next write-back.
        int v = int(w.setting[p][row]) + (dir == MDSL_LEFT ? -1 : 1);
        if (v < 0) v = max;
        if (v > max) v = 0;
        w.setting[p][row] = uint8_t(v);
        // The cursor bit is needed as well because drawing the cursor also sets the help line,
        // which can depend on the value.
        redraw(kRedrawSettings | kRedrawCursor);
    } else if (button == MDSL_CONFIRM || button == MDSL_BACK) {
        focus(BC_FOCUS_TOP, 0, 0);
    }
}

void mmBtnCfgDrawCursor() {
    const int step = w.focus == BC_FOCUS_SETTINGS ? (w.settingRow == 3 ? 3 : 2) : w.focus;
    for (int k = 6; k <= 7; k++)
        if (w.objects[k]) sprLayoutSetStep(w.objects[k], step);
    // All texts go back to the normal colour first, so the earlier row loses its highlight without
    // anyone having to remember which it was.
    for (int k = 0; k < 32; k++) colour(k, MM_COLOUR_NORMAL);
    if (w.focus == BC_FOCUS_TOP) colour(2 + (w.topRow & 1), MM_COLOUR_SELECTED);
    else if (w.focus == BC_FOCUS_MAP) colour(kSlotTextFirst + (w.slot & 7), MM_COLOUR_SELECTED);
    else if (w.settingRow < BC_SETTINGS) {
        colour(kSettingLabelFirst + w.settingRow, MM_COLOUR_SELECTED);
        colour(kSettingValueText[w.settingRow], MM_COLOUR_SELECTED);
    }
    // The settings row is counted from the top of the window: row 6 at scroll 3 puts the cursor on
    // the fourth line, 66 units below the first.
    const int row = w.focus == BC_FOCUS_TOP ? w.topRow : w.focus == BC_FOCUS_MAP ? w.slot : w.settingRow - w.scroll;
    float r[4];
    if (w.cursors[0] && w.objects[6] && sprLayoutGetPartRect(w.objects[6], 0, r)) {
        const SprRect rect{r[0], r[1] + float(row) * kRowPitch, r[2], r[3]};
        mnCmncsrSetRect(w.cursors[0], &rect);
    }
    mmBtnCfgHelp();
}

void mmBtnCfgDrawSettings() {
    const uint8_t* s = w.setting[pad()];
    constexpr uint32_t kRow0[5] = {0x5000e, 0x5000f, 0x50010, 0x50011, 0x50012};
    constexpr uint32_t kRow1[2] = {0x5000e, 0x5000f};
    constexpr uint32_t kRow2[2] = {0x6c000b, 0x6c000a};
    constexpr uint32_t kRow6[2] = {0x5000c, 0x50015};
    // Loading does not limit the settings, so the text tables are indexed with a value brought
    // into range: above 4 counts as 0 on row 0, and the two-way rows use the lowest bit.
    setText(27, text(kRow0[s[0] <= 4 ? s[0] : 0]));
    setText(28, text(kRow1[s[1] & 1]));
    setText(29, text(kRow2[s[2] & 1]));
    setText(30, text(kRow6[s[6] & 1]));
    // Row 3 with row 6 picks the picture's step.
    if (w.objects[4]) sprLayoutSetStep(w.objects[4], (s[3] & 1) + 2 * (s[6] & 1));
}

void mmBtnCfgDrawMapTitle() { setText(0, text(kMapTitle[w.activeMap & 1])); }

void mmBtnCfgDrawMap() {
    for (int s = 0; s < BC_SLOTS; s++) {
        const uint32_t code = mapSlot(w.activeMap, s);
        setText(kSlotTextFirst + s, code >= 8 && code <= 19 ? text(kActionText[code - 8]) : "");
    }
}

void mmBtnCfgDrawSelection() {
    if (!w.cursors[1]) return;
    mnCmncsrShow(w.cursors[1], w.first != BC_NONE ? 1 : 0);
    float r[4];
    if (w.first != BC_NONE && w.objects[6] && sprLayoutGetPartRect(w.objects[6], 0, r)) {
        const SprRect rect{r[0], r[1] + float(w.first) * kRowPitch, r[2], r[3]};
        mnCmncsrSetRect(w.cursors[1], &rect);
    }
}

// Runs on every redraw, even with no bits raised, because the list slides over several frames. It
// also sets which rows and arrows show.
void mmBtnCfgScroll() {
    const float target = -float(w.scroll) * kRowPitch;
    bool moving = w.listY != target;
    if (moving) {
        w.scrollCounter = uint8_t((w.scrollCounter + 1) % kScrollFrames);
        const float quarter = kRowPitch / float(kScrollFrames);
        w.listY += w.listY < target ? quarter : -quarter;
        // A one-row move takes four steps of 5.5 units. When the counter comes round to 0 the list
        // jumps to the target whatever the distance: from scroll 0 to 3 it passes -5.5, -11 and
        // -16.5, then lands on -66.
        if (w.scrollCounter == 0 || (w.listY - target) * (w.listY - target) < quarter * quarter / 4) w.listY = target;
        moving = w.listY != target;
    }
    // The settings list and the picture on its row 3 move together; a row
    // out of the four-row window is not shown.
    for (int k = 3; k <= 4; k++) {
        if (!w.objects[k]) continue;
        float at[4];
        sprLayoutGetPosition(w.objects[k], at);
        at[1] = w.listY;
        sprLayoutSetPosition(w.objects[k], at);
    }
    // Rounds to the nearest row, so halfway through a slide, at -11, row 1 already counts as the
    // first shown.
    const int firstShown = int(-w.listY / kRowPitch + 0.5f);
    for (int r = 0; r < BC_SETTINGS; r++) {
        const uint8_t shown = r >= firstShown && r < firstShown + kVisibleRows ? 1 : 0;
        if (LayoutPart* t = w.texts[kSettingLabelFirst + r]) mnLayoutTextShow(t, shown);
        if (kSettingValueText[r] >= 0 && w.texts[kSettingValueText[r]]) mnLayoutTextShow(w.texts[kSettingValueText[r]], shown);
    }
    if (w.objects[4]) sprLayoutSetVisible(w.objects[4], firstShown <= 3 && 3 < firstShown + kVisibleRows ? 1 : 0);
    mmScrollBarSetPos(float(w.scroll) / float(kLastScroll));
    // The arrows are hidden while the list slides and outside the settings, so they are placed
    // only against rows at rest.
    if (moving || w.focus != BC_FOCUS_SETTINGS) {
        mmArrowSlotShow(0, 0);
        mmArrowSlotShow(1, 0);
        return;
    }
    mmArrowSlotShow(0, 1);
    mmArrowSlotShow(1, 1);
    if (w.settingRow == 3 && w.objects[4]) {
        const uint8_t* s = w.setting[pad()];
        mmArrowSlotPlaceAtPart(0, w.objects[4], 10);
        float x, y;
        mmArrowSlotGetXY(0, &x, &y);
        mmArrowSlotSetXY(1, kRow3ArrowX[(s[3] & 1) + 2 * (s[6] & 1)], y);
    } else if (w.objects[3] && w.settingRow < BC_SETTINGS && kSettingValueText[w.settingRow] >= 0) {
        const int k = kSettingValueText[w.settingRow];
        mmArrowSlotPlaceAroundText(0, 1, w.objects[3], uint32_t(k), w.texts[k], kArrowGap);
    }
}

void mmBtnCfgBuild() {
    // The main menu has a layout for each language row; everywhere else one layout serves all.
    const uint32_t layout = inMainMenu() ? kLayouts[sprLangRow(sysGetLanguage(1), 7)] : kLayoutElsewhere;
    if (LayoutDef* def = sprLayoutDefFind(layout)) {
        for (int k = 0; k < 9; k++)
            w.objects[k] = mnLayoutCreate(def, kObjectSeqs[k], k == 5 ? int(pad()) : 0, 0, 0, 1);
        for (int k = 2; k <= 19; k++) w.texts[k] = w.objects[2] ? mnLayoutAddTextPart(w.objects[2], k) : nullptr;
        // The setting texts hang on object 3, the one mmBtnCfgScroll moves, while texts 0 to 19
        // hang on object 2, which stays put.
        for (int k = 20; k <= 31; k++) w.texts[k] = w.objects[3] ? mnLayoutAddTextPart(w.objects[3], k) : nullptr;
        for (int k = 0; k <= 1; k++) w.texts[k] = w.objects[2] ? mnLayoutAddTextPart(w.objects[2], k) : nullptr;
        setText(28, text(kText28));
        float r[4];
        if (w.objects[2] && sprLayoutGetPartRect(w.objects[2], 5, r)) mmScrollBarCreate(r[0], r[1], 10, 4, r[3], 4, r[3] / 4);
    }
    mmArrowSlotCreate(0, 0);
    mmArrowSlotCreate(1, 1);
    mmSetButtonGuide(kGuideMapA);
    if (inMainMenu()) mmSetHeader(kHeader);
    else if (sysModeGet(0) != SYS_MODE_15_ONLINE) mnHeaderSetTitle(kHeader);
    w.cursors[0] = mnCmncsrCreateDefault();
    w.cursors[1] = mnCmncsrCreateDefault();
    // All bits are raised so that the first mmBtnCfgRedraw fills every text and places both
    // cursors.
    redraw(kRedrawCursor | kRedrawSettings | kRedrawMap | kRedrawSelection);
}

// Destroys the dialog, then the texts before the layouts they were added to. Each pointer is set
// to null, so a second call finds none of them left to destroy.
void mmBtnCfgFree() {
    closeDialog();
    for (LayoutPart*& t : w.texts) {
        if (t) mnLayoutTextDestroy(t);
        t = nullptr;
    }
    for (MnCursor*& c : w.cursors) {
        if (c) mnCmncsrFree(c);
        c = nullptr;
    }
    for (Layout2D*& o : w.objects) {
        if (o) sprLayoutDestroy(o);
        o = nullptr;
    }
    mmScrollBarFree();
    mmArrowSlotFree(0);
    mmArrowSlotFree(1);
}

// The settings are drawn ahead of the cursor and the scroll comes last, so the arrows are placed
// around the current value text. The bits are cleared at the end, which also drops any raised
// during the drawing.
void mmBtnCfgRedraw() {
    const uint32_t bits = mmRedrawBits;
    if (bits & kRedrawSettings) mmBtnCfgDrawSettings();
    if (bits & kRedrawCursor) mmBtnCfgDrawCursor();
    if (bits & kRedrawMap) {
        mmBtnCfgDrawMapTitle();
        mmBtnCfgDrawMap();
    }
    if (bits & kRedrawSelection) {
        mmBtnCfgDrawSelection();
        mmBtnCfgDrawMap();
    }
    mmBtnCfgScroll();
    mmRedrawBits = 0;
}

// Writes back or restores the configurations first, so the calls that follow come after the final
// bytes are in place. It answers 0 while it waits, in the main menu for the auto-save and then
// everywhere for the file list's cover, and frees the screen only after that.
uint32_t mmBtnCfgClose() {
    switch (mmBtnCfgCloseStep) {
    case 0:
        mmBtnCfgWriteBack(w.apply);
        mmPadConfigToMatch();
        mmBtnCfgCloseStep = 1;
        return 0;
    case 1:
        mmSetHelpLine(0);
        if (inMainMenu() && mmAutoSaveStep(w.pad) != 1) return 0;
        mmBtnCfgCloseStep = 2;
        return 0;
    default:
        if (!svFileListCover(sysModeGet(0) != SYS_MODE_4_MAIN_MENU)) return 0;
        // The configurations go to the peer only in the online mode with the connection active.
        if (sysModeGet(0) == SYS_MODE_15_ONLINE && netIsActive()) onlSendPadConfigs();
        mmBtnCfgFree();
        mtSetIconPadWord(0);
        mmBtnCfgCloseStep = 0;
        return 1;
    }
}

uint32_t mmBtnCfgScreen() {
    switch (mmBtnCfgDriverStep) {
    case 0:
        mmBtnCfgInit();
        mmBtnCfgLoad();
        mmBtnCfgBuild();
        mmBtnCfgRedraw();
        mmBtnCfgDriverStep = 1;
        return 0;
    case 1:
        if (!mmOptionScreenUncover()) return 0;
        svFileListClearFlag();
        mmBtnCfgDriverStep = 2;
        return 0;
    case 2: {
        uint32_t done = 0;
        // Button 12 flips the map in every area while no dialog is up.
        if (!dialogOpen() && mdslButton[pad()] == MDSL_B12) flipMap();
        else if (w.focus == BC_FOCUS_TOP) done = mmBtnCfgTopInput();
        else if (w.focus == BC_FOCUS_MAP) mmBtnCfgMapInput();
        else mmBtnCfgSettingsInput();
        mmBtnCfgRedraw();
        // Closing starts on the next call, after this frame's redraw.
        if (done == 1) mmBtnCfgDriverStep = 3;
        return 0;
    }
    default:
        if (mmBtnCfgClose() != 1) return 0;
        mmBtnCfgDriverStep = 0;
        return 1;
    }
}

// Ends the screen at once, without waiting for the cover or writing anything back. Both step
// counters return to 0, so the next mmBtnCfgScreen begins with a fresh Init.
uint32_t mmBtnCfgAbort() {
    mmBtnCfgDriverStep = 0;
    mmBtnCfgCloseStep = 0;
    mmSubFileListStep = 0;
    mmBtnCfgFree();
    mtSetIconPadWord(0);
    return 1;
}

// Resets the record and steps but destroys nothing, so a screen that has been built needs
// mmBtnCfgFree first.
void mmBtnCfgReset() {
    w = ButtonMapWork{};
    mmBtnCfgDriverStep = mmBtnCfgCloseStep = 0;
}
