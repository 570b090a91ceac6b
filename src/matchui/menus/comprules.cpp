// The competition rules screen: its records and template, the load from the
// unlocks and the running competition, the choice dialog after a confirm in
// the main menu, the store into the settings word, the prize and the options.
#include "matchui/menus/comprules.h"

#include <cstdio>

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/rulestexts.h"
#include "matchui/menus/support.h"
#include "matchui/unlocks.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/dialog.h"
#include "ui/easyhelp.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"

// The rows being edited. They are rebuilt from the template at each opening, and the template
// takes them over only in store, so leaving with back drops the edits.
OptionListState mmCompRulesList;
OptionItem mmCompRulesTemplate[CR_RECORDS];
uint32_t mmCompRulesState;
int32_t mmCompRulesChoice;

namespace {

struct RecordInit {
    uint16_t value, max;
    uint8_t wrap;
};
constexpr RecordInit kInit[CR_RECORDS] = {{0, 1, 0}, {2, 2, 1}, {0, 4, 1}, {1, 5, 1}, {2, 4, 0},
                                          {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 8, 1}, {0, 1, 1}};
constexpr int kUnlockBall = 13, kUnlockOption2 = 4, kUnlockPrize = 17, kUnlockSixLevels = 11;
constexpr int kLevelsFiveMax = 4, kLevelsSixMax = 5;
constexpr uint32_t kRedrawAll = 1, kRedrawValues = 2, kRedrawCursor = 4;
constexpr uint32_t kSoundMove = 0x8400f802, kSoundConfirm = 0x84008400, kSoundBack = 0x84008401;
constexpr int kCoverFade = 8;

// The texts, from the table the text check reads too; the value names are
// the cup and league rules' own.
constexpr auto& kTitle = mmCompRulesTitle;
constexpr auto& kExtra = mmRulesExtra;
constexpr auto& kMatchTime = mmRulesMatchTime;
constexpr auto& kLevels5 = mmRulesLevels5;
constexpr auto& kLevels6 = mmRulesLevels6;
constexpr auto& kGroups = mmCompRulesGroups;
constexpr auto& kSwitch = mmRulesSwitch;
constexpr auto& kBall = mmRulesBall;
// Value texts by record number. Record 2 has none, since drawPrize writes an amount, and load
// switches record 4 between the five-level and six-level table.
const uint32_t* gTexts[OPT_ITEMS] = {kTitle, kExtra, nullptr, kMatchTime, kLevels5, kGroups, kSwitch, kSwitch, kBall, kSwitch};
constexpr auto& kLabels = mmCompRulesLabels;
constexpr auto& kHelp = mmCompRulesHelpRuns;

// State of one visit: besides the question's window it holds the screen's argument and the result,
// which closeStep reads to decide on storing.
struct Dialog {
    MnDialog* window;
    uint32_t argument;
    uint8_t result;
    uint8_t leaving;  // the loading screen is opening
};
Dialog gScreen;

bool inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }
OptionItem& rec(int k) { return mmCompRulesList.items[k]; }

