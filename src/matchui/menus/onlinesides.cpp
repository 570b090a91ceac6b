// The side snapshot and the checks on the live side records: whether a pad
// of level 0 has come onto a side since the snapshot, or plays on one now;
// and the online side selection: this machine's pad and the peer's (its
// commands arrive as pad 1's) on a working copy of records 0 and 1, which a
// confirm stores and a back leaves unused.
#include "matchui/menus/onlinesides.h"

#include <cstdio>
#include <cstring>

#include "match/control/padcontrol.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/subloaders.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "sound/sound.h"
#include "ui/header.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"

namespace {
// Two jobs share the pad side records. The first compares them with a saved snapshot and latches a
// change until it is taken. The second runs the online selection as a state machine: state 0
// builds the working copy, 1 uncovers, 2 reads input, and 4 covers and closes through
// mmOnlineSideExit. That exit is also registered as a network exit job, so it takes its outcome
// from mmScreenResult and finds out from the state whether the screen was already closing.
uint8_t gSnapLevel[MM_PADS];
int8_t gSnapSide[MM_PADS];
uint32_t gSideChanged;
uint8_t gAnyKindZeroOnSide;

bool kindZeroOnSide(const PadSideRecord& r) {
    return r.level == 0 && (r.side == MM_SIDE_FIRST || r.side == MM_SIDE_SECOND);
}
bool anyKindZeroOnSide() {
    for (const PadSideRecord& r : mmPadSides)
        if (kindZeroOnSide(r)) return true;
    return false;
}
}  // namespace

void mmSideSnapshotSave() {
    for (int n = 0; n < MM_PADS; n++) {
        gSnapLevel[n] = mmPadSides[n].level;
        gSnapSide[n] = mmPadSides[n].side;
    }
}

void mmSideSnapshotCompare() {
    if (gSideChanged) return;
    // Coming down to level 0 while on a side counts, and so does a level 0 pad swapping one side
    // for the other; leaving a side does not. Once latched, later comparisons are skipped until
    // the change is taken.
    for (int n = 0; n < MM_PADS; n++)
        if (kindZeroOnSide(mmPadSides[n]) && (gSnapLevel[n] != 0 || gSnapSide[n] != mmPadSides[n].side))
            gSideChanged = 1;
}

// Taking clears the latch even when the answer is 0: if no level 0 pad is on a side by now, the
// change is dropped for good. The pad found need not be the one that changed.
uint32_t mmSideTakeKindZeroChange() {
    const uint32_t changed = gSideChanged;
    gSideChanged = 0;
    return changed == 1 && anyKindZeroOnSide() ? 1 : 0;
}

// The answer is kept until the next update or clear, so readers see the records as they stood
// then.
void mmUpdateAnyKindZeroOnSide() { gAnyKindZeroOnSide = anyKindZeroOnSide() ? 1 : 0; }
uint8_t mmAnyKindZeroOnSide() { return gAnyKindZeroOnSide; }
void mmClearAnyKindZeroOnSide() { gAnyKindZeroOnSide = 0; }

void mmSideSnapshotReset() {
    for (int n = 0; n < MM_PADS; n++) gSnapLevel[n] = 0, gSnapSide[n] = 0;
    gSideChanged = 0;
    gAnyKindZeroOnSide = 0;
}

// --- the online side selection ---

PadSideRecord mmOnlineSideWork[MM_PADS];
uint32_t mmOnlineSideState;

