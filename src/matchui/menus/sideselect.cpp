// The side selection screen: each pad is a row; pressed left it joins the
// first side, pressed right the second, pressed further outward it changes
// its kind on that side. A pad also steps its level, its option flag and its
// button configuration here. The leading pad confirms or goes back; a pad of
// level 0 brought onto a side opens team set-up first.
#include <cstdio>
#include <cstring>

#include "match/core/match.h"
#include "matchui/matchui.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/onlinesides.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "modes/competition/competition.h"
#include "platform/win32/pad.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/header.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/msgwindow.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"

// Steps a state machine each frame: input changes the records in mmPadSides and raises bits in
// mmRedrawBits, and the redraw turns those into mmSideScreenView and then into the layout objects
// held in gObj. A move is first applied freely, then corrected by the rules of the game mode and
// of the sides, and compared with a copy taken before it. Leaving goes through finish, which
// commits the sides on a confirm and restores gSavedSides otherwise. Team set-up can run in
// between, either reopening the screen afterwards or leaving with the result.
uint8_t mmSideScreenState;
uint32_t mmSideScreenResult;
int16_t mmSideCursor;
uint8_t mmSideSavedConfig[MM_PADS];
uint32_t mmSidePresentMask;
SideScreenPadView mmSideScreenView[MM_PADS];

