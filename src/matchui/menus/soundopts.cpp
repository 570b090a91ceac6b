// The sound options screen. The volumes and the output mode are applied while
// the player moves them, so that he hears the choice; the close applies the
// stored options again, which undoes the preview after a back.
#include "matchui/menus/soundopts.h"

#include <cstdio>

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/subloaders.h"
#include "matchui/menus/support.h"
#include "matchui/pauseflags.h"
#include "net/online/menuseams.h"
#include "net/onlinemenu/onlinemenu.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/header.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/layoutfade.h"
#include "ui/menucolour.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

// Drives one screen from a state counter: mmSoundOptionsScreen is called once per frame and moves
// from build to uncover, input and close. The build copies the stored bytes into w.rows, and input
// changes those rows while sending the audible ones to the sound driver. The stored bytes are
// written only in the close, and only after a confirm. All widgets, the borrowed pad and the exit
// job sit in this one struct, so the normal close and the online exit job can release them through
// the same helpers. Rows, texts, bars and layout parts are matched by index, so their tables must
// change together.
SoundOptionsWork mmSoundOpts;

namespace {
// Row table: the byte each row edits, its last value and whether it wraps.
struct SoundRow {
    // Signed because -1 marks the title row, which has no stored byte; the build tests the sign
    // before it indexes the options.
    int8_t byte;
    uint8_t max, wrap;
};
// Indexed by row, and the byte order is not the row order: row 3 edits byte 6 while rows 4 to 6
// edit bytes 2 to 4. Byte 5 has no row, so a confirm leaves it untouched.
constexpr SoundRow kRows[SO_ROWS] = {
    {-1, 0, 0},
    {SO_BYTE_0_OUTPUT, 1, 1},
    {SO_BYTE_1_CHOICE, 3, 0},
    {SO_BYTE_6_CHOICE, 2, 1},
    {SO_BYTE_2_VOICE, 15, 0},
    {SO_BYTE_3_STREAM_A, 15, 0},
    {SO_BYTE_4_STREAM_B, 15, 0},
};
constexpr uint32_t kOutputTexts[2] = {0x60004, 0x60005};
constexpr uint32_t kChoiceTexts[4] = {0x12c003a, 0x12c0033, 0x12c0034, 0x12c0035};
constexpr uint32_t kChoice6Texts[3] = {0x60026, 0x60025, 0x6c000b};
// The 0 for row 2 is never shown, since help() picks that row's line by its value from
// kHelpChoice.
constexpr uint32_t kHelpRow[SO_ROWS] = {0xc80026, 0xcd0006, 0, 0xcd000c, 0xcd0007, 0xcd0008, 0xcd0009};
constexpr uint32_t kHelpChoice[4] = {0xcd000a, 0xcd0004, 0xcd0003, 0xcd0002};
// The main menu's layouts by language 0..6.
constexpr uint32_t kMenuLayouts[7] = {0x060102cc, 0x060102cd, 0x060102ce, 0x060102cf,
                                      0x060102d1, 0x060102d0, 0x060102cc};
constexpr int kGuidePreset = 2;
constexpr int kGuideOnlinePreset = 27;
constexpr uint32_t kCoverMenuPicture = 20240;
constexpr int kSeqBar = 4;
constexpr uint32_t kBarParts[SO_BARS] = {4, 5, 6};  // of object 2
constexpr int kTextFirstValue = 7;                  // texts 7..9: value texts of rows 1..3
constexpr float kRowPitch = 24.0f;

SoundOptionsWork& w = mmSoundOpts;

bool inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }
bool lobbyUp() { return sysModeGet(0) == SYS_MODE_15_ONLINE && onlLobbyScreenUp(); }
bool online() { return sysModeGet(0) == SYS_MODE_15_ONLINE; }

// A missing text becomes an empty string, so the result can be passed on without a null test.
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
void setString(LayoutPart* part, const char* s) {
    if (part) mnLayoutTextSetString(part, s);
}
void setColour(LayoutPart* part, int colour) {
    if (!part) return;
    uint8_t rgba[4];
    mnGetColor(colour, rgba);
    mnLayoutTextSetColour(part, rgba);
}
// Answers 0 for a row without a value text and for a value past its table, so no table is read out
// of range.
uint32_t valueText(int row) {
    const uint16_t v = w.rows[row].value;
    switch (row) {
    case SO_ROW_1_OUTPUT: return v < 2 ? kOutputTexts[v] : 0;
    case SO_ROW_2_CHOICE: return v < 4 ? kChoiceTexts[v] : 0;
    case SO_ROW_3_CHOICE: return v < 3 ? kChoice6Texts[v] : 0;
    default: return 0;
    }
}

