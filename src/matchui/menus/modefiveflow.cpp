// The mode-five flow: the sides, the team and mode five's settings for the
// practice match, none of them for the challenges, which mode five runs as
// its own sub-modes; and the options' dispatch to their screens.
#include "matchui/menus/modefiveflow.h"

#include "database/player.h"
#include "match/core/match.h"
#include "matchui/matchui.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/datareload.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/modefivesettings.h"
#include "matchui/menus/onlinesides.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/saveload.h"
#include "matchui/menus/support.h"
#include "matchui/menus/screens.h"
#include "matchui/unlocks.h"
#include "modes/modefive/settings.h"
#include "modes/teamsetup/screen.h"
#include "runtime/modestack.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/header.h"
#include "ui/resqueue.h"

// Runs mode five's pre-match screens as a step machine, one step to a call, and ends by setting
// the pre-match state to the match or, after a back, to the title. Item 0 goes through the sides,
// the team and the settings (steps 2, 3 and 6), then 8 and at need 9; items 1, 2 and the extra one
// end after the sides, and the last two items skip every screen. Unlock 5 shifts the item numbers,
// so they are asked for through the helpers. mmModeFiveSub and gStepPushed carry the flow from
// call to call.
uint32_t mmModeFiveSub;

namespace {
constexpr int kUnlockModeFiveExtra = 5;
constexpr int kGuideClose = 27;
constexpr uint32_t kSaveOpSubMode2 = 8, kSaveOpExtra = 9;
constexpr uint16_t kTeamLoaded = 242;  // the team the loaded attempt names
constexpr uint32_t kSubModePractice = 2;
uint8_t gStepPushed;  // sub 0 pushed a step that a back pops again

// The special items: with unlock 5 the extra item is 3, then 4 and 5;
// without it there is no extra item, and 3 and 4.
int extraItem() { return mmIsExtraUnlocked(kUnlockModeFiveExtra) ? 3 : -1; }
int secondItem() { return mmIsExtraUnlocked(kUnlockModeFiveExtra) ? 4 : 3; }
int thirdItem() { return mmIsExtraUnlocked(kUnlockModeFiveExtra) ? 5 : 4; }

// The step is cleared in any case, but the title state is set only while the main menu is the
// current mode.
void toTitle() {
    mmModeFiveSub = 0;
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU) mmSetPreMatchState(PMS_0_TITLE_MENU);
}

// Pads that are present go to the middle first; pad 0 is then put on the first side whatever it
// held before.
void sidesForModeFive() {
    for (PadSideRecord& r : mmPadSides)
        if (r.side != MM_SIDE_ABSENT) r.side = MM_SIDE_MIDDLE;
    mmPadSides[0].side = MM_SIDE_FIRST;
    cmpHumanSide = 1;
}

void start() {
    const int item = matchSubKind;
    gStepPushed = 0;
    if (item == 0) {
        mmModeFiveSub = 2;
    } else if (item == 1) {
        mmSideLockSet(1);
        mmSideLevelFloorSet(1);
        mmModeFiveSub = 2;
    } else if (item == 2 || item == extraItem()) {
        const bool extra = item != 2;
        // The practice step is pushed before the side screen opens, so a back from step 2 has to
        // pop it. matchSubItem 1 also sends the flow through a save operation first.
        m5Prepare(kSubModePractice, extra ? 1 : 0, 0, matchSubItem == 1);
        gStepPushed = 1;
        mmSideLockSet(1);
        mmSideLevelFloorSet(1);
        if (matchSubItem == 1) {
            mmPendingSaveOp = extra ? kSaveOpExtra : kSaveOpSubMode2;
            mmModeFiveSub = 1;
        } else {
            mmModeFiveSub = 2;
        }
    } else {
        // These items pick no team: the ids are zeroed here and finish() has the defaults put in
        // 220 and 219.
        mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 0;
        mmModeFiveSub = 10;
    }
    sidesForModeFive();
}

// Items 0, 2 and the extra one match no branch below; for the latter two start() has already
// called m5Prepare().
void finish() {
    mmModeFiveSetupDefaults();
    mnHeaderClose();
    const int item = matchSubKind;
    if (item == 1) m5Prepare(3, 0, 0, 0);
    else if (item == secondItem()) m5Prepare(4, 0, 0, 0);
    else if (item == thirdItem()) m5Prepare(1, 0, 0, 0);
    mmModeFiveSub = 0;
    mmSetPreMatchState(PMS_3_MATCH);
}
}  // namespace

void mmModeFiveFlow() {
    switch (mmModeFiveSub) {
    case 0: start(); return;
    case 1:
        mmSetPreMatchState(PMS_4_PENDING_SAVE);
        // Moved on in the same call, so that the flow goes on with the side selection when it is
        // next run.
        mmModeFiveSub = 2;
        return;
    case 2: {
        const uint32_t r = mmSideSelectScreen();
        if (r == 1) {
            if (gStepPushed) m5StepStackPop(m5StepStack());
            gStepPushed = 0;
            toTitle();
        } else if (r == 2) {
            if (matchSubKind == 0) {
                mmSetBackdrop(MM_BACKDROP_3_PICTURE);
                mmModeFiveSub = 3;
            } else {
                mmModeFiveSub = 7;
            }
        }
        return;
    }
    case 3: {
        const uint32_t r = mmTeamSelectScreen();
        if (r == 1) {
            mmSetBackdrop(MM_BACKDROP_2_SEQ5);
            mmModeFiveSub = 2;
        } else if (r == 2) {
            mmModeFiveSub = mmPendingSaveOp ? 4 : 6;
        }
        return;
    }
    case 4: {
        const int r = mmRunPendingSave();
        if (r == 1) mmModeFiveSub = 3;
        if (r == 2) {
            mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = kTeamLoaded;
            mmModeFiveSub = 5;
        }
        return;
    }
    case 5: mmModeFiveSub = 6; return;
    case 6: {
        const uint32_t r = mmModeFiveSettingsScreen();
        if (r == 1) mmModeFiveSub = 3;
        if (r == 2) mmModeFiveSub = 8;
        return;
    }
    case 7: mmModeFiveSub = 10; return;
    case 8:
        // Only an answer of 1 leads into the team setup, and the menu's pads, header, guide and
        // backdrop are given up before it starts.
        if (mmSideTakeKindZeroChange() != 1) {
            mmModeFiveSub = 10;
            return;
        }
        Mdsl_PadExit();
        mnHeaderClose();
        mmSetButtonGuide(kGuideClose);
        mmBackdropFree();
        dbPrepareMatchPlayers();
        tsBuildMatchTeamRecords();
        mnResQueueSetPause(1);
        SD_stop(MM_MENU_MUSIC);
        teamSetupRunning = 1;
        mmModeFiveSub = 9;
        return;
    case 9:
        // Called again each frame until the setup reports 1; the sides are committed only then.
        if (mmTeamSetupStep() != 1) return;
        teamSetupRunning = 0;
        mmSideCommit();
        mmModeFiveSub = 10;
        return;
    default: finish(); return;
    }
}

void mmModeFiveFlowReset() {
    mmModeFiveSub = 0;
    gStepPushed = 0;
}