namespace {
// States 5 and 6 end by building the screen again, while 7 and 8 end by returning the result
// already chosen. State 10 decides between 7 and 11.
enum : uint8_t {
    SS_0_BUILD = 0,
    SS_1_OPENING = 1,
    SS_2_INPUT = 2,
    SS_5_COVER_FOR_SETUP = 5,   ///< team set-up asked for from the screen
    SS_6_TEAM_SETUP = 6,
    SS_7_COVER_FOR_BEGINNER = 7,  ///< team set-up for a level-0 pad at the confirm
    SS_8_TEAM_SETUP_THEN_LEAVE = 8,
    SS_10_CLOSE = 10,
    SS_11_FINISH = 11,
};
constexpr uint32_t kHeaderTitle = 0x12c0054;
constexpr uint32_t kHomeLabel = 0x12c0057, kAwayLabel = 0x12c0058;
constexpr uint32_t kConfigOff = 0x6c0038, kConfigTwo = 0x1000b, kConfigThree = 0x1000c;
constexpr uint32_t kHelpOnRow = 0xc9000a, kHelpOffRow = 0xc9000e;
constexpr int32_t kGuideClosed = 27;
constexpr int kGroupSlotOfScreen = 4;
constexpr uint8_t kMaxLevel = 9;
constexpr uint8_t kConfigs = 4;         // configuration numbers 0..3
constexpr uint8_t kConfigUnused = 3;    // never offered
constexpr uint8_t kConfigOfName = 1;    // the configuration stored with the name
constexpr uint8_t kConfigOffline = 0;   // not offered online

enum : uint32_t { REDRAW_ROWS = 1, REDRAW_LEVELS = 2, REDRAW_CURSOR = 4, REDRAW_CONFIG = 8 };

// Taken in build after the mode rules have run, so going back restores sides that already fit the
// mode.
int8_t gSavedSides[MM_PADS];
// The help line last set from the redraw; 0 makes the next redraw set it again.
uint32_t gHelpText;

// The sign gives the side and the size gives the kind, so -3 is kind 3 on the first side. The
// absent places -11 and 11 belong to neither test.
bool onFirst(int8_t s) { return s == -1 || s == -2 || s == -3; }
bool onSecond(int8_t s) { return s == 1 || s == 2 || s == 3; }
int kindOf(int8_t s) { return s < 0 ? -s : s; }
bool online() { return mmPadSidesOnline() != 0; }
bool present(int pad) { return (mmSidePresentMask >> pad) & 1; }
bool competitionMode() {
    const uint32_t w = mtGameModeWord;
    return w == 1 || w == 2 || w == 4 || w == 14;
}

// The side that a pad stands on (0 first, 1 second), -1 none.
int sideOf(int8_t s) { return onFirst(s) ? 0 : onSecond(s) ? 1 : -1; }

// Kinds 1 and 3 lead, kind 2 does not. The moves ask this to decide whether a pad may become kind
// 2, so the pad itself is left out.
bool otherLeads(int side, int pad) {
    for (int n = 0; n < MM_PADS; n++) {
        if (n == pad) continue;
        const int8_t s = mmPadSides[n].side;
        if (sideOf(s) == side && (kindOf(s) == 1 || kindOf(s) == 3)) return true;
    }
    return false;
}

// Human pads kept to the one side a competition gives them (humanSide 1 the
// first, 2 the second); pad 0 can never leave that side.
void competitionRule(int pad, int8_t before, uint8_t humanSide) {
    if (humanSide != 1 && humanSide != 2) return;
    int8_t& s = mmPadSides[pad].side;
    const int8_t placed = humanSide == 1 ? 11 : -11;  // an absent pad placed on the closed side
    const bool onClosed = humanSide == 1 ? onSecond(s) || s == placed : onFirst(s) || s == placed;
    // With humanSide 1, a present pad 3 that moves from the middle to 1 lands on the closed side
    // and is put back in the middle.
    if (onClosed) s = present(pad) ? MM_SIDE_MIDDLE : MM_SIDE_ABSENT;
    if (pad != 0) return;
    const int8_t helper = humanSide == 1 ? -2 : 2;
    // Pad 0 may not be a helper here, so -2 becomes -3 on the first side and 2 becomes 3 on the
    // second.
    if (s == helper) s = int8_t(helper < 0 ? -3 : 3);
    // With humanSide 1, pad 0 at -1 pressed right has reached 0 by now; the earlier -1 is put
    // back, and the move has no effect.
    if (s == MM_SIDE_MIDDLE || s == MM_SIDE_ABSENT) s = before;
}

// Mode five plays one human side: its first sub-mode as a competition with
// the first side, the others with pad 0 alone on the first side. Away from
// the main menu the sub-mode is mode five's own, which this layer cannot
// ask: those screens hold the pads as in the first sub-mode.
void modeFiveRule(int pad, int8_t before) {
    const bool mainMenu = sysModeGet(0) == SYS_MODE_4_MAIN_MENU;
    if (!mainMenu || matchSubKind == 0) {
        competitionRule(pad, before, 1);
        return;
    }
    int8_t& s = mmPadSides[pad].side;
    if (pad == 0) {
        // A kind already held on the first side is kept; from elsewhere pad 0 is set there. The
        // other pads cannot join a side in this sub-mode.
        if (!onFirst(s)) s = MM_SIDE_FIRST;
    } else {
        s = present(pad) ? MM_SIDE_MIDDLE : MM_SIDE_ABSENT;
    }
}

void modeRules(int pad, int8_t before) {
    if (competitionMode()) competitionRule(pad, before, cmpHumanSide);
    else if (mtGameModeWord == 5) modeFiveRule(pad, before);
}

// Per side: with no leading pad its absent places go back to the middle and
// its kind-2 pads to the middle; two pads of kind 3 leave the moved one with kind 1.
void sideRules(int moved) {
    for (int side = 0; side < 2; side++) {
        // If the sole captain leaves the first side, a helper at -2 goes to 0 and an absent place
        // at -11 becomes absent again.
        if (!mmSideHasLeader(side)) {
            for (PadSideRecord& r : mmPadSides) {
                if (r.side == (side ? 11 : -11)) r.side = MM_SIDE_ABSENT;
                if (r.side == (side ? 2 : -2)) r.side = 0;
            }
        }
        int threes = 0;
        for (const PadSideRecord& r : mmPadSides)
            if (sideOf(r.side) == side && kindOf(r.side) == 3) threes++;
        // With one pad at -3, a second one stepping from -2 to -3 makes two, and the second falls
        // back to -1.
        if (threes >= 2 && sideOf(mmPadSides[moved].side) == side) mmPadSides[moved].side = side ? 1 : -1;
    }
}

// The mode rules run first, because they may undo the move or change its kind, and the side rules
// must count the leaders that result. A move of the pad that ends where it began makes no sound
// and asks for no redraw.
void afterMove(int pad, const int8_t* before) {
    for (int n = 0; n < MM_PADS; n++)
        if (mmPadSides[n].side != before[n]) modeRules(n, before[n]);
    sideRules(pad);
    if (mmPadSides[pad].side != before[pad]) {
        SD_call(MM_SOUND_VALUE);
        mmRedrawBits |= REDRAW_ROWS | REDRAW_LEVELS;
    }
}

void saveSides(int8_t* to) {
    for (int n = 0; n < MM_PADS; n++) to[n] = mmPadSides[n].side;
}

// A level step of a pad that plays a side of its own (kind 1).
void levelInput(int pad, PadSideRecord* records) {
    PadSideRecord& r = records[pad];
    if (kindOf(r.side) != 1) return;
    const uint32_t b = mdslButton[pad];
    // With the floor set, level 1 is the lowest a pad can step down to.
    const uint8_t floor = mmSideLevelFloor ? 1 : 0;
    bool changed = false;
    if (b == MDSL_B7 || b == MDSL_B7_REPEAT) {
        if (r.level > floor) {
            r.level--;
            // The option flag cannot be switched at level 0, so it must not stay set when the
            // level falls there.
            if (r.level == 0) r.optionFlag = 0;
            changed = true;
        }
    } else if (b == MDSL_B8 || b == MDSL_B8_REPEAT) {
        if (r.level < kMaxLevel) {
            r.level++;
            changed = true;
        }
    } else if (b == MDSL_B9 || b == MDSL_B10 || b == MDSL_B9_REPEAT || b == MDSL_B10_REPEAT) {
        if (r.level == 0) {
            SD_call(MM_SOUND_REFUSED);
        } else {
            r.optionFlag = r.optionFlag ? 0 : 1;
            changed = true;
        }
    }
    if (changed) {
        SD_call(MM_SOUND_VALUE);
        mmRedrawBits |= REDRAW_LEVELS;
    }
}

// The next configuration number a row may take, skipping those it cannot use.
uint8_t nextConfig(uint8_t config, int step, const PadSideRecord& r) {
    // Adding kConfigs keeps the sum positive for a step of -1: from 0 it gives 3, which is
    // skipped, then 2. Four steps visit each number once, and 2 passes every test, so the loop
    // finds a value; online without a name, 2 comes back to itself.
    for (int i = 0; i < kConfigs; i++) {
        config = uint8_t((config + kConfigs + step) % kConfigs);
        if (config == kConfigUnused) continue;
        if (config == kConfigOffline && online()) continue;
        if (config == kConfigOfName && !r.name[0]) continue;
        return config;
    }
    return config;
}

void openHelp(int pad) {
    if (mnHelpIsOpen()) return;
    (void)pad;  // one help for every pad
    mmSideScreenHelp(0);
}

const char* textOr(uint32_t id, const char* fallback) {
    const char* t = sprTextGet(TextId(id));
    return t ? t : fallback;
}

const char* kindLabel(int8_t s) {
    switch (kindOf(s)) {
        case 1: return "PLAYER";
        case 2: return "HELPER";
        case 3: return "CAPTAIN";
        default: return "";
    }
}

// Which arrow of a pad would move pad 0 off the one side a competition
// leaves its human pads.
void arrowGuard(int pad, SideScreenPadView& v) {
    if (pad != 0 || !competitionMode()) return;
    const int8_t s = mmPadSides[pad].side;
    if (cmpHumanSide == 1 && onFirst(s)) v.arrow[1] = 0;
    if (cmpHumanSide == 2 && onSecond(s)) v.arrow[0] = 0;
}

// The screen's objects over layout 0x102c8: the four fixed ones, each pad's
// marker, name marker and extra marker, its two arrows (slot pad on the
// left, pad + 8 on the right) and the cursor.
constexpr int kSeqArrowLeft = 0, kSeqArrowRight = 1, kSeqColumns = 2, kSeqPlaces = 3, kSeqMiddle = 5,
              kSeqCursor = 6, kSeqGround = 7, kSeqPlayer = 10, kSeqHelper = 11, kSeqCaptain = 12,
              kSeqAbsentPlace = 13, kSeqName = 14, kSeqExtra = 15, kSeqMiddlePad = 18;
constexpr int kFixedSeqs[4] = {kSeqGround, kSeqColumns, kSeqMiddle, kSeqPlaces};
constexpr uint32_t kHeadFirst = 11, kHeadSecond = 12, kHeadMiddle = 0;
constexpr uint32_t kPartPad = 0, kPartKind = 1, kPartLevel = 0, kPartOption = 1, kPartConfig = 2;
// The places object holds three runs of 24 slots, 3 columns by 8 rows each: markers from 0, left
// arrows from 24, right arrows from 48.
constexpr uint32_t kArrowSlotLeft = 24, kArrowSlotRight = 48;
constexpr int kRows = 8;
constexpr int kArrowSlots = 2 * MM_PADS;

// The pointers stay null until the layout definition is found, so the code that uses them checks
// first. The text parts hang on the marker and name objects and are valid just as long as those
// are.
struct SideObjects {
    LayoutDef* def;
    Layout2D* fixed[4];
    Layout2D* marker[MM_PADS];
    Layout2D* name[MM_PADS];
    Layout2D* extra[MM_PADS];
    Layout2D* arrow[kArrowSlots];
    Layout2D* cursor;
    LayoutPart* padText[MM_PADS][2];
    LayoutPart* nameText[MM_PADS][3];
    uint8_t asked;  ///< 1 when the screen requested the layout itself, and so releases it
};
SideObjects gObj;

// Gives null while the definition is missing, which leaves that object out of the screen.
Layout2D* makeObject(int seq, uint8_t visible) {
    if (!gObj.def) return nullptr;
    Layout2D* l = sprLayoutCreate(gObj.def);
    sprLayoutSetSequence(l, seq);
    sprLayoutSetVisible(l, visible);
    return l;
}
void dropObject(Layout2D*& l) {
    if (l) sprLayoutDestroy(l);
    l = nullptr;
}
// Puts an object at a place of the fixed places object.
void placeAt(Layout2D* l, uint32_t slot) {
    // The fourth fixed object is created invisible and serves as a table of positions. If it, the
    // object or the slot's rectangle is missing, the object stays where it was.
    float r[4];
    if (!l || !gObj.fixed[3] || !sprLayoutGetPartRect(gObj.fixed[3], slot, r)) return;
    const float at[4] = {r[0], r[1], 0, 1};
    sprLayoutSetPosition(l, at);
}
void setText(LayoutPart* part, const char* text) {
    if (part) sprTextSetString(sprLayoutPartText(part), text);
}
int markerSeq(int8_t s) {
    // Tested ahead of the kinds, because kindOf gives 11 for both absent places and the switch
    // would treat them as middle pads.
    if (s == -11 || s == 11) return kSeqAbsentPlace;
    switch (kindOf(s)) {
        case 1: return kSeqPlayer;
        case 2: return kSeqHelper;
        case 3: return kSeqCaptain;
        default: return kSeqMiddlePad;
    }
}
// Pad 3 in column 2 has slot 8 * 2 + 3 = 19, so its left arrow stands at 43 and its right arrow at
// 67.
uint32_t rowSlot(int pad) { return uint32_t(kRows * mmSideScreenView[pad].column + pad); }

// The pad's row as the view holds it: its marker's texts, its arrows and the
// name marker's level, option and configuration.
void drawRow(int pad) {
    const SideScreenPadView& v = mmSideScreenView[pad];
    const PadSideRecord& r = mmPadSides[pad];
    char text[64];
    std::snprintf(text, sizeof text, "%d %s", pad + 1, pad == 0 ? "KEYBOARD" : "PAD");
    setText(gObj.padText[pad][0], text);
    setText(gObj.padText[pad][1], kindLabel(r.side));
    const uint32_t slot = rowSlot(pad);
    placeAt(gObj.marker[pad], slot);
    placeAt(gObj.name[pad], slot);
    placeAt(gObj.extra[pad], slot);
    placeAt(gObj.arrow[pad], kArrowSlotLeft + slot);
    placeAt(gObj.arrow[pad + MM_PADS], kArrowSlotRight + slot);
    if (gObj.arrow[pad]) sprLayoutSetVisible(gObj.arrow[pad], v.arrow[0]);
    if (gObj.arrow[pad + MM_PADS]) sprLayoutSetVisible(gObj.arrow[pad + MM_PADS], v.arrow[1]);
    std::snprintf(text, sizeof text, "LV %d", r.level);
    setText(gObj.nameText[pad][0], text);
    setText(gObj.nameText[pad][1], r.optionFlag ? "+" : "");
    // Brackets around the configuration mark the row that is being edited.
    std::snprintf(text, sizeof text, "%s%s%s", r.editMode ? "[" : "", v.config, r.editMode ? "]" : "");
    setText(gObj.nameText[pad][2], text);
    // The cursor is placed along with pad 0's row, once per pass over the rows. It reads the
    // column of the row it points at, so the columns of all rows must be up to date before drawing
    // starts.
    if (pad == 0 && gObj.cursor) {
        sprLayoutSetVisible(gObj.cursor, mmSideCursor < MM_PADS);
        if (mmSideCursor < MM_PADS) placeAt(gObj.cursor, uint32_t(kRows * mmSideScreenView[mmSideCursor].column + mmSideCursor));
    }
}
}  // namespace