void help() {
    const int row = w.cursor;
    // The mask keeps the index inside the four help entries; the row's values 0..3 pass through it
    // unchanged.
    const uint32_t id = row == SO_ROW_2_CHOICE ? kHelpChoice[w.rows[row].value & 3] : kHelpRow[row];
    mmSetHelpLine(id);
}

void values() {
    for (int row = SO_ROW_1_OUTPUT; row <= SO_ROW_3_CHOICE; row++)
        setString(w.texts[kTextFirstValue + row - 1], text(valueText(row)));
    // A bar's step is its level.
    for (int b = 0; b < SO_BARS; b++)
        if (w.bars[b]) sprLayoutSetStep(w.bars[b], int(w.rows[SO_ROW_4_VOICE + b].value));
}

void colours() {
    for (int t = 0; t < SO_TEXTS; t++) {
        // Texts 0..6 label the rows of the same number, and the value texts map back to rows 1..3.
        // Text 8 gives 8 - 7 + 1 = 2, so row 2's label and value light up together.
        const int row = t < kTextFirstValue ? t : t - kTextFirstValue + 1;
        setColour(w.texts[t], row == w.cursor ? MM_COLOUR_SELECTED : MM_COLOUR_NORMAL);
    }
}

// Without a layout definition every object stays null, which is why the users of w.objects and
// w.bars test the pointer first.
Layout2D* object(LayoutDef* def, int seq) {
    if (!def) return nullptr;
    Layout2D* l = mnLayoutCreate(def, seq, 0, 0, 0, 1);
    return l;
}

// The texts go before the objects because they were added to object 2. Each pointer is cleared
// after its release, so a later call skips it.
void freeObjects() {
    for (LayoutPart*& t : w.texts) {
        if (t) mnLayoutTextDestroy(t);
        t = nullptr;
    }
    for (Layout2D*& b : w.bars) {
        if (b) sprLayoutDestroy(b);
        b = nullptr;
    }
    for (Layout2D*& o : w.objects) {
        if (o) sprLayoutDestroy(o);
        o = nullptr;
    }
    if (w.menuCursor) mnCmncsrFree(w.menuCursor);
    w.menuCursor = nullptr;
    mmArrowSlotFree(0);
    mmArrowSlotFree(1);
}

void giveMenuPadBack() {
    // The flag tells whether savedMenuPad holds a real value; without the test a screen that took
    // no pad would overwrite mmMenuPad with whatever is stored there.
    if (!w.padTaken) return;
    mmMenuPad = w.savedMenuPad;
    w.padTaken = 0;
}

// A value step of row r: the levels and the output mode are heard at once.
void applyRow(int row, uint16_t before) {
    const uint16_t v = w.rows[row].value;
    switch (row) {
    case SO_ROW_4_VOICE: sndSetVoiceVolume(v); break;
    case SO_ROW_5_STREAM_A: sndSetStreamVolumeA(v); break;
    case SO_ROW_6_STREAM_B: sndSetStreamVolumeB(v); break;
    case SO_ROW_1_OUTPUT:
        // A volume may be set again to the same level, but the output command goes out only on a
        // real change.
        if (v != before) SD_call(v == 1 ? SO_CMD_OUTPUT_1 : SO_CMD_OUTPUT_0);
        break;
    default: break;
    }
    if (v != before) SD_call(MM_SOUND_VALUE);
}
}  // namespace

// The exchange is its own inverse, so the build and the close share it: a stored 1 is shown as 2
// and is written back as 1. Other values pass through.
uint16_t mmSoundOptionsSwap12(uint16_t v) { return v == 1 ? 2 : v == 2 ? 1 : v; }

// Null leaves the driver as it is. Any output byte other than 1 selects output 0.
void mmSoundOptionsApply(const uint8_t* o) {
    if (!o) return;
    SD_call(o[SO_BYTE_0_OUTPUT] == 1 ? SO_CMD_OUTPUT_1 : SO_CMD_OUTPUT_0);
    sndSetVoiceVolume(o[SO_BYTE_2_VOICE]);
    sndSetStreamVolumeA(o[SO_BYTE_3_STREAM_A]);
    sndSetStreamVolumeB(o[SO_BYTE_4_STREAM_B]);
}