namespace {
constexpr uint32_t kGuideSides = 4, kGuideClosed = 27;
constexpr uint32_t kTextLevel1 = 0x6c0016, kTextLevel0 = 0x1000a, kTextLevel = 0x6c0018, kTextLevelN = 0x10016,
                   kTextLabel = 0x10017, kTextOptionOff = 0x6c000f, kTextOptionOn = 0x6c000e;
constexpr uint32_t kTextConfig[4] = {0x6c0038, 0, 0x1000b, 0x1000c};  // 1 shows the player's name
constexpr uint32_t kCoverBlack = 1;
uint8_t gPresent;
// -1 while no exit job is registered.
int32_t gExitJob = -1;
uint8_t gBuilt;

const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
bool onSide(const PadSideRecord& r) { return r.side == MM_SIDE_FIRST || r.side == MM_SIDE_SECOND; }
bool peerPresent() { return netPlayerLookup(1) != -1; }
int localSideBit() { return netOwnSide() & 1; }

void copyName(PadSideRecord& to, const PadSideRecord& from) {
    std::memcpy(to.name, from.name, MM_PAD_NAME_BYTES);
    to.nameExtra = from.nameExtra;
}

// Entry 0 is this machine's player and entry 1 the peer's. Their names come from live records 0
// and 2 when the side bit is 0, from 1 and 3 when it is 1; the remaining entries stay zero.
void copyRecords() {
    std::memset(mmOnlineSideWork, 0, sizeof mmOnlineSideWork);
    mmOnlineSideWork[0] = mmPadSides[0];
    mmOnlineSideWork[1] = mmPadSides[1];
    const int bit = localSideBit();
    copyName(mmOnlineSideWork[0], mmPadSides[bit ? 1 : 0]);
    copyName(mmOnlineSideWork[1], mmPadSides[bit ? 3 : 2]);
}

// The level as the panel shows it.
void levelText(uint8_t level, char* out, size_t size) {
    // From level 2 up the number has its own text: level 3 joins the level word with text 0x10019.
    if (level == 1) std::snprintf(out, size, "%s", text(kTextLevel1));
    else if (level == 0) std::snprintf(out, size, "%s", text(kTextLevel0));
    else std::snprintf(out, size, "%s %s", text(kTextLevel), text(kTextLevelN + level));
}

void draw() {
    mmPanelSetTitle(text(kTextLabel));
    char line[96];
    // Each player takes two rows, side and level above, configuration below: rows 0 and 1 for this
    // machine, 2 and 3 for the peer. An absent peer's rows are blank, while a present player on
    // neither side shows a dash.
    for (int p = 0; p < 2; p++) {
        const PadSideRecord& r = mmOnlineSideWork[p];
        const bool shown = onSide(r) && (p == 0 || peerPresent());
        const char* sideName = r.side == MM_SIDE_FIRST ? "<" : r.side == MM_SIDE_SECOND ? ">" : "-";
        if (shown) {
            char level[48];
            levelText(r.level, level, sizeof level);
            std::snprintf(line, sizeof line, "%s %s  %s", sideName, level, text(r.optionFlag ? kTextOptionOn : kTextOptionOff));
        } else {
            std::snprintf(line, sizeof line, "%s", p == 1 && !peerPresent() ? "" : sideName);
        }
        mmPanelSetRow(p * 2, line, r.level == 0 ? MM_PANEL_GREYED : 0);
        // Values of 4 and up fall back to 0, which keeps the lookup inside the four-entry table.
        const uint8_t c = r.config < 4 ? r.config : 0;
        const char* config = c == 1 ? r.name : text(kTextConfig[c]);
        mmPanelSetRow(p * 2 + 1, p == 1 && !peerPresent() ? "" : config, r.editMode ? 1 : 0);
    }
    for (int n = 4; n < MM_PANEL_ROWS; n++) mmPanelSetRow(n, "", 0);
    mmRedrawBits = 0;
}

void init() {
    gPresent = padActivePorts();
    mmPadSideLoad(mmPadSides);
    copyRecords();
    for (int pad = 0; pad < MM_PADS; pad++) mmPadSideRefresh(pad, mmOnlineSideWork);
    // A stored level of 0 reads 1 here.
    for (PadSideRecord& r : mmPadSides)
        if (r.level == 0) r.level = 1;
    for (PadSideRecord& r : mmOnlineSideWork)
        if (r.level == 0) r.level = 1;
    mmSetButtonGuide(kGuideSides);
    // The panel may already be open from before; the exit closes it in either case, since the
    // built flag is set regardless.
    if (!mmPanelIsOpen()) mmPanelOpen(text(kTextLabel));
    gBuilt = 1;
    draw();
    gExitJob = netAddExitJob(mmOnlineSideExit);
}

uint32_t input() {
    gPresent = padActivePorts();
    // The row handler moves sides on the live records: it moves the working
    // copy's here, and the live ones are put back as they were.
    int8_t live[2] = {mmPadSides[0].side, mmPadSides[1].side};
    for (int p = 0; p < 2; p++) mmPadSides[p].side = mmOnlineSideWork[p].side;
    mmSideSelectPadInput(0, 0, mmOnlineSideWork);
    if (peerPresent()) mmSideSelectPadInput(1, 1, mmOnlineSideWork);
    // The new side is taken into the working copy before the live one is put back; the other order
    // would lose the move.
    for (int p = 0; p < 2; p++) {
        mmOnlineSideWork[p].side = mmPadSides[p].side;
        mmPadSides[p].side = live[p];
    }
    // A confirm while player 0 edits belongs to the edit.
    if (mmOnlineSideWork[0].editMode) return 0;
    // Reached only when player 0 is not editing, so a back during an edit does not leave the
    // screen either.
    if (mdslButton[0] == MDSL_CONFIRM) {
        mmScreenResult = 2;
        SD_call(MM_SOUND_CONFIRM);
        return 2;
    }
    if (mdslButton[0] == MDSL_BACK) {
        mmScreenResult = 1;
        SD_call(MM_SOUND_BACK);
        return 1;
    }
    return 0;
}
}  // namespace

