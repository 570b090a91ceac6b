// The competition rules screen: its rows and kept defaults, the load from the
// running competition, the pad codes of the option list, the redraw by bits
// and the apply into the settings word and the game options.
#include "modes/competition/rules.h"

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/support.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "modes/menu/menu.h"
#include "runtime/modestack.h"
#include "ui/nowloading.h"

// Runs the rules screen as a small state machine that cmpRulesScreenStep advances by one call a
// frame. Rows start as copies of rulesDefaultRows, are filled from the live settings outside the
// main menu, and are edited in rulesList. Input only raises bits in rulesRedrawFlags, and
// cmpRulesRedraw acts on them and clears them. Edits stay in rulesList until the closing step
// calls cmpRulesApply, so backing out leaves the settings and defaults as they were.
OptionListState rulesList;
int32_t rulesState;
uint8_t rulesExitCode;
uint32_t rulesRedrawFlags;

namespace {

// As at a fresh start: value, min and max (committed and live alike), then
// locked, wraps and shown.
constexpr OptionItem kDefaults[RULES_ROWS] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {2, 2, 0, 0, 2, 2, 0, 1, 1, 0}, {1, 1, 0, 0, 5, 5, 0, 1, 1, 0},
    {2, 2, 0, 0, 4, 4, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 1, 0, 1, 1, 0},
    {1, 1, 0, 0, 1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 8, 8, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 1, 0, 1, 1, 0},
};

constexpr uint32_t kOff = 0x6c000b, kOn = 0x6c000a;
constexpr uint32_t kTitle[2] = {0x200e4, 0x6c0019};  // main menu, competition menus
constexpr uint32_t kExtra[3] = {kOff, kOn, 0x200e0};
constexpr uint32_t kMatchTime[6] = {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010};
constexpr uint32_t kLevelsA[5] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
constexpr uint32_t kLevelsB[6] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
constexpr uint32_t kGroups[2] = {0x2008f, 0x20090};
constexpr uint32_t kSwitch[2] = {kOff, kOn};
constexpr uint32_t kBall[9] = {0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec, 0x200ed, 0x200c5, 0x200c6, 0x200b4};

// Indexed by row. The pointers can change because cmpRulesLoadCurrent swaps row 3 between kLevelsA
// and kLevelsB; which one sits here also tells cmpRulesChoiceCount how many levels there are.
const uint32_t* gChoices[OPT_ITEMS] = {kTitle, kExtra, kMatchTime, kLevelsA, kGroups, kSwitch, kSwitch, kBall, kSwitch};
const uint8_t kChoiceCount[RULES_ROWS] = {2, 3, 6, 5, 2, 2, 2, 9, 2};

// Help by row and value, row x 9 + value; 0 past a row's last value.
constexpr uint32_t H0 = 0xc80026, H1 = 0xca0091, H2 = 0xca0021, H3 = 0xca0022, H4 = 0xca0076, H5 = 0xca0044,
                   H6 = 0xca0040, H7 = 0xca0075, H7R = 0xca0071, H8 = 0xca003f;
constexpr uint32_t kHelp[RULES_ROWS * RULES_HELP_VALUES] = {
    H0, H0, 0,  0,  0,  0,  0,  0,  0,   //
    H1, H1, H1, 0,  0,  0,  0,  0,  0,   //
    H2, H2, H2, H2, H2, H2, 0,  0,  0,   //
    H3, H3, H3, H3, H3, H3, 0,  0,  0,   //
    H4, H4, 0,  0,  0,  0,  0,  0,  0,   //
    H5, H5, 0,  0,  0,  0,  0,  0,  0,   //
    H6, H6, 0,  0,  0,  0,  0,  0,  0,   //
    H7, H7, H7, H7, H7, H7, H7, H7, H7R,  // the last ball is a random one
    H8, H8, 0,  0,  0,  0,  0,  0,  0,   //
};