// With the output row locked, row 2 stands at position 1 and row 6 at position 5; the title stays
// at 0.
int mmSoundOptionsRowIndex(int row) { return row >= SO_ROW_2_CHOICE && w.rows[SO_ROW_1_OUTPUT].locked ? row - 1 : row; }

// For a level row, value 0 gives bits 2 (right only), 7 gives 3 (both) and 15 gives 1 (left only).
// The title has no value and gets 0.
uint32_t mmSoundOptionsArrowsShown(int row) {
    if (row <= SO_ROW_0_TITLE || row >= SO_ROWS) return 0;
    const OptionItem& r = w.rows[row];
    uint32_t bits = 3;
    // The wrapping rows always show both.
    if (!r.wrap) {
        if (r.value <= r.min) bits &= ~1u;
        if (r.value >= r.max) bits &= ~2u;
    }
    return bits;
}

int mmOptionScreenUncover() {
    if (lobbyUp()) return mnFadeOutStep();
    return mnScreenCoverOut();
}

// The rows are filled first because the texts, bars and arrows are all drawn from them. If there
// are no stored options the values stay 0.
void mmSoundOptionsBuild() {
    const uint8_t* o = dbGetSoundOptions();
    for (int row = 0; row < SO_ROWS; row++) {
        OptionItem& it = w.rows[row];
        it = OptionItem{};
        it.max = it.committedMax = kRows[row].max;
        it.wrap = kRows[row].wrap;
        it.used = 1;
        if (kRows[row].byte >= 0 && o) {
            uint16_t v = o[kRows[row].byte];
            if (row == SO_ROW_3_CHOICE) v = mmSoundOptionsSwap12(v);
            // A stored byte past the row's range (a damaged save) reads as its last value.
            it.committedValue = it.value = v > it.max ? it.max : v;
        }
    }
    const uint32_t mode = sysModeGet(0);
    w.builtInMenu = mode == SYS_MODE_4_MAIN_MENU;
    const uint32_t layout = w.builtInMenu ? kMenuLayouts[sprLangRow(sysGetLanguage(1), 7)] : SO_LAYOUT_IN_MATCH;
    if (mode == SYS_MODE_8_OFFLINE_MATCH) mmSetBackdrop(MM_BACKDROP_6_FADE);
    LayoutDef* def = sprLayoutDefFind(layout);
    // An object's index is also its sequence in the layout; object 2 carries the texts and the
    // parts that place bars and arrows. The three bars are separate copies of one further
    // sequence.
    for (int k = 0; k < SO_OBJECTS; k++) w.objects[k] = object(def, k);
    for (int b = 0; b < SO_BARS; b++) w.bars[b] = object(def, kSeqBar);
    for (int t = 0; t < SO_TEXTS; t++)
        w.texts[t] = w.objects[2] ? sprLayoutAddTextPartFromPack(w.objects[2], nullptr, uint32_t(t)) : nullptr;
    // The output mode is changed only from the main menu.
    if (mode != SYS_MODE_4_MAIN_MENU && mode != SYS_MODE_5_MATCH_SHELL) {
        if (w.objects[2]) sprLayoutSetStep(w.objects[2], 1);
        if (w.objects[3]) sprLayoutSetStep(w.objects[3], 1);
        if (w.texts[SO_ROW_1_OUTPUT]) mnLayoutTextShow(w.texts[SO_ROW_1_OUTPUT], 0);
        if (w.texts[kTextFirstValue]) mnLayoutTextShow(w.texts[kTextFirstValue], 0);
        // Must be set before the cursor is placed, because mmSoundOptionsRowIndex reads it to
        // close the gap left by the hidden row.
        w.rows[SO_ROW_1_OUTPUT].locked = 1;
    }
    // The bars stand at their parts of the rows' step: a row higher without the output row.
    for (int b = 0; b < SO_BARS; b++) {
        float r[4];
        if (w.bars[b] && w.objects[2] && sprLayoutGetPartRect(w.objects[2], kBarParts[b], r)) {
            const float at[4] = {r[0], r[1], 0, 1};
            sprLayoutSetPosition(w.bars[b], at);
        }
    }
    mmArrowSlotCreate(0, 0);
    mmArrowSlotCreate(1, 1);
    mmArrowSlotShow(0, 0);
    mmArrowSlotShow(1, 0);
    mmSetHelpLine(1);
    mmSetButtonGuide(kGuidePreset);
    // The pad that paused takes over the menu, and the former one is kept for giveMenuPadBack. The
    // range test keeps an invalid pad number out of mmMenuPad.
    if (PauseFlags.state == 1 && PauseFlags.pad < MDSL_PADS) {
        w.savedMenuPad = mmMenuPad;
        mmMenuPad = PauseFlags.pad;
        w.padTaken = 1;
    }
    w.cursor = SO_ROW_0_TITLE;
    if (w.objects[1]) {
        w.menuCursor = mnCmncsrCreateDefault();
        if (w.menuCursor) mnCmncsrSetDepth(w.menuCursor, sprLayoutGetPartZ(w.objects[1], 1));
    }
    mmSoundOptionsPlaceCursor();
    // Online no header text is set; instead the exit job is registered and its id kept, so that a
    // normal close can cancel it.
    if (mode != SYS_MODE_15_ONLINE) mmSetHeader(SO_HEADER_TEXT);
    else w.exitJob = netAddExitJob(mmSoundOptionsOnlineExitJob);
    // The offline match had this backdrop set before the objects were created, and the lobby gets
    // none from here.
    if (!lobbyUp() && mode != SYS_MODE_8_OFFLINE_MATCH) mmSetBackdrop(MM_BACKDROP_6_FADE);
    values();
    colours();
    help();
    mmSoundOptionsArrows();
}