// The screen's fixed parts: the ground, the side columns with their
// headings, the middle column and the places the rows stand at.
void mmSideScreenBuildObjects() {
    // The last of the four, the places, is made invisible because it is there to be measured.
    for (int k = 0; k < 4; k++) gObj.fixed[k] = makeObject(kFixedSeqs[k], k == 3 ? 0 : 1);
    if (gObj.fixed[1]) {
        sprLayoutAddTextPart(gObj.fixed[1], kHeadFirst, textOr(kHomeLabel, ""));
        sprLayoutAddTextPart(gObj.fixed[1], kHeadSecond, textOr(kAwayLabel, ""));
    }
    if (gObj.fixed[2]) sprLayoutAddTextPart(gObj.fixed[2], kHeadMiddle, "");
}

// The pad's marker in the column of its side: the middle for no side and for an absent pad.
void mmSideScreenPlacePad(int pad) {
    if (pad < 0 || pad >= MM_PADS) return;
    const int8_t s = mmPadSides[pad].side;
    // Absent places stand in the outer columns too, although sideOf puts them on no side; such a
    // pad is shown in a side's column without a level.
    mmSideScreenView[pad].column = uint8_t(s == -11 || onFirst(s) ? 0 : s == 11 || onSecond(s) ? 2 : 1);
    if (!gObj.def) return;
    // The sequence depends on the kind, so a change of side needs a new marker rather than a moved
    // one. Its text parts are added empty and filled by drawRow, which has to follow.
    dropObject(gObj.marker[pad]);
    gObj.marker[pad] = makeObject(markerSeq(s), 1);
    gObj.padText[pad][0] = sprLayoutAddTextPart(gObj.marker[pad], kPartPad, "");
    gObj.padText[pad][1] = sprLayoutAddTextPart(gObj.marker[pad], kPartKind, "");
    placeAt(gObj.marker[pad], rowSlot(pad));
}

