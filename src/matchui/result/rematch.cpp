#include "matchui/result/rematch.h"

#include <cstring>

#include "commentary/lifecycle.h"
#include "commentary/speechbank.h"
#include "match/control/control.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/matchflow.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/menupages.h"
#include "matchui/pause/pause.h"
#include "matchui/result/restask.h"
#include "render/scenefx.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/objmodel.h"

ResultKeptRecord hudResultKept;
RematchStateRecord RematchState;

namespace {

constexpr uint32_t kGameModeSeason = 7;  ///< sets its own fonts and kits up
constexpr int kMenuGroup = 3;            ///< the menus' data group the shell loads from
constexpr int kGroupSlot4 = 4;           ///< the result screens' second data slot
constexpr uint8_t kStageNone = 0, kSituationHeld = 1;
constexpr int kPauseGroup = 18;          ///< the pause screens' data group the match loaded

enum : uint32_t {
    RM_0_SCENE_OFF = 0,
    RM_1_WAIT_FILES = 1,
    RM_2_TEAR_DOWN = 2,
    RM_3_WAIT_FILES = 3,
    RM_6_DONE = 6,
};
enum : uint32_t {
    TD_0_START = 0,
    TD_1_RELEASE_WORLD = 1,
    TD_2_SOUND = 2,
    TD_3_EMBLEMS = 3,
    TD_4_RESOURCES = 4,
    TD_5_WAIT_FILES = 5,
};

bool isEditTeam(uint16_t id) { return id == HUD_EDIT_TEAM_0 || id == HUD_EDIT_TEAM_1; }

// The teams of the next match as the menus would set them up.
void prepareTeams() {
    if (!ResultState.teamsChanged) {
        mmPrepareSameTeams();
        return;
    }
    mmPrepareNewTeams();
    mmApplySidesTactics();
}

// Unchanged conditions keep the stadium; a changed one has the shell load it again.
void settleAssets() {
    RematchStateRecord& r = RematchState;
    uint8_t now[HUD_CONDITION_BYTES];
    hudMatchConditions(now);
    if (std::memcmp(now, r.conditions, sizeof now) == 0) {
        ResultState.conditionsKept = 1;
        const bool sameTeams = mtMatchSetup.teamId[0] == hudResultKept.teamId[0] &&
                               mtMatchSetup.teamId[1] == hudResultKept.teamId[1];
        r.kitRebuild = sameTeams && !isEditTeam(mtMatchSetup.teamId[0]) && !isEditTeam(mtMatchSetup.teamId[1]) ? 0 : 1;
        return;
    }
    StadiumLoadedFlag = 0;
    ResultState.conditionsKept = 0;
    r.kitRebuild = 0;
}

}  // namespace

void hudResultKeepTeams() {
    hudResultKept = ResultKeptRecord{};
    for (int side = 0; side < 2; side++) hudResultKept.teamId[side] = mtMatchSetup.teamId[side];
    hudResultKept.editTeam[0] = mtMatchSetup.teamId[0] == HUD_EDIT_TEAM_0 ? 1 : 0;
    hudResultKept.editTeam[1] = mtMatchSetup.teamId[1] == HUD_EDIT_TEAM_1 ? 1 : 0;
}

void hudMatchConditions(uint8_t out[HUD_CONDITION_BYTES]) {
    const MatchSceneOptions& o = mtSceneOptions;
    const uint8_t bytes[HUD_CONDITION_BYTES] = {o.stadium, o.weather, o.lighting, o.cold, o.boardSet};
    std::memcpy(out, bytes, sizeof bytes);
}

void hudRematchReset() { RematchState = RematchStateRecord{}; }

int hudRematchStep() {
    RematchStateRecord& r = RematchState;
    switch (r.step) {
    case RM_0_SCENE_OFF:
        objSetSceneActive(0);
        fxSetEnabled(0);
        mtSetSeqState(SEQ_0_STAGE, kStageNone);
        mtSetSeqState(SEQ_1_SITUATION, kSituationHeld);
        sysGroupSlotDeactivate(kGroupSlot4);
        sysGroupActivate(kMenuGroup);
        r.step = RM_1_WAIT_FILES;
        return 0;
    case RM_1_WAIT_FILES:
        if (!fileQueuesIdle()) return 0;
        r.teardownStep = TD_0_START;
        r.step = RM_2_TEAR_DOWN;
        return 0;
    case RM_2_TEAR_DOWN: {
        // The world is released for the teams it was built for, whatever
        // the team selection has put in their place meanwhile.
        const uint16_t chosen[2] = {mtMatchSetup.teamId[0], mtMatchSetup.teamId[1]};
        mtMatchSetup.teamId[0] = hudResultKept.teamId[0];
        mtMatchSetup.teamId[1] = hudResultKept.teamId[1];
        const int done = hudMatchTeardownStep();
        mtMatchSetup.teamId[0] = chosen[0];
        mtMatchSetup.teamId[1] = chosen[1];
        if (!done) return 0;
        cmtStop();
        plRefCaseClear();
        if (ResultState.nextMatch == HUD_NEXT_MATCH_CHOOSE_TEAMS) {
            // The menus choose the teams and the ground; they take the
            // stadium's heap for their own screens.
            StadiumLoadedFlag = 0;
            ResultState.conditionsKept = 0;
            r.step = RM_3_WAIT_FILES;
            return 0;
        }
        hudMatchConditions(r.conditions);
        if (mtGameModeWord != kGameModeSeason) mtApplyMatchOptionsByMode();
        prepareTeams();
        settleAssets();
        r.step = RM_3_WAIT_FILES;
        return 0;
    }
    case RM_3_WAIT_FILES:
        // The kits, the stadium and the fonts are the shell's to load, as
        // for a match from the menus.
        if (!fileQueuesIdle()) return 0;
        r.step = RM_6_DONE;
        [[fallthrough]];
    default:
        mtSetPeriod(0);
        return 1;
    }
}

int hudMatchTeardownStep() {
    RematchStateRecord& r = RematchState;
    switch (r.teardownStep) {
    case TD_0_START:
        r.teardownStep = TD_1_RELEASE_WORLD;
        [[fallthrough]];
    case TD_1_RELEASE_WORLD:
        mpMatchWorldRelease();
        mtSetSeqState(SEQ_2_STEP, 0);
        r.teardownStep = TD_2_SOUND;
        [[fallthrough]];
    case TD_2_SOUND:
        if (!mpMatchSoundStop()) return 0;
        hudEmblemReleaseReset();
        r.teardownStep = TD_3_EMBLEMS;
        [[fallthrough]];
    case TD_3_EMBLEMS:
    case TD_4_RESOURCES: {
        r.teardownStep = TD_4_RESOURCES;
        // Both releases step on every call until both are done.
        const int res = hudResUnloadStep(), emblems = hudEmblemRelease();
        if (!res || !emblems) return 0;
        pauseReleaseResources();
        // What the match mode releases when it ends by itself: the next
        // match loads the pause screens and the commentary's words again.
        sysGroupSlotDeactivate(int(sysGroupGetSlot(kPauseGroup)));
        cmtReleaseLangData();
        r.teardownStep = TD_5_WAIT_FILES;
        [[fallthrough]];
    }
    default:
        if (!fileQueuesIdle()) return 0;
        return 1;
    }
}

int hudTeamChangeOffered() {
    const uint32_t mode = mtGameModeWord;
    if (mode != 0 && mode != 7 && mode != 8) return 0;
    if (mmIsNetworkMatch()) return 0;
    return resMatchEnds();
}
