// The side selection screen: each pad is a row; pressed left it joins the
// first side, pressed right the second, pressed further outward it changes
// its kind on that side. The leading pad confirms or goes back.
#include <cstdio>
#include <cstring>

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "modes/competition/competition.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/textpack.h"

namespace {
enum : uint8_t { SS_0_BUILD = 0, SS_1_OPENING = 1, SS_2_INPUT = 2, SS_10_CLOSE = 10, SS_11_FINISH = 11 };
constexpr uint32_t kHeaderTitle = 0x12c0054;
constexpr int kGuideSides = 1;

uint8_t gState;
uint32_t gResult;
int16_t gCursor;
int8_t gSavedSides[MM_PADS];

bool onFirst(int8_t s) { return s == -1 || s == -2 || s == -3; }
bool onSecond(int8_t s) { return s == 1 || s == 2 || s == 3; }
int kindOf(int8_t s) { return s < 0 ? -s : s; }

// The side that a pad stands on (0 first, 1 second), -1 none.
int sideOf(int8_t s) { return onFirst(s) ? 0 : onSecond(s) ? 1 : -1; }

bool otherLeads(int side, int pad) {
    for (int n = 0; n < MM_PADS; n++) {
        if (n == pad) continue;
        const int8_t s = mmPadSides[n].side;
        if (sideOf(s) == side && (kindOf(s) == 1 || kindOf(s) == 3)) return true;
    }
    return false;
}

// Per side: with no leading pad its absent places go back to the middle and
// its kind-2 pads to the middle; two pads of kind 3 leave the moved one with kind 1.
void sideRules(int moved) {
    for (int side = 0; side < 2; side++) {
        if (!mmSideHasLeader(side)) {
            for (PadSideRecord& r : mmPadSides) {
                if (r.side == (side ? 11 : -11)) r.side = MM_SIDE_ABSENT;
                if (r.side == (side ? 2 : -2)) r.side = 0;
            }
        }
        int threes = 0;
        for (const PadSideRecord& r : mmPadSides)
            if (sideOf(r.side) == side && kindOf(r.side) == 3) threes++;
        if (threes >= 2 && sideOf(mmPadSides[moved].side) == side) mmPadSides[moved].side = side ? 1 : -1;
    }
}

void afterMove(int pad, int8_t before) {
    sideRules(pad);
    if (mmPadSides[pad].side != before) {
        SD_call(MM_SOUND_VALUE);
        mmRedrawBits |= 1 | 2;
    }
}

const char* sideLabel(int8_t s) {
    switch (s) {
        case -1: return "<< PLAYER";
        case -2: return "<< HELPER";
        case -3: return "<< CAPTAIN";
        case 1: return "PLAYER >>";
        case 2: return "HELPER >>";
        case 3: return "CAPTAIN >>";
        default: return "--";
    }
}

void redraw() {
    if (!mmRedrawBits) return;
    mmRedrawBits = 0;
    int row = 0;
    char line[96];
    const char* home = sprTextGet(TextId(0x12c0057));
    const char* away = sprTextGet(TextId(0x12c0058));
    std::snprintf(line, sizeof line, "%-14s            %s", home ? home : "", away ? away : "");
    mmPanelSetRow(row++, line, 0);
    for (int p = 0; p < MM_PADS; p++) {
        const int8_t s = mmPadSides[p].side;
        if (s == MM_SIDE_ABSENT || s == 11 || s == -11) continue;
        const char* name = p == 0 ? "KEYBOARD" : "PAD";
        if (onFirst(s)) std::snprintf(line, sizeof line, "%-12s %d  %s", sideLabel(s), p + 1, name);
        else if (onSecond(s)) std::snprintf(line, sizeof line, "             %d  %s  %s", p + 1, name, sideLabel(s));
        else std::snprintf(line, sizeof line, "             %d  %s", p + 1, name);
        mmPanelSetRow(row++, line, p == gCursor);
    }
    while (row < MM_PANEL_ROWS) mmPanelSetRow(row++, "", 0);
}

void finish() {
    mmPanelClose();
    if (gResult == 2) {
        mmSideCommit();
    } else {
        for (int p = 0; p < MM_PADS; p++) mmPadSides[p].side = gSavedSides[p];
        mmSideStoreConfigNumbers();
    }
    mmScreenResult = uint8_t(gResult);
    mmSideLockSet(0);
    mmSideLevelFloorSet(0);
}
}  // namespace

int mmSideHasLeader(int side) {
    for (const PadSideRecord& r : mmPadSides)
        if (sideOf(r.side) == side && (kindOf(r.side) == 1 || kindOf(r.side) == 3)) return 1;
    return 0;
}