// Levels and configurations only for pads playing on a side.
void mmSideScreenShowName(int pad) {
    if (pad < 0 || pad >= MM_PADS) return;
    mmSideScreenView[pad].showLevel = sideOf(mmPadSides[pad].side) >= 0 ? 1 : 0;
    // The name marker and the extra marker share a slot, so one is shown exactly when the other is
    // hidden.
    if (gObj.name[pad]) sprLayoutSetVisible(gObj.name[pad], mmSideScreenView[pad].showLevel);
    if (gObj.extra[pad]) sprLayoutSetVisible(gObj.extra[pad], mmSideScreenView[pad].showLevel ? 0 : 1);
}

void mmSideScreenArrows(int pad) {
    // A row being edited is skipped, as its arrows are held on by mmSideScreenArrowBlink.
    if (pad < 0 || pad >= MM_PADS || mmPadSides[pad].editMode) return;
    SideScreenPadView& v = mmSideScreenView[pad];
    const int8_t s = mmPadSides[pad].side;
    // An arrow goes out where the move has nowhere to go: -11 has no step further left, 11 none
    // further right. Under mmSideLock both go, matching the moves, which then do nothing.
    v.arrow[0] = s != -11;
    v.arrow[1] = s != 11;
    if (mmSideLock) v.arrow[0] = v.arrow[1] = 0;
    mmSideScreenArrowGuard();
    mmRedrawBits |= REDRAW_CURSOR;
}