// Fills the rows in two stages: first from the template, the unlocks and the level range, then, in
// a running competition, from its stored rules. Locks are worked out anew, so an unlock gained
// since the last visit counts.
void load() {
    OptionListState& s = mmCompRulesList;
    s = OptionListState{};
    for (int k = 0; k < CR_RECORDS; k++) {
        OptionItem it = mmCompRulesTemplate[k];
        it.value = it.committedValue;
        it.min = it.committedMin;
        it.max = it.committedMax;
        it.locked = 0;
        it.used = 1;
        s.items[k] = it;
    }
    rec(0).committedValue = rec(0).value = inMainMenu() ? 0 : 1;
    if (!mmIsExtraUnlocked(kUnlockBall)) rec(CR_8_BALL).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockOption2)) rec(CR_9_OPTION2).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockPrize)) rec(CR_2_PRIZE).locked = 1;
    // In the main menu the unlock decides about the sixth level; in a running competition the flag
    // in its own record does.
    const bool six = inMainMenu() ? mmIsExtraUnlocked(kUnlockSixLevels) != 0 : cmpGetRecordFlag12b6() != 0;
    rec(CR_4_LEVEL).max = rec(CR_4_LEVEL).committedMax = uint16_t(six ? kLevelsSixMax : kLevelsFiveMax);
    // A saved level 5 becomes 4 when only five levels are on offer, which keeps the value within
    // the text table chosen next.
    if (rec(CR_4_LEVEL).value > rec(CR_4_LEVEL).max) rec(CR_4_LEVEL).value = rec(CR_4_LEVEL).max;
    gTexts[CR_4_LEVEL] = six ? kLevels6 : kLevels5;
    int used = 0;
    for (const OptionItem& it : s.items) used += it.used;
    s.usedCount = float(used);
    if (inMainMenu()) return;
    rec(CR_2_PRIZE).value = uint16_t(mmCompRulesPrizeIndex(cmpGetPrizeMoney()));
    rec(CR_2_PRIZE).locked = 1;
    rec(CR_1_EXTRA).value = uint16_t(cmpGetRuleBits23to25());
    rec(CR_3_MATCH_TIME).value = uint16_t(cmpGetRuleBits0to2());
    rec(CR_4_LEVEL).value = uint16_t(cmpGetRuleBits3to5());
    rec(CR_5_BIT26).value = uint16_t(cmpGetRuleBit26());
    rec(CR_6_BIT8).value = uint16_t(cmpGetRuleBit8());
    rec(CR_7_BIT12).value = uint16_t(cmpGetRuleBit12());
    const uint8_t* o = dbGetGameOptions();
    rec(CR_8_BALL).value = o ? o[1] : 0;
    rec(CR_9_OPTION2).value = o ? o[2] : 0;
    for (int k = 0; k < CR_RECORDS; k++) {
        // A stored value past the row's range reads as its last; the locked
        // prize keeps its index 5, which shows the amount beyond the five.
        if (k != CR_2_PRIZE && rec(k).value > rec(k).max) rec(k).value = rec(k).max;
        rec(k).committedValue = rec(k).value;
    }
    // The level is fixed for this call: its button glyphs are dimmed while the screen is open.
    if (gScreen.argument == 1) {
        rec(CR_4_LEVEL).locked = 1;
        mmRulesGlyphsDim(1);
    }
}

// Runs from closeStep after a confirm. It commits the rows, writes them to the competition's
// settings and the game options, and saves them as the template. Locks are copied along, but load
// clears them.
void store() {
    for (int k = 0; k < CR_RECORDS; k++) rec(k).committedValue = rec(k).value;
    auto v = [](int k) { return int(rec(k).value); };
    cmpSetPrizeMoney(v(CR_2_PRIZE));
    cmpSetRuleBits23to25(v(CR_1_EXTRA));
    cmpSetRuleBits0to2(v(CR_3_MATCH_TIME));
    cmpSetRuleBits3to5(v(CR_4_LEVEL));
    cmpSetRuleBit26(v(CR_5_BIT26));
    cmpSetRuleBit8(v(CR_6_BIT8));
    cmpSetRuleBit12(v(CR_7_BIT12));
    cmpSetBallChoice(v(CR_8_BALL));
    cmpSetRuleBit13(v(CR_9_OPTION2));
    if (uint8_t* o = dbGetGameOptions()) {
        o[1] = uint8_t(v(CR_8_BALL));
        o[2] = uint8_t(v(CR_9_OPTION2));
    }
    for (int k = 0; k < CR_RECORDS; k++) {
        OptionItem it = rec(k);
        it.committedMin = it.min;
        it.committedMax = it.max;
        mmCompRulesTemplate[k] = it;
    }
}

int cursorRecord() { return mmCompRulesList.row; }
void showHelp() {
    const int k = cursorRecord();
    mmSetHelpLine(mmCompRulesHelp(k, k >= 0 && k < CR_RECORDS ? rec(k).value : 0));
}
void ballPreview(int mode) { mmOptListBallPreview(&mmCompRulesList, rec(CR_8_BALL).value, mode); }

// Value parts start at record 1, so record 2 writes to MM_TEXT_VALUE0 + 1. A missing part is
// skipped.
void drawPrize() {
    LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + CR_2_PRIZE - 1];
    if (!part) return;
    char text[16];
    mmCompRulesValueText(CR_2_PRIZE, text, sizeof text);
    mnLayoutTextSetString(part, text);
}

