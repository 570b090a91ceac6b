// The entry screen's runner: it waits for the board's layout, opens the
// screen, runs it to a confirm or a back, closes it and writes the
// participants. And the league, cup and career-league flows around it.
#include "matchui/menus/entryrunner.h"

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/comprules.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/entryboard.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "ui/atlas.h"
#include "ui/header.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"

uint32_t mmCompSetupRunnerState;

namespace {
constexpr int kGuideAfterConfirm = 27;
constexpr int kLoadingFade = 8;
constexpr uint8_t kResultRestart = 255;  // the cup's team screen left backwards
constexpr int kLeagueSeasonCalls = 138, kFirstSeasonTeam = 64;

void draw() {
    if (mmRedrawBits & 1) mmEntryRedraw();
    mmEntryFrame();
    mmRedrawBits = 0;
}

// The grid's team cells are emblem pictures: both atlases are in before the
// screen opens. A file that never comes (the queues went idle without it)
// leaves the cells to their stand-in picture rather than the screen waiting on.
uint8_t gAtlasStep;
bool atlasesIn() { return mmEmblemAtlasesIn(&gAtlasStep) != 0; }
}  // namespace

uint32_t mmCompSetupGateLayout() {
    if (mtGameModeWord != 2) return 0;
    const int teams = mmCupRulesGetValue(CUP_6_TEAMS);
    if (mmCupRulesGetValue(CUP_3_GROUPS) || teams < CUP_BOARD_GATE_FROM || teams > CUP_MAX_TEAMS) return 0;
    return CUP_BOARD_LAYOUT0 + uint32_t(teams - CUP_BOARD_GATE_FROM);
}

uint32_t mmCompSetupRunner() {
    switch (mmCompSetupRunnerState) {
    case 0: {
        const uint32_t gate = mmCompSetupGateLayout();
        if (gate && !mnResQueueIsReady(gate)) return 0;
        if (!atlasesIn()) return 0;
        mmEntryReset();
        mmEntryBuild();
        draw();
        mmCompSetupRunnerState = 1;
        return 0;
    }
    case 1:
        draw();
        if (mnScreenCoverOut()) mmCompSetupRunnerState = 2;
        return 0;
    case 2: {
        const uint32_t r = mmEntryStep();
        if (r == 1 || r == 2) {
            mmScreenResult = uint8_t(r);
            mmCompSetupRunnerState = 3;
        }
        draw();
        return 0;
    }
    case 3: {
        draw();
        bool done;
        if (mmScreenResult == 1) {
            done = mnScreenCoverIn(mmBackdropCoverPicture()) != 0;
        } else if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU) {
            mmSetButtonGuide(kGuideAfterConfirm);
            done = mnNowloadingOpenPicture(kLoadingFade, mmBackdropCoverPicture()) != 0;
        } else {
            done = true;
        }
        if (!done) return 0;
        // A back writes the participants too: the rules screen's next entry starts from them.
        if (mtGameModeWord == 1) mmEntryApplyLeague();
        else mmEntryApplyCup();
        mmEntryFree();
        mmCompSetupRunnerState = 4;
        return 0;
    }
    default:
        mmCompSetupRunnerState = 0;
        return mmScreenResult;
    }
}

// --- the flows ---

namespace {
// Sub-states: 0 entry, 1 rules, 2 the entry board, 3 the side selection
// (career league), 4 the competition rules (career league).
uint32_t gFlowStep;

void clearPadSides() {
    for (PadSideRecord& r : mmPadSides) r.side = 0;
    mmPadSides[0].side = -1;
    cmpHumanSide = 1;
}
void newCompetition() {
    cmpClearModeBlock();
    for (int i = 0; i < kLeagueSeasonCalls; i++) cmpSetSeasonTeam(uint32_t(kFirstSeasonTeam + i), i);
}
uint32_t leave(uint32_t where) {
    gFlowStep = 0;
    return where;
}
}  // namespace

uint32_t mmCupFlowStep() {
    switch (gFlowStep) {
    case 0:
        mtGameModeWord = 2;
        mmSetBackdrop(MM_BACKDROP_3_PICTURE);
        gFlowStep = 1;
        [[fallthrough]];
    case 1: {
        const uint32_t r = mmCupRulesScreen();
        if (r == 1) return leave(CF_TO_TITLE);
        if (r == 2) gFlowStep = 2;
        return CF_RUNNING;
    }
    default: {
        const uint32_t r = mmCompSetupRunner();
        if (r == 1) {
            mmScreenResult = kResultRestart;
            gFlowStep = 1;
        }
        if (r == 2) return leave(CF_TO_MENU_MODE);
        return CF_RUNNING;
    }
    }
}

uint32_t mmLeagueFlowStep() {
    switch (gFlowStep) {
    case 0:
        mtGameModeWord = 1;
        newCompetition();
        clearPadSides();
        mmSetBackdrop(MM_BACKDROP_3_PICTURE);
        gFlowStep = 1;
        [[fallthrough]];
    case 1: {
        const uint32_t r = mmLeagueRulesScreen();
        if (r == 1) return leave(CF_TO_TITLE);
        if (r == 2) gFlowStep = 2;
        return CF_RUNNING;
    }
    default: {
        const uint32_t r = mmCompSetupRunner();
        if (r == 1) gFlowStep = 1;
        if (r == 2) return leave(CF_TO_MENU_MODE);
        return CF_RUNNING;
    }
    }
}

// The career league: the sides, then the competition rules. The team
// creation that a state byte of 2 asks for comes with the edit mode's step.
uint32_t mmCareerFlowStep() {
    switch (gFlowStep) {
    case 0:
        mtGameModeWord = 4;
        newCompetition();
        gFlowStep = 3;
        [[fallthrough]];
    case 3: {
        const uint32_t r = mmSideSelectScreen();
        if (r == 1) return leave(CF_TO_TITLE);
        if (r == 2) {
            mmSetBackdrop(MM_BACKDROP_3_PICTURE);
            gFlowStep = 4;
        }
        return CF_RUNNING;
    }
    default: {
        const uint32_t r = mmCompRulesScreen(0);
        if (r == 1) {
            mmSetBackdrop(MM_BACKDROP_2_SEQ5);
            gFlowStep = 3;
        }
        if (r == 2) {
            mnHeaderClose();
            return leave(CF_TO_MENU_MODE);
        }
        return CF_RUNNING;
    }
    }
}

CompFlowStep mmCompFlowOfKind(uint32_t kind) {
    constexpr CompFlowStep kFlows[4] = {nullptr, mmCareerFlowStep, mmLeagueFlowStep, mmCupFlowStep};
    return kind < 4 ? kFlows[kind] : nullptr;
}

void mmCompFlowsReset() {
    gFlowStep = 0;
    gAtlasStep = 0;
    mmCompSetupRunnerState = 0;
}