constexpr int kCursorRowsPerPage = OPT_ROWS_PER_PAGE;

OptionItem& row(int k) { return rulesList.items[k]; }
bool inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }
// The row counted across pages, to compare with the RULES_ numbers: the first row of page 1 gives
// kCursorRowsPerPage, not 0.
int cursorIndex() { return rulesList.page * kCursorRowsPerPage + rulesList.row; }

void showHelp() {
    const int r = rulesList.row;
    mmSetHelpLine(r >= 0 && r < RULES_ROWS ? cmpRulesHelp(r, row(r).value) : 0);
}
// The ball's picture beside its row: shown while the cursor is on it.
void preview(int mode) { mmOptListBallPreview(&rulesList, row(RULES_7_BALL).value, mode); }
int previewMode() { return cursorIndex() == RULES_7_BALL ? OPT_PREVIEW_SHOW : OPT_PREVIEW_HIDE; }

}  // namespace

// Outlives each closing of the screen: cmpRulesInitRows reads it, and here only cmpRulesApply and
// cmpRulesReset write it.
OptionItem rulesDefaultRows[RULES_ROWS] = {kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3], kDefaults[4],
                                          kDefaults[5], kDefaults[6], kDefaults[7], kDefaults[8]};

const uint32_t cmpRulesLabels[OPT_ROWS_PER_PAGE] = {0x200df, 0x2000a, 0x200d6, 0x20039, 0x2008e, 0x20085, 0x12c0030, 0x12c0031};

// Row 7 at value 8 reads entry 7 x 9 + 8 = 71, the random ball's text. A row or value out of range
// gives 0, like the padding after a short row.
uint32_t cmpRulesHelp(int r, int value) {
    if (r < 0 || r >= RULES_ROWS || value < 0 || value >= RULES_HELP_VALUES) return 0;
    return kHelp[r * RULES_HELP_VALUES + value];
}

const uint32_t* cmpRulesChoices(int r) { return r >= 0 && r < RULES_ROWS ? gChoices[r] : nullptr; }
int cmpRulesChoiceCount(int r) {
    // Row 3 goes by the table in use, not by kChoiceCount, so the count is right only after
    // cmpRulesLoadCurrent has chosen the table for this opening.
    if (r == RULES_3_LEVEL) return gChoices[r] == kLevelsB ? 6 : 5;
    return r >= 0 && r < RULES_ROWS ? kChoiceCount[r] : 0;
}

// Must run before cmpRulesLoadCurrent, which copies the committed fields set here into the live
// ones. Only the committed half of a default row is read; its live value, min and max play no
// part.
void cmpRulesInitRows() {
    rulesList = OptionListState{};
    for (int k = 0; k < RULES_ROWS; k++) {
        const OptionItem& d = rulesDefaultRows[k];
        OptionItem& it = row(k);
        it.committedValue = it.value = d.committedValue;
        it.committedMin = it.min = d.committedMin;
        it.committedMax = it.max = d.committedMax;
        it.locked = d.locked;
        it.wrap = d.wrap;
        it.used = d.used;
    }
    // Set on the committed value because the load copies that over the live one. 0 picks the first
    // entry of kTitle, 1 the second, whatever the defaults held.
    row(RULES_0_CLOSE).committedValue = inMainMenu() ? 0 : 1;
}