// Draws what mmRedrawBits asks for and clears the word. The list state calls it in each frame,
// even with no bits set, because the arrows' blinking has to be kept in step.
void redraw() {
    OptionListState* s = &mmCompRulesList;
    const uint32_t bits = mmRedrawBits;
    const bool onBall = cursorRecord() == CR_8_BALL;
    if (bits & kRedrawAll) mmOptListDrawLabels(kLabels, s);
    if (bits & (kRedrawAll | kRedrawValues)) {
        mmOptListDrawValues(gTexts, s);
        drawPrize();
        mmOptListPlaceArrows(s);
        mmOptListDrawValuePopup(gTexts, s);
        if (onBall) ballPreview(OPT_PREVIEW_SHOW);
        showHelp();
    }
    if (bits & (kRedrawAll | kRedrawCursor)) {
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        mmOptListDrawValuePopup(gTexts, s);
        // Moving the cursor off the ball row has to hide the preview, so it is set either way.
        ballPreview(onBall ? OPT_PREVIEW_SHOW : OPT_PREVIEW_HIDE);
        showHelp();
    }
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    mmRedrawBits = 0;
}

// Sets up the question with option 0 and its help text. Without a window it still takes input,
// since the choice is kept in mmCompRulesChoice.
void dialogOpen() {
    mmCompRulesChoice = 0;
    gScreen.leaving = 0;
    gScreen.window = mnDlgCreateDefault();
    if (gScreen.window) {
        MnDlgContent c{};
        c.lines[0] = {MN_DLG_TEXT_ID, nullptr, CR_CHOICE_BODY};
        for (int i = 0; i < CR_CHOICES; i++) c.options[i] = {MN_DLG_TEXT_ID, nullptr, CR_CHOICE_TEXTS[i]};
        mnDlgSetDepth(gScreen.window, CR_CHOICE_DEPTH);
        // A made window's frame starts hidden: without it the question is not seen.
        mnDlgFrameShow(gScreen.window, 1);
        mnDlgLoadPage(gScreen.window, &c);
        mnDlgOpen(gScreen.window);
        mnDlgSetOption(gScreen.window, 0);
    }
    mmSetHelpLine(CR_CHOICE_HELP0);
}
}  // namespace
MnDialog* mmCompRulesChoiceWindow() { return gScreen.window; }
namespace {
void dialogFree() {
    if (gScreen.window) mnDlgFree(gScreen.window);
    gScreen.window = nullptr;
}

// The three-way question: up and down wrap over the options, confirm stores
// the answer behind the loading screen, back returns to the list.
void dialogStep() {
    if (gScreen.window) mnDlgUpdate(gScreen.window);
    // After a confirm, input is ignored and this branch repeats each frame until the loading
    // picture is open. Only then is the window freed, the answer stored and the close begun.
    if (gScreen.leaving) {
        if (!mnNowloadingOpenPicture(kCoverFade, mmBackdropCoverPicture())) return;
        dialogFree();
        cmpSetStartChoice(mmCompRulesChoice);
        mmScreenResult = OPT_CLOSE_CONFIRM;
        gScreen.result = OPT_CLOSE_CONFIRM;
        mmCompRulesState = CR_3_CLOSE;
        return;
    }
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    const uint32_t dir = mdslDirRepeat[pad];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        // Adding CR_CHOICES - 1 steps back without going negative: with three options, up from 0
        // gives (0 + 2) % 3 = 2.
        mmCompRulesChoice = (mmCompRulesChoice + (dir == MDSL_UP ? CR_CHOICES - 1 : 1)) % CR_CHOICES;
        SD_call(kSoundMove);
        if (gScreen.window) mnDlgSetOption(gScreen.window, mmCompRulesChoice);
        mmSetHelpLine(CR_CHOICE_HELP0 + uint32_t(mmCompRulesChoice));
        return;
    }
    if (mdslButton[pad] == MDSL_CONFIRM) {
        SD_call(kSoundConfirm);
        gScreen.leaving = 1;
        return;
    }
    if (mdslButton[pad] == MDSL_BACK) {
        SD_call(kSoundBack);
        // The question had replaced the help line, so the row's own text is put back. The edited
        // values stay, as nothing was stored.
        showHelp();
        dialogFree();
        mmCompRulesState = CR_2_LIST;
    }
}

// Returns 0 until the cover is complete and is called again each frame, so the rows and layout are
// freed only once they are covered.
int closeStep() {
    mmSetHelpLine(0);
    const bool confirm = gScreen.result == OPT_CLOSE_CONFIRM;
    if (!inMainMenu()) {
        if (!cmpCoverInForComp()) return 0;
    } else if (!confirm) {
        if (!mnScreenCoverIn(mmBackdropCoverPicture())) return 0;
    } else {
        // The loading screen from dialogStep is already up on this path, so no further cover is
        // awaited.
        mmSetButtonGuide(CR_GUIDE_AFTER);
    }
    if (gScreen.argument == 1) mmRulesGlyphsDim(0);
    mmOptListFree(&mmCompRulesList);
    mmOptListLayoutRelease();
    // Reads the rows after mmOptListFree, so that call must leave their values in place.
    if (confirm) store();
    mmArrowSlotFreeAll();
    return 1;
}

}  // namespace