// Answers 0 while the cover is still coming in and 2 once everything is closed; nothing is stored
// or torn down before the screen is covered.
int mmOnlineSideExit() {
    if (!mnScreenCoverIn(kCoverBlack)) return 0;
    if (mmScreenResult == 2) {
        const uint8_t own = mmOnlineSideWork[0].config, peer = mmOnlineSideWork[1].config;
        // With side bit 0, records 0, 1 and 3 get this machine's configuration and record 2 the
        // peer's; with side bit 1, record 3 is the peer's instead.
        PadControlRecords[0].setting5 = PadControlRecords[1].setting5 = own;
        PadControlRecords[localSideBit() ? 3 : 2].setting5 = peer;
        PadControlRecords[localSideBit() ? 2 : 3].setting5 = own;
        PadSideRecord store[MM_PADS] = {};
        store[0] = mmOnlineSideWork[0];
        store[1] = mmOnlineSideWork[1];
        mmPadSideStore(store);
    }
    mnHeaderClose();
    mmSetButtonGuide(kGuideClosed);
    if (gBuilt) mmPanelClose();
    gBuilt = 0;
    mmBackdropFree();
    mmSetHelpLine(0);
    // Run as the network's exit job the screen was not closing: the loader
    // around it starts again from its beginning next time.
    if (mmOnlineSideState != 4) mmSubSideSelectStep = 0;
    // Cleared only after the test above, which needs the old state; the next call of the screen
    // then begins with a fresh build.
    mmOnlineSideState = 0;
    for (PadSideRecord& r : mmOnlineSideWork) r.editMode = 0;
    Mdsl_PadExit();
    return 2;
}

uint32_t mmOnlineSideScreen() {
    switch (mmOnlineSideState) {
    case 0:
        init();
        mmOnlineSideState = 1;
        return 0;
    case 1:
        // Input waits until the cover has gone, so nothing can be chosen on a half-shown screen.
        draw();
        if (mnScreenCoverOut()) mmOnlineSideState = 2;
        return 0;
    case 2: {
        const uint32_t r = input();
        draw();
        if (r == 1 || r == 2) mmOnlineSideState = 4;
        return 0;
    }
    default:
        if (mmOnlineSideExit() != 2) {
            mmOnlineSideState = 4;  // still covering
            return 0;
        }
        // The closing has been done here, so the job is withdrawn before the network could run it
        // a second time. The answer is 2 for a back as well as a confirm; mmScreenResult tells
        // them apart.
        netCancelExitJob(gExitJob);
        gExitJob = -1;
        return 2;
    }
}

void mmOnlineSideReset() {
    std::memset(mmOnlineSideWork, 0, sizeof mmOnlineSideWork);
    mmOnlineSideState = 0;
    gExitJob = -1;
    gBuilt = 0;
    gPresent = 0;
}