void cmpRulesLoadCurrent() {
    for (int k = 0; k < RULES_ROWS; k++) {
        OptionItem& it = row(k);
        it.value = it.committedValue;
        it.min = it.committedMin;
        it.max = it.committedMax;
        // The lock and used flags taken from the defaults are replaced at every opening, so an
        // extra unlocked since the last apply frees its row.
        it.locked = 0;
        it.used = 1;
    }
    if (!mmIsExtraUnlocked(RULES_UNLOCK_BALL)) row(RULES_7_BALL).locked = 1;
    if (!mmIsExtraUnlocked(RULES_UNLOCK_OPTION2)) row(RULES_8_OPTION2).locked = 1;
    // The main menu goes by the player's unlock, a competition by the flag in its own main record,
    // so its scale does not depend on what is unlocked now. The row's max and its text table must
    // change together: max 5 needs the six entries of kLevelsB.
    const bool six = inMainMenu() ? mmIsExtraUnlocked(RULES_UNLOCK_SIX_LEVELS) != 0 : cmpGetRecordFlag12b6() != 0;
    row(RULES_3_LEVEL).max = six ? RULES_LEVELS_SIX_MAX : RULES_LEVELS_FIVE_MAX;
    gChoices[RULES_3_LEVEL] = six ? kLevelsB : kLevelsA;
    int shown = 0;
    // Goes over the whole item array, but the slots past the nine rows were zeroed by
    // cmpRulesInitRows, so the count comes to 9.
    for (const OptionItem& it : rulesList.items) shown += it.used == 1;
    rulesList.usedCount = float(shown);
    // The main menu offers the last applied rows; elsewhere the competition's own.
    if (inMainMenu()) return;
    const uint8_t* options = dbGetGameOptions();
    row(RULES_2_MATCH_TIME).value = uint16_t(cmpGetRuleBits0to2());
    row(RULES_3_LEVEL).value = uint16_t(cmpGetRuleBits3to5());
    row(RULES_4_GROUPS).value = uint16_t(cmpGetRuleBit26());
    row(RULES_5_SWITCH8).value = uint16_t(cmpGetRuleBit8());
    row(RULES_6_KITS).value = uint16_t(cmpGetRuleBit12());
    // The ball and row 8 are read from the game option bytes, though applying also writes them to
    // the settings word. Without options both rows show 0.
    row(RULES_7_BALL).value = options ? options[1] : 0;
    row(RULES_8_OPTION2).value = options ? options[2] : 0;
    row(RULES_1_EXTRA).value = uint16_t(cmpGetRuleBits23to25());
    for (int k = 0; k < RULES_ROWS; k++) row(k).committedValue = row(k).value;
}

int cmpRulesInput() {
    const uint32_t code = mmOptListPadStep(&rulesList);
    switch (code) {
    case OPT_CLOSE_BACK:
    // The code goes back unchanged and cmpRulesScreenStep compares it with RULES_EXIT_BACK and
    // RULES_EXIT_APPLY, so the two pairs of constants must keep equal values.
    case OPT_CLOSE_CONFIRM: return int(code);
    case OPT_UP:
    case OPT_DOWN:
    case OPT_CONFIRM_ROW:
    case OPT_BACK_ROW: mmSetRedrawBit(&rulesRedrawFlags, RULES_REDRAW_CURSOR); return 0;
    case OPT_LEFT:
    case OPT_RIGHT: mmSetRedrawBit(&rulesRedrawFlags, RULES_REDRAW_VALUES); return 0;
    default: return 0;
    }
}

// Called each frame in the input state even with no bit set, because the arrow step at the end
// must run every time. The bits are tested one by one, so several may be handled in a single call.
void cmpRulesRedraw() {
    OptionListState* s = &rulesList;
    const uint32_t bits = rulesRedrawFlags;
    if (bits & RULES_REDRAW_FULL) {
        mmOptListDrawLabels(cmpRulesLabels, s);
        mmOptListDrawValues(gChoices, s);
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        preview(previewMode());
        showHelp();
    }
    if (bits & RULES_REDRAW_VALUES) {
        mmOptListDrawValues(gChoices, s);
        mmOptListPlaceArrows(s);
        // The cursor has not moved, so the picture needs a refresh only if the ball's own value
        // may have changed; there is nothing to hide.
        if (cursorIndex() == RULES_7_BALL) preview(OPT_PREVIEW_SHOW);
        showHelp();
    }
    if (bits & RULES_REDRAW_CURSOR) {
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        preview(previewMode());
        showHelp();
    }
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    rulesRedrawFlags = 0;
}