// The edited row's arrows stand beside its configuration; the others rest.
void mmSideScreenArrowBlink() {
    for (int p = 0; p < MM_PADS; p++)
        if (mmPadSides[p].editMode) mmSideScreenView[p].arrow[0] = mmSideScreenView[p].arrow[1] = 1;
}

void mmSideScreenArrowGuard() {
    for (int p = 0; p < 2; p++)
        if (!mmPadSides[p].editMode) arrowGuard(p, mmSideScreenView[p]);
}

void mmSideScreenTexts() {
    for (int p = 0; p < MM_PADS; p++) mmSideScreenShowName(p);
}

void mmSideScreenConfigTexts() {
    for (int p = 0; p < MM_PADS; p++) {
        const PadSideRecord& r = mmPadSides[p];
        char* out = mmSideScreenView[p].config;
        const size_t n = sizeof mmSideScreenView[p].config;
        switch (r.config) {
            case 0: std::snprintf(out, n, "%s", textOr(kConfigOff, "0")); break;
            // The precision bounds the read to MM_PAD_NAME_BYTES, so the name needs no terminator
            // when it fills its field.
            case 1: std::snprintf(out, n, "%.*s", MM_PAD_NAME_BYTES, r.name); break;
            case 2: std::snprintf(out, n, "%s", textOr(kConfigTwo, "2")); break;
            default: std::snprintf(out, n, "%s", textOr(kConfigThree, "3")); break;
        }
    }
}

void mmSideScreenBuild() {
    std::memset(mmSideScreenView, 0, sizeof mmSideScreenView);
    // Carried over the clearing of gObj. If it were lost, mmSideScreenFree would not unload a
    // layout that this screen requested.
    const uint8_t asked = gObj.asked;
    gObj = SideObjects{};
    gObj.asked = asked;
    gObj.def = sprLayoutDefFind(MM_SIDE_SCREEN_LAYOUT);
    if (!gObj.def) return;  // built when the layout has come
    mmSideScreenBuildObjects();
    for (int p = 0; p < MM_PADS; p++) {
        // The names start hidden and the markers are not made here at all; the redraw of the rows
        // creates the markers and chooses what is visible.
        gObj.name[p] = makeObject(kSeqName, 0);
        gObj.nameText[p][0] = sprLayoutAddTextPart(gObj.name[p], kPartLevel, "");
        gObj.nameText[p][1] = sprLayoutAddTextPart(gObj.name[p], kPartOption, "");
        gObj.nameText[p][2] = sprLayoutAddTextPart(gObj.name[p], kPartConfig, "");
        gObj.extra[p] = makeObject(kSeqExtra, 1);
        gObj.arrow[p] = makeObject(kSeqArrowLeft, 1);
        gObj.arrow[p + MM_PADS] = makeObject(kSeqArrowRight, 1);
    }
    gObj.cursor = makeObject(kSeqCursor, 1);
}

void mmSideScreenFree() {
    for (Layout2D*& l : gObj.fixed) dropObject(l);
    for (int p = 0; p < MM_PADS; p++) {
        dropObject(gObj.marker[p]);
        dropObject(gObj.name[p]);
        dropObject(gObj.extra[p]);
    }
    for (Layout2D*& l : gObj.arrow) dropObject(l);
    dropObject(gObj.cursor);
    // Unloaded after the objects made from it are gone, and left loaded if it was there before the
    // screen opened.
    if (gObj.asked) sprLayoutDefUnload(MM_SIDE_SCREEN_LAYOUT);
    gObj = SideObjects{};
    if (sysModeGet(0) != SYS_MODE_4_MAIN_MENU) {
        mnHeaderShow(0);
        mmSetButtonGuide(kGuideClosed);
    }
    std::memset(mmSideScreenView, 0, sizeof mmSideScreenView);
}

void mmSideScreenRedraw() {
    // A layout requested at the build draws everything once it is there.
    if (!gObj.def && gObj.asked && sprLayoutDefFind(MM_SIDE_SCREEN_LAYOUT)) {
        mmSideScreenBuild();
        // The build has just zeroed the view, so every part of it must be filled again before the
        // rows are drawn.
        mmRedrawBits |= REDRAW_ROWS | REDRAW_LEVELS | REDRAW_CURSOR | REDRAW_CONFIG;
    }
    // Copied and cleared before the work, since mmSideScreenArrows raises a bit of its own during
    // it.
    const uint32_t bits = mmRedrawBits;
    mmRedrawBits = 0;
    if (bits & REDRAW_ROWS) {
        for (int p = 0; p < MM_PADS; p++) {
            mmSideScreenPlacePad(p);
            mmSideScreenShowName(p);
            mmSideScreenArrows(p);
        }
    }
    if (bits & REDRAW_LEVELS) mmSideScreenTexts();
    if (bits & REDRAW_CONFIG) mmSideScreenConfigTexts();
    mmSideScreenArrowBlink();
    // Drops the bit that mmSideScreenArrows has just raised; left in, it would make the next call
    // draw all rows once more for nothing.
    mmRedrawBits &= ~uint32_t(REDRAW_CURSOR);  // the cursor is the highlighted row
    if (bits) {
        // Whatever bit was set, every row is drawn from the view, so a change in one part also
        // refreshes the rest.
        for (int p = 0; p < MM_PADS; p++) drawRow(p);
    }
    const uint32_t help = mmSideCursor < MM_PADS ? kHelpOnRow : kHelpOffRow;
    // The help line is set on a change alone, not on every frame.
    if (help != gHelpText) {
        gHelpText = help;
        mmSetHelpLine(help);
    }
}