void mmSoundOptionsPlaceCursor() {
    const int index = mmSoundOptionsRowIndex(w.cursor);
    float cur[4] = {0, 0, 0, 0}, top[4] = {0, 0, 0, 0};
    const bool haveCur = w.objects[1] && sprLayoutGetPartRect(w.objects[1], 1, cur);
    const bool haveTop = w.objects[0] && sprLayoutGetPartRect(w.objects[0], 0, top);
    const float y0 = haveTop ? top[1] : 0.0f;
    if (w.menuCursor && haveCur) {
        // The position and size come from the cursor's own part, except the top, which is counted
        // from the title. With the title at 100, row 4 gives 4 * 24 + 100 = 196, or 172 while the
        // output row is locked.
        const SprRect r{cur[0], float(index) * kRowPitch + y0, cur[2], cur[3]};
        mnCmncsrSetRect(w.menuCursor, &r);
    }
    // The arrows' parts stand on the first value row (position 1): their
    // top is that row's, so the arrows come level with the cursor.
    // They take their parts' depth, in front of the cursor's box.
    for (int slot = 0; slot < 2; slot++) {
        float r[4];
        if (!w.objects[2] || !sprLayoutGetPartRect(w.objects[2], uint32_t(2 + slot), r)) continue;
        mmArrowSlotPlaceAtPart(slot, w.objects[2], uint32_t(2 + slot));
        // Position 1 adds nothing and position 4 adds 72. The title would land one row too high,
        // which is not seen because both arrows are hidden there.
        mmArrowSlotSetXY(slot, r[0], float(index - 1) * kRowPitch + r[1]);
    }
    if (w.cursor == SO_ROW_0_TITLE) {
        mmArrowSlotShow(0, 0);
        mmArrowSlotShow(1, 0);
    }
}

void mmSoundOptionsArrows() {
    const uint32_t bits = mmSoundOptionsArrowsShown(w.cursor);
    mmArrowSlotShow(0, (bits & 1) ? 1 : 0);
    mmArrowSlotShow(1, (bits & 2) ? 1 : 0);
}

uint32_t mmSoundOptionsInput() {
    // Row and value are taken before mmListInput, which may change both. Back and confirm are
    // judged by the row the player was on, and applyRow compares against the old value.
    const int8_t before = w.cursor;
    const uint16_t value = w.rows[before].value;
    const uint32_t r = mmListInput(&w.cursor, SO_ROW_0_TITLE, SO_ROW_6_STREAM_B, w.rows, SO_ROWS);
    switch (r) {
    case MM_LIST_BACK:
        // Back and confirm leave the screen only from the title; on any other row they just return
        // the cursor to it.
        if (before == SO_ROW_0_TITLE) return 1;
        w.cursor = SO_ROW_0_TITLE;
        break;
    case MM_LIST_CONFIRM:
        if (before == SO_ROW_0_TITLE) return 2;
        w.cursor = SO_ROW_0_TITLE;
        break;
    case MM_LIST_UP:
    case MM_LIST_DOWN: break;
    case MM_LIST_LEFT:
    case MM_LIST_RIGHT:
        applyRow(before, value);
        // In state 2 the redraw runs before the input, so a changed value is drawn on the next
        // call.
        mmSetRedrawBit(&mmRedrawBits, 1);
        break;
    // Without an event nothing has moved, so the refresh below is skipped.
    default: return 0;
    }
    mmSoundOptionsPlaceCursor();
    mmSoundOptionsArrows();
    colours();
    help();
    return 0;
}