// Called every frame until the cover is fully in; until then it returns 0 and frees nothing, so
// the list does not vanish in view.
int cmpRulesClose() {
    mmSetHelpLine(0);
    const int covered = inMainMenu() ? mnScreenCoverIn(mmBackdropCoverPicture()) : cmpCoverInForComp();
    if (!covered) return 0;
    mmOptListFree(&rulesList);
    // Runs after the list is freed and still reads the rows' values, so mmOptListFree has to leave
    // those in place.
    if (rulesExitCode == RULES_EXIT_APPLY) cmpRulesApply();
    mmArrowSlotFreeAll();
    return 1;
}

void cmpRulesApply() {
    for (int k = 0; k < RULES_ROWS; k++) {
        OptionItem& it = row(k);
        it.committedValue = it.value;
        it.committedMin = it.min;
        it.committedMax = it.max;
    }
    auto v = [](int k) { return int(row(k).value); };
    // Each setter changes its own bits and leaves the rest of the word alone. With match time 1
    // and level 2, the low six bits become 1 + (2 << 3) = 17.
    cmpSetRuleBits0to2(v(RULES_2_MATCH_TIME));
    cmpSetRuleBits3to5(v(RULES_3_LEVEL));
    cmpSetRuleBit26(v(RULES_4_GROUPS));
    cmpSetRuleBit8(v(RULES_5_SWITCH8));
    cmpSetRuleBit12(v(RULES_6_KITS));
    uint8_t* options = dbGetGameOptions();
    cmpSetBallChoice(v(RULES_7_BALL));
    if (options) options[1] = uint8_t(v(RULES_7_BALL));
    cmpSetRuleBit13(v(RULES_8_OPTION2));
    if (options) options[2] = uint8_t(v(RULES_8_OPTION2));
    cmpSetRuleBits23to25(v(RULES_1_EXTRA));
    // The applied rows become the next defaults, also when applied inside a competition, so the
    // main menu will then offer that competition's choices.
    for (int k = 0; k < RULES_ROWS; k++) {
        const OptionItem& it = row(k);
        OptionItem& d = rulesDefaultRows[k];
        d.committedValue = it.value;
        d.committedMin = it.min;
        d.committedMax = it.max;
        d.locked = it.locked;
        d.wrap = it.wrap;
        d.used = it.used;
    }
}

int cmpRulesScreenStep() {
    switch (rulesState) {
    case 0:
        cmpRulesInitRows();
        cmpRulesLoadCurrent();
        mmOptListBuild(cmpRulesLabels, &rulesList);
        rulesRedrawFlags = RULES_REDRAW_FULL;  // the first drawing is a whole one
        cmpRulesRedraw();
        rulesState = 1;
        return 0;
    case 1:
        if (mnScreenCoverOut()) rulesState = 2;
        return 0;
    case 2: {
        const int code = cmpRulesInput();
        if (code == RULES_EXIT_BACK || code == RULES_EXIT_APPLY) {
            // Stored before the state moves on, since cmpRulesClose reads it to decide whether to
            // apply, and it is the value finally returned.
            rulesExitCode = uint8_t(code);
            rulesState = 3;
        }
        cmpRulesRedraw();
        return 0;
    }
    default:
        if (!cmpRulesClose()) return 0;
        // Back to the opening state: one more call after the exit code would open the screen
        // again, so the caller must stop there.
        rulesState = 0;
        return rulesExitCode;
    }
}

void cmpRulesReset() {
    for (int k = 0; k < RULES_ROWS; k++) rulesDefaultRows[k] = kDefaults[k];
    rulesList = OptionListState{};
    rulesState = 0;
    rulesExitCode = 0;
    rulesRedrawFlags = 0;
    // The table pointer lives outside the rows and has to be put back too, or cmpRulesChoiceCount
    // could go on answering 6.
    gChoices[RULES_3_LEVEL] = kLevelsA;
}