namespace {
void finish() {
    mmSideScreenFree();
    if (mmSideScreenResult == 2) {
        mmSideCommit();
    } else {
        // Undoes the moves made on the screen, including those of pads that the rules shifted
        // along with another.
        for (int p = 0; p < MM_PADS; p++) mmPadSides[p].side = gSavedSides[p];
        mmSideStoreConfigNumbers();
    }
    mmScreenResult = uint8_t(mmSideScreenResult);
    mmClearAnyKindZeroOnSide();
    // The lock and the level floor last for one opening: each finish drops them, so a later build
    // runs without them unless they are set again.
    mmSideLockSet(0);
    mmSideLevelFloorSet(0);
}

void build() {
    // Read before the mode rules below, which use the mask to choose between middle and absent.
    mmSidePresentMask = padActivePorts();
    for (int p = 0; p < MM_PADS; p++) {
        PadSideRecord& r = mmPadSides[p];
        // A missing pad turns absent from the middle alone; one that already stands on a side
        // keeps its place. A pad that has come back returns to the middle.
        if (!Mdsl_IsPadPresent(p) && r.side == 0) r.side = MM_SIDE_ABSENT;
        if (Mdsl_IsPadPresent(p) && r.side == MM_SIDE_ABSENT) r.side = 0;
        r.editMode = 0;
    }
    // No move has happened yet, so each pad's present side also serves as the one to fall back to.
    for (int p = 0; p < MM_PADS; p++) modeRules(p, mmPadSides[p].side);
    for (int p = 0; p < MM_PADS; p++) {
        if (mmSideLevelFloor && mmPadSides[p].level < 1) mmPadSides[p].level = 1;
        gSavedSides[p] = mmPadSides[p].side;
    }
    mmSideCursor = 0;
    mmSideSnapshotSave();
    mmSideScreenGuide();
    mmSetHeader(kHeaderTitle);
    // The screen's layout, unless a loader has it in already.
    gObj.asked = 0;
    if (!sprLayoutDefFind(MM_SIDE_SCREEN_LAYOUT)) {
        sprLayoutDefLoad(MM_SIDE_SCREEN_LAYOUT);
        gObj.asked = 1;
    }
    mmSideScreenBuild();
    // Together with the full set of bits this makes the first redraw show everything, help line
    // included.
    gHelpText = 0;
    mmRedrawBits = REDRAW_ROWS | REDRAW_LEVELS | REDRAW_CURSOR | REDRAW_CONFIG;
    mmSideScreenRedraw();
}

// Help off and the screen covered; once covered the screen goes.
bool coverAndFinish() {
    mmSetHelpLine(0);
    gHelpText = 0;
    const bool modeFiveShell = sysModeGet(0) == SYS_MODE_5_MATCH_SHELL;
    // In the match shell the cover shows the backdrop's picture, elsewhere black.
    if (!(modeFiveShell ? mnScreenCoverIn(mmBackdropCoverPicture()) : mnScreenCoverIn(MN_PICTURE_BLACK))) return false;
    finish();
    return true;
}
}  // namespace

int mmSideHasLeader(int side) {
    for (const PadSideRecord& r : mmPadSides)
        if (sideOf(r.side) == side && (kindOf(r.side) == 1 || kindOf(r.side) == 3)) return 1;
    return 0;
}

void mmSideMoveLeft(int pad) {
    if (pad < 0 || pad >= MM_PADS || mmSideLock) return;
    int8_t before[MM_PADS];
    saveSides(before);
    int8_t& s = mmPadSides[pad].side;
    switch (s) {
        case 0: s = -1; break;
        case -1:
        case -2:
        case -3: {
            // Pressing outward cycles the kinds: with another leader on the side -1, -2, -3 and
            // back to -1. Without one the helper step is replaced, so the pad alternates between
            // -1 and -3.
            int8_t next = int8_t(s == -3 ? -1 : s - 1);
            if (next == -2 && !otherLeads(0, pad)) next = -3;
            s = next;
            break;
        }
        // From the second side each kind goes straight to the middle, without stepping back
        // through the kinds.
        case 1:
        case 2:
        case 3: s = 0; break;
        // An absent pad can be given a place on a side, but sideRules takes it away at once if
        // that side has no leader, and the press then changes nothing.
        case MM_SIDE_ABSENT: s = -11; break;
        case 11: s = MM_SIDE_ABSENT; break;
        default: break;
    }
    afterMove(pad, before);
}

void mmSideMoveRight(int pad) {
    if (pad < 0 || pad >= MM_PADS || mmSideLock) return;
    int8_t before[MM_PADS];
    saveSides(before);
    int8_t& s = mmPadSides[pad].side;
    switch (s) {
        case 0: s = 1; break;
        case -1:
        case -2:
        case -3: s = 0; break;
        case 1:
        case 2:
        case 3: {
            // The mirror of the left move: 1, 2, 3 and back to 1, or 1 and 3 in turn when no other
            // pad leads the second side.
            int8_t next = int8_t(s == 3 ? 1 : s + 1);
            if (next == 2 && !otherLeads(1, pad)) next = 3;
            s = next;
            break;
        }
        case MM_SIDE_ABSENT: s = 11; break;
        case -11: s = MM_SIDE_ABSENT; break;
        default: break;
    }
    afterMove(pad, before);
}