void mmSoundOptionsRedraw() {
    if (mmRedrawBits & 1) values();
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    mmRedrawBits = 0;
}

int mmSoundOptionsClose() {
    uint8_t* o = dbGetSoundOptions();
    switch (w.closeStep) {
    case 0:
        if (o && w.result == 2) {
            // Starts after the title row, whose byte of -1 would index before the options.
            for (int row = SO_ROW_1_OUTPUT; row < SO_ROWS; row++) {
                const uint16_t v = w.rows[row].value;
                o[kRows[row].byte] = uint8_t(row == SO_ROW_3_CHOICE ? mmSoundOptionsSwap12(v) : v);
            }
        }
        // Must follow the write above: after a confirm it applies the new bytes, after a back the
        // old ones.
        mmSoundOptionsApply(o);
        w.closeStep = 1;
        return 0;
    case 1:
        // Only the main menu saves here, whichever way the screen was left; the step repeats until
        // the save answers 1.
        if (inMainMenu() && mmAutoSaveStep(mmMenuLeadPad()) != 1) return 0;
        w.closeStep = 2;
        return 0;
    default:
        mmSetHelpLine(0);
        // Each branch returns until its fade or cover is finished, so the objects are freed only
        // when they are out of sight.
        if (lobbyUp()) {
            if (!onlMenuFadeInStep()) return 0;
        } else if (inMainMenu()) {
            if (!mnScreenCoverIn(kCoverMenuPicture)) return 0;
            mmSetBackdrop(MM_BACKDROP_2_SEQ5);
        } else {
            if (!mnScreenCoverIn(MN_PICTURE_BLACK)) return 0;
            mmBackdropFree();
            mnHeaderShow(0);
        }
        freeObjects();
        if (!inMainMenu()) mmSetButtonGuide(255);
        giveMenuPadBack();
        // Cancelled once the objects are gone, so the job cannot later tear down a screen that is
        // already closed.
        if (online() && w.exitJob) netCancelExitJob(w.exitJob);
        w.exitJob = 0;
        // This path does not clear the whole struct, so the step must go back to 0 for the next
        // opening.
        w.closeStep = 0;
        return 1;
    }
}

uint32_t mmSoundOptionsScreen() {
    switch (w.state) {
    case 0:
        mmSoundOptionsBuild();
        w.state = 1;
        return 0;
    case 1:
        mmSoundOptionsRedraw();
        if (mmOptionScreenUncover()) w.state = 2;
        return 0;
    case 2: {
        mmSoundOptionsRedraw();
        const uint32_t r = mmSoundOptionsInput();
        if (r == 1 || r == 2) {
            w.result = uint8_t(r);
            w.state = 3;
        }
        return 0;
    }
    default:
        if (!mmSoundOptionsClose()) return 0;
        w.state = 0;
        // The main menu restarts itself, so the answer stays 0 there. Elsewhere 1 lets the loader
        // go on to unload the files.
        if (inMainMenu()) {
            mmMainMenuRestart();
            return 0;
        }
        return 1;
    }
}

// Answers 0 until the picture is covered, then does the remaining work in one call. It also stops
// the pad layer and unloads the files, which the loader would otherwise do in its later steps.
int mmSoundOptionsOnlineExitJob() {
    if (!lobbyUp() && !mnScreenCoverIn(MN_PICTURE_BLACK)) return 0;
    mmSetHelpLine(0);
    if (PauseFlags.state == 1) {
        giveMenuPadBack();
        mmBackdropFree();
    }
    freeObjects();
    mmSetButtonGuide(kGuideOnlinePreset);
    Mdsl_PadExit();
    if (!lobbyUp()) mnHeaderShow(0);
    mmSubSoundOptionsUnload();
    // Comes after the releases, which still read the pointers and the saved pad from the struct.
    w = SoundOptionsWork{};
    // Puts the loader back to its first step, so that the next opening covers and loads again.
    mmSubSoundOptionsStep = 0;
    return 1;
}

void mmSoundOptionsReset() { w = SoundOptionsWork{}; }