namespace {
// Fills the template at program start. The object has to stay below the variables it touches,
// because objects in one source file are initialised in order of definition.
struct TemplateInit {
    TemplateInit() { mmCompRulesReset(); }
} gTemplateInit;
}  // namespace

void mmCompRulesReset() {
    for (int k = 0; k < CR_RECORDS; k++) {
        OptionItem it{};
        it.committedValue = it.value = kInit[k].value;
        it.committedMax = it.max = kInit[k].max;
        it.wrap = kInit[k].wrap;
        it.used = 1;
        mmCompRulesTemplate[k] = it;
    }
    mmCompRulesList = OptionListState{};
    mmCompRulesState = CR_0_OPEN;
    mmCompRulesChoice = 0;
    gTexts[CR_4_LEVEL] = kLevels5;
    // Must come before gScreen is overwritten, or the window's handle would be lost.
    dialogFree();
    gScreen = Dialog{};
}

// Runs are searched in order and the first match wins; first and last both belong to a run.
// Without a match the 0 makes mmSetHelpLine turn the line off.
uint32_t mmCompRulesHelp(int record, int value) {
    for (const CompRulesHelpRun& h : kHelp)
        if (h.record == record && value >= h.first && value <= h.last) return h.text;
    return 0;
}

// Reverse of cmpPrizeForIndex for indices 0..4; an amount that matches none gives 5.
int mmCompRulesPrizeIndex(uint32_t amount) {
    for (int i = 0; i < 5; i++)
        if (cmpPrizeForIndex(i) == amount) return i;
    return 5;
}

// Gives an empty string for records other than the prize. A locked prize shows a dash in the main
// menu, but its amount in a running competition, where it is locked too.
void mmCompRulesValueText(int record, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (record != CR_2_PRIZE) return;
    if (inMainMenu() && rec(CR_2_PRIZE).locked) {
        std::snprintf(out, size_t(size), "  -");
        return;
    }
    std::snprintf(out, size_t(size), "%u", unsigned(cmpPrizeForIndex(rec(CR_2_PRIZE).value)));
}

// Runs one step per call, meant to be called each frame. The states go from open through uncover
// and list, with the choice after a confirm in the main menu, to close and done. The call after
// closing returns the result and sets the state back to open.
uint32_t mmCompRulesScreen(uint32_t argument) {
    switch (mmCompRulesState) {
    case CR_0_OPEN:
        if (!mmOptListLayoutReady()) return 0;
        // Taken at opening; values passed by later calls are ignored.
        gScreen.argument = argument;
        gScreen.result = 0;
        load();
        mmOptListBuild(kLabels, &mmCompRulesList);
        // Everything is drawn while the cover is still up, so the screen appears complete.
        mmRedrawBits = kRedrawAll;
        redraw();
        mmCompRulesState = CR_1_UNCOVER;
        return 0;
    case CR_1_UNCOVER:
        if (mnScreenCoverOut()) mmCompRulesState = CR_2_LIST;
        return 0;
    case CR_2_LIST: {
        const uint32_t code = mmOptListPadStep(&mmCompRulesList);
        switch (code) {
        case OPT_CLOSE_BACK:
            mmScreenResult = uint8_t(code);
            gScreen.result = uint8_t(code);
            mmCompRulesState = CR_3_CLOSE;
            break;
        case OPT_CLOSE_CONFIRM:
            // The main menu asks the three-way question before closing; a running competition
            // closes at once.
            if (inMainMenu()) {
                dialogOpen();
                mmCompRulesState = CR_5_CHOICE;
            } else {
                mmScreenResult = uint8_t(code);
                gScreen.result = uint8_t(code);
                mmCompRulesState = CR_3_CLOSE;
            }
            break;
        case OPT_UP:
        case OPT_DOWN:
        case OPT_CONFIRM_ROW:
        case OPT_BACK_ROW: mmRedrawBits |= kRedrawCursor; break;
        case OPT_LEFT:
        case OPT_RIGHT: mmRedrawBits |= kRedrawValues; break;
        default: break;
        }
        redraw();
        return 0;
    }
    case CR_5_CHOICE: dialogStep(); return 0;
    case CR_3_CLOSE:
        if (closeStep()) mmCompRulesState = CR_4_DONE;
        return 0;
    default:
        mmCompRulesState = CR_0_OPEN;
        return gScreen.result;
    }
}