void mmSideCommit() {
    // Online, the sides are stored but not passed on to the controls here.
    if (!online()) mmPadSidesToControl(mmPadSides);
    mmPadSideStore(mmPadSides);
    const uint32_t word = mtGameModeWord;
    if (word == 1 || word == 2 || word == 4 || word == 14) {
        if (uint8_t* main = cmpGetMainRecord()) {
            uint32_t packed = 0;
            // Four bits per pad, pad 0 lowest: kind 1 on pad 0 and kind 2 on pad 1 give 0x21. The
            // sign is dropped, so the word does not tell the side.
            for (int n = 0; n < MM_PADS; n++) packed |= uint32_t(kindOf(mmPadSides[n].side) & 0xf) << (4 * n);
            std::memcpy(main + 16, &packed, 4);
        }
    }
    const uint32_t mode = sysModeGet(0);
    if (mode == SYS_MODE_4_MAIN_MENU || mode == SYS_MODE_8_OFFLINE_MATCH) {
        uint8_t a = mmSideOwnerPad(0), b = mmSideOwnerPad(1);
        // 255 stands for a side without an owner. With neither owned, pad 0 serves both; with one
        // owned, its pad serves both, so 2 and 255 become 2 and 2.
        if (a == 255 && b == 255) a = b = 0;
        if (a == 255) a = b;
        if (b == 255) b = a;
        mmMenuPad = a;
        mmMenuPadSide1 = b;
    }
}

void mmSideStoreConfigNumbers() { mmPadConfigToMatch(); }

void mmSideSelectPadInput(int pad, int row, PadSideRecord* records) {
    if (pad < 0 || pad >= MM_PADS || !records) return;
    // A cursor that stands on no row, 8 or more, works row 0.
    if (row < 0 || row >= MM_PADS) row = 0;
    PadSideRecord& r = records[row];
    // A reference, so that clearing it below also removes the press for code that reads mdslButton
    // later in the frame.
    uint32_t& b = mdslButton[pad];
    if (!r.editMode) {
        if (b == MDSL_B12) {
            // Kept so that back can undo several configuration steps at once.
            mmSideSavedConfig[row] = r.config;
            r.editMode = 1;
            // Pad 0 may be editing another pad's row. Marking its own record as well keeps
            // mmSideSelectInput from taking its confirm or back as leaving the screen.
            if (!online()) records[pad].editMode = 1;
            SD_call(MM_SOUND_CONFIRM);
            mmRedrawBits |= REDRAW_CONFIG;
            return;
        }
        if (b == MDSL_B13) {
            openHelp(pad);
            return;
        }
        if (mdslDirRepeat[pad] == MDSL_LEFT) mmSideMoveLeft(row);
        if (mdslDirRepeat[pad] == MDSL_RIGHT) mmSideMoveRight(row);
        // Offline, pad 0 changes its level just while the cursor is on its own row; on another row
        // it can move that pad but not step a level.
        if (pad == row || online()) levelInput(pad, records);
        return;
    }
    const uint32_t dir = mdslDirRepeat[pad];
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        r.config = nextConfig(r.config, dir == MDSL_LEFT ? -1 : 1, r);
        SD_call(MM_SOUND_VALUE);
        mmRedrawBits |= REDRAW_CONFIG;
    }
    if (b == MDSL_BACK || b == MDSL_CONFIRM || b == MDSL_B12) {
        // Back restores the saved configuration, while confirm and B12 keep the one now shown.
        if (b == MDSL_BACK) {
            r.config = mmSideSavedConfig[row];
            SD_call(MM_SOUND_BACK);
        } else {
            SD_call(MM_SOUND_CONFIRM);
        }
        r.editMode = 0;
        records[pad].editMode = 0;
        mmRedrawBits |= REDRAW_ROWS | REDRAW_CONFIG;
        // The leading pad's button is read again after the rows are handled. Without this, the
        // press that ends the editing would also confirm or close the screen.
        b = 0;
    } else if (b == MDSL_B13) {
        openHelp(pad);
    }
}