void mmSideMoveLeft(int pad) {
    if (pad < 0 || pad >= MM_PADS || mmSideLockGet()) return;
    int8_t& s = mmPadSides[pad].side;
    const int8_t before = s;
    switch (s) {
        case 0: s = -1; break;
        case -1:
        case -2:
        case -3: {
            int8_t next = int8_t(s == -3 ? -1 : s - 1);
            if (next == -2 && !otherLeads(0, pad)) next = -3;
            s = next;
            break;
        }
        case 1:
        case 2:
        case 3: s = 0; break;
        case MM_SIDE_ABSENT: s = -11; break;
        case 11: s = MM_SIDE_ABSENT; break;
        default: break;
    }
    afterMove(pad, before);
}

void mmSideMoveRight(int pad) {
    if (pad < 0 || pad >= MM_PADS || mmSideLockGet()) return;
    int8_t& s = mmPadSides[pad].side;
    const int8_t before = s;
    switch (s) {
        case 0: s = 1; break;
        case -1:
        case -2:
        case -3: s = 0; break;
        case 1:
        case 2:
        case 3: {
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
    mmPadSidesToControl(mmPadSides);
    mmPadSideStore(mmPadSides);
    const uint32_t word = mtGameModeWord;
    if (word == 1 || word == 2 || word == 4 || word == 14) {
        if (uint8_t* main = cmpGetMainRecord()) {
            uint32_t packed = 0;
            for (int n = 0; n < MM_PADS; n++) packed |= uint32_t(kindOf(mmPadSides[n].side) & 0xf) << (4 * n);
            std::memcpy(main + 16, &packed, 4);
        }
    }
    const uint32_t mode = sysModeGet(0);
    if (mode == SYS_MODE_4_MAIN_MENU || mode == SYS_MODE_8_OFFLINE_MATCH) {
        uint8_t a = mmSideOwnerPad(0), b = mmSideOwnerPad(1);
        if (a == 255 && b == 255) a = b = 0;
        if (a == 255) a = b;
        if (b == 255) b = a;
        mmMenuPad = a;
        mmMenuPadSide1 = b;
    }
}

void mmSideStoreConfigNumbers() { mmPadConfigToMatch(); }

uint32_t mmSideSelectInput() {
    const uint8_t lead = mmMenuLeadPad();
    // Pad 0 moves its cursor over the rows; every pad moves its own row.
    const uint32_t dir0 = mdslDirRepeat[0];
    if (dir0 == MDSL_UP || dir0 == MDSL_DOWN) {
        gCursor = int16_t(mmStepValue(dir0, uint16_t(gCursor), 0, MM_PADS - 1));
        SD_call(MM_SOUND_CURSOR);
        mmRedrawBits |= 4 | 1;
    }
    for (int p = 0; p < MM_PADS; p++) {
        const int row = p == 0 ? (gCursor >= MM_PADS ? 0 : gCursor) : p;
        if (mdslDirRepeat[p] == MDSL_LEFT) mmSideMoveLeft(row);
        if (mdslDirRepeat[p] == MDSL_RIGHT) mmSideMoveRight(row);
    }
    const uint32_t b = mdslButton[lead < MDSL_PADS ? lead : 0];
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
    switch (gState) {
        case SS_0_BUILD:
            for (int p = 0; p < MM_PADS; p++) {
                if (!Mdsl_IsPadPresent(p) && mmPadSides[p].side == 0) mmPadSides[p].side = MM_SIDE_ABSENT;
                if (Mdsl_IsPadPresent(p) && mmPadSides[p].side == MM_SIDE_ABSENT) mmPadSides[p].side = 0;
                if (mmSideLevelFloorGet() && mmPadSides[p].level < 1) mmPadSides[p].level = 1;
                gSavedSides[p] = mmPadSides[p].side;
                mmPadSides[p].editMode = 0;
            }
            gCursor = 0;
            mmSetButtonGuide(kGuideSides);
            mmSetHeader(kHeaderTitle);
            mmPanelOpen(sprTextGet(TextId(kHeaderTitle)));
            mmRedrawBits = 1 | 2 | 4 | 8;
            gResult = 0;
            gState = SS_1_OPENING;
            [[fallthrough]];
        case SS_1_OPENING:
            redraw();
            gState = SS_2_INPUT;
            return 0;
        case SS_2_INPUT:
            redraw();
            gResult = mmSideSelectInput();
            if (gResult) gState = SS_10_CLOSE;
            redraw();
            return 0;
        case SS_10_CLOSE:
            gState = SS_11_FINISH;
            return 0;
        default:
            finish();
            gState = SS_0_BUILD;
            return gResult;
    }
}

uint8_t mmSideSelectStateForTests() { return gState; }
void mmSideSelectReset() {
    gState = SS_0_BUILD;
    gResult = 0;
    gCursor = 0;
}