uint32_t mmSideSelectInput() {
    // A lead number outside the pads falls back to pad 0.
    const uint8_t lead = mmMenuLeadPad() < MDSL_PADS ? mmMenuLeadPad() : 0;
    mmSidePresentMask = padActivePorts();
    // Pad 0 moves its cursor over the rows; every pad moves its own row.
    const bool editing0 = mmSideCursor < MM_PADS && mmPadSides[mmSideCursor].editMode;
    // The cursor stays put while its row is edited, so the saved configuration and the row being
    // changed remain the same one.
    if (!online() && !editing0) {
        const uint32_t dir0 = mdslDirRepeat[0];
        if (dir0 == MDSL_UP || dir0 == MDSL_DOWN) {
            // From no row the step counts from row 0.
            const uint16_t at = uint16_t(mmSideCursor >= MM_PADS ? 0 : mmSideCursor);
            mmSideCursor = int16_t(mmStepValue(dir0, at, 0, MM_PADS - 1));
            SD_call(MM_SOUND_CURSOR);
            mmRedrawBits |= REDRAW_CURSOR | REDRAW_ROWS;
        }
    }
    // Pad 0 works the row under its cursor and goes first; the others work their own rows.
    mmSideSelectPadInput(0, mmSideCursor, mmPadSides);
    for (int p = 1; p < MM_PADS; p++) mmSideSelectPadInput(p, p, mmPadSides);
    if (mmSideLevelFloor) {
        for (PadSideRecord& r : mmPadSides)
            if (r.level == 0) r.level = 1;
    }
    // Tested after the rows are handled, so an edit begun in this frame already holds the screen
    // open.
    if (mmPadSides[lead].editMode || mnHelpIsOpen()) return 0;
    const uint32_t b = mdslButton[lead];
    if (b == MDSL_CONFIRM) {
        SD_call(MM_SOUND_CONFIRM);
        return 2;
    }
    if (b == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        return 1;
    }
    return 0;
}

uint32_t mmSideSelectScreen() {
    switch (mmSideScreenState) {
        case SS_0_BUILD:
            mmSideScreenResult = 0;
            build();
            mmSideScreenState = SS_1_OPENING;
            // The first call goes on to draw and to lift the cover in the same frame.
            [[fallthrough]];
        case SS_1_OPENING:
            mmSideScreenRedraw();
            if (mnScreenCoverOut()) mmSideScreenState = SS_2_INPUT;
            return 0;
        case SS_2_INPUT:
            mmSideScreenRedraw();
            mmSideScreenResult = mmSideSelectInput();
            if (mmSideScreenResult) {
                mmSideScreenState = SS_10_CLOSE;
            } else if (mmHelpRequested()) {
                // Team set-up straight from the screen when a beginner plays a side.
                mmUpdateAnyKindZeroOnSide();
                mmSideSnapshotSave();
                if (mmAnyKindZeroOnSide()) {
                    SD_call(MM_SOUND_CONFIRM);
                    // The sides are committed before the pads are shut down for set-up. The result
                    // is then set to 2 so that finish keeps these sides instead of restoring the
                    // saved ones.
                    mmSideCommit();
                    Mdsl_PadExit();
                    mmSideScreenResult = 2;
                    mmSideScreenState = SS_5_COVER_FOR_SETUP;
                }
            }
            mmSideScreenRedraw();
            return 0;
        case SS_5_COVER_FOR_SETUP:
            // Stays here until the screen is covered and freed; the steps after it run once.
            if (!coverAndFinish()) return 0;
            teamSetupRunning = 0;
            Mdsl_PadExit();
            sysGroupSlotClear(kGroupSlotOfScreen);
            mmSetButtonGuide(kGuideClosed);
            mmSideScreenState = SS_6_TEAM_SETUP;
            return 0;
        case SS_6_TEAM_SETUP:
            if (mmTeamSetupStep() != 1) return 0;
            Mdsl_PadInit();
            // Set-up returns to a newly built screen, which reads the pads again and takes a new
            // copy of the sides.
            mmSideScreenState = SS_0_BUILD;
            return 0;
        case SS_7_COVER_FOR_BEGINNER:
            if (!coverAndFinish()) return 0;
            Mdsl_PadExit();
            sysGroupSlotClear(kGroupSlotOfScreen);
            mmSideScreenState = SS_8_TEAM_SETUP_THEN_LEAVE;
            return 0;
        case SS_8_TEAM_SETUP_THEN_LEAVE:
            if (mmTeamSetupStep() != 1) return 0;
            Mdsl_PadInit();
            teamSetupRunning = 0;
            mmSideScreenState = SS_0_BUILD;
            // Here the confirm was already given, so its result is returned as soon as set-up ends
            // and the screen does not reopen.
            return mmSideScreenResult;
        case SS_10_CLOSE:
            // Compared before the test below asks whether a change is to be taken.
            mmSideSnapshotCompare();
            // This detour needs a confirm and a mode other than the main menu; otherwise the
            // screen goes on to finish without set-up.
            if (mmSideScreenResult == 2 && sysModeGet(0) != SYS_MODE_4_MAIN_MENU && mmSideTakeKindZeroChange()) {
                Mdsl_PadExit();
                mmSideScreenState = SS_7_COVER_FOR_BEGINNER;
                return 0;
            }
            mmSetHelpLine(0);
            gHelpText = 0;
            mmSideScreenState = SS_11_FINISH;
            return 0;
        default:
            // Reached in state 11. The state is reset before the result is returned, so the caller
            // gets it once and the next call starts a new screen.
            finish();
            mmSideScreenState = SS_0_BUILD;
            return mmSideScreenResult;
    }
}

void mmSideSelectReset() {
    mmSideScreenState = SS_0_BUILD;
    mmSideScreenResult = 0;
    mmSideCursor = 0;
    mmSidePresentMask = 0;
    gHelpText = 0;
    std::memset(mmSideSavedConfig, 0, sizeof mmSideSavedConfig);
    std::memset(mmSideScreenView, 0, sizeof mmSideScreenView);
}
