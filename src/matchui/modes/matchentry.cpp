/*
 * Takes the game from the menus into a match: it runs the team setup, loads the overlay, stadium
 * and pause resources, dresses the players and switches the mode. The larger functions are state
 * machines that do a piece of work, keep their place in a global and return, so they are called
 * again until they report the end. mmMode5Handler drives mmPreMatchSetupStep, which calls
 * mmMatchLoadStep behind the setup screen and again after it; that one runs the overlay, stadium,
 * dressing and rebinding in turn. Modes 10 and 11 have shorter entries that end in the same match
 * mode.
 */
#include "matchui/modes/matchentry.h"

#include "commentary/lifecycle.h"
#include "commentary/speechbank.h"
#include "match/core/dressing.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/teamblock.h"
#include "match/camera/recordwords.h"
#include "matchui/matchflow.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/presenter.h"
#include "ui/atlas.h"
#include "matchui/pause/pause.h"
#include "matchui/matchui.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/onlinesides.h"
#include "match/teamai/preparedress.h"
#include "render/fxlayer.h"
#include "sound/crowd.h"
#include "matchui/modes/offlinematch.h"
#include "modes/teamsetup/screen.h"
#include "runtime/appearance.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/ui.h"

uint32_t PreMatchSetupState;
uint32_t MatchLoadStep;
uint32_t MatchLoadDelay;
uint32_t OverlayLoadStep;
uint32_t StadiumLoadStep;
// While this is set, mmMatchLoadStep skips the stadium step and the setup does not rewind the
// stadium loader.
uint8_t StadiumLoadedFlag;
uint16_t RebindPerson = 1;
uint16_t RebindPass;
uint32_t PreMatchFlowWord;
uint32_t Mode10State, Mode11State;
uint8_t mmTeamSetupArg;

namespace {

constexpr int kMenuGroup = 3;
constexpr int kTeamSetupGroup = 5;
constexpr int kGroupSlot4 = 4;
constexpr int kGroupSlot5 = 5;
constexpr int kPauseGroup = 18;
constexpr int kScreenHeap = 11;
constexpr int kStadiumHeap = 5;  ///< the menu and mode work heap the stadium load empties
constexpr uint32_t kOpeningStream = 0x9a08852c;
constexpr uint32_t kMatchStartSound = 0x82000010;
constexpr int kGuideClosed = 27;
constexpr uint32_t kTeamSetupBeforeMatch = 2;
constexpr int kFirstPlayer = 1, kLastPlayer = 22, kFirstOfSecondSide = 12;
constexpr uint16_t kRebindPasses = 4;
constexpr uint8_t kSoundSceneMode11 = 12;

uint32_t gRebinds;  // rebinds done since mmDressPersons

EngineObject* objectOf(int person) { return mtMotionCtrlObject(mtPersons[person].motion); }

// Unloads fonts 1 and 2 only; both callers close the screen heap themselves afterwards.
void releaseScreenHeapAndFonts() {
    sprFontUnload(1);
    sprFontUnload(2);
}

}  // namespace

void mmMode5Handler() {
    switch (sysModeGet(1)) {
    case M5S_0_MENU_GROUP:
        sysGroupActivate(kMenuGroup);
        sysModeSet(1, M5S_1_WAIT_FILES);
        return;
    case M5S_1_WAIT_FILES:
        if (!fileQueuesIdle()) return;
        mmPreMatchSetupReset();
        sysModeNext(1);
        [[fallthrough]];
    case M5S_2_SETUP:
        switch (mmPreMatchSetupStep()) {
        case MM_SETUP_START_MATCH:
            sysGroupSlotClear(kGroupSlot5);
            mtSetMatchVariant(0);
            sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
            return;
        case MM_SETUP_START_PRESENTATION: sysModeSet(0, SYS_MODE_9_MATCH_SHELL); return;
        default: return;
        }
    default:
        return;
    }
}

// Needed before each new setup: mmPreMatchSetupStep stays in its last state when it is done and
// would otherwise hand over again.
void mmPreMatchSetupReset() { PreMatchSetupState = PMS_0_SETUP; }

uint32_t mmPreMatchSetupStep() {
    switch (PreMatchSetupState) {
    case PMS_0_SETUP:
        mtApplyMatchOptionsByMode();
        hudMenuResLoadArm();
        QuitToMainMenuFlag = 0;
        MatchExitFlag = 1;
        cmtStart();
        crowdSetUp();
        mmSetButtonGuide(kGuideClosed);
        memOpenHeapReserved(kScreenHeap);
        tsLoadScreenResources(nullptr, 0);
        memOpenStaticHeap15();
        mtLoadKitFonts();
        sysGroupSlotClear(kGroupSlot4);
        sysGroupActivate(kTeamSetupGroup);
        tsScreenPrepare();
        PreMatchSetupState = PMS_1_WAIT_STREAM;
        return 0;
    case PMS_1_WAIT_STREAM:
        if (!fileQueuesIdle() || sndIsStreamIdle(kOpeningStream) != 1) return 0;
        PreMatchSetupState = PMS_2_MENU_RES;
        return 0;
    case PMS_2_MENU_RES:
        if (!hudMenuResLoadStep()) return 0;
        // An earlier load leaves these counters where it ended, so they are rewound before loading
        // starts behind the next screen.
        MatchLoadStep = MLS_0_OVERLAY;
        MatchLoadDelay = MM_LOAD_DELAY_FRAMES;
        OverlayLoadStep = OLS_0_RESET;
        if (!StadiumLoadedFlag) mmStadiumLoadReset();
        if (mmSideTakeKindZeroChange() == 1) {
            mmTeamSetupArg = 1;
            PreMatchSetupState = PMS_3_BEGINNER_SETUP;
        } else {
            PreMatchSetupState = PMS_4_TEAM_SETUP;
            tsScreenStart(kTeamSetupBeforeMatch, -1);
        }
        return 0;
    case PMS_3_BEGINNER_SETUP:
        if (mnNowloadingGetState() == 1) mmMatchLoadStep(1);
        if (mmTeamSetupStep() != 1) return 0;
        if (!hudFontsPoll() || !hudEmblemLoaderStep()) return 0;
        releaseScreenHeapAndFonts();
        PreMatchSetupState = PMS_5_LOAD_REST;
        memCloseHeap(kScreenHeap);
        sysGroupSlotClear(kGroupSlot4);
        return 0;
    case PMS_4_TEAM_SETUP:
        if (PreMatchFlowWord == 1) PresentationFlag = 0;
        resStart();
        // The answer is ignored: this only loads ahead while the screen is open, and
        // PMS_5_LOAD_REST picks up what is left.
        mmMatchLoadStep(1);
        if (!tsScreenStep()) return 0;
        tsCommitScreen();
        if (PreMatchFlowWord != 1) hudSetEmblemTexturesStale(0);
        // The overlay load has to be over first: it waits for font slots 1 and 2, and unloading
        // them below could leave it waiting for fonts that are gone. When finished it goes back to
        // OLS_0_RESET, so MatchLoadStep is needed to tell finished from not begun. Until then each
        // call runs the whole state again, including the screen step and, once that succeeds, the
        // commit.
        if ((OverlayLoadStep >= OLS_1_WAIT_FONT_SLOTS && OverlayLoadStep <= OLS_4_EMBLEMS) || MatchLoadStep == MLS_0_OVERLAY) return 0;
        releaseScreenHeapAndFonts();
        hudFontsUnload();
        hudSetEmblemTexturesStale(1);
        memCloseHeap(kScreenHeap);
        sysGroupSlotClear(kGroupSlot4);
        PreMatchSetupState = PMS_5_LOAD_REST;
        return 0;
    case PMS_5_LOAD_REST:
        mnNowloadingOpen(0);
        if (!mmMatchLoadStep(0)) return 0;
        PreMatchSetupState = PMS_6_HAND_OVER;
        [[fallthrough]];
    case PMS_6_HAND_OVER:
        if (!fileQueuesIdle()) return 0;
        mmOfflineMatchRestart();
        if (!PresentationFlag) return MM_SETUP_START_MATCH;
        resRelease(3);
        return MM_SETUP_START_PRESENTATION;
    default:
        return 0;
    }
}

// Stepwise calls load behind a screen: each does at most one step, and true comes only when the
// rebinding is done. With stepwise 0 the file and delay waits at the top are skipped and several
// steps can run in one call, from the end of the stadium load through to resLoad(2).
bool mmMatchLoadStep(int stepwise) {
    if (!hudMenuResLoadStep()) return false;
    if (stepwise) {
        if (!fileQueuesIdle()) {
            // Busy files set the wait back to its full length, so a step comes only after the
            // queues have been idle for a while. With a count of 2, two calls go by and the third
            // does the step.
            MatchLoadDelay = MM_LOAD_DELAY_FRAMES;
            return false;
        }
        if (MatchLoadDelay > 0) {
            MatchLoadDelay--;
            return false;
        }
    }
    // Each case either ends the call (break out of the loop) or runs on into
    // the next step in the same call.
    for (;;) {
        switch (MatchLoadStep) {
        case MLS_0_OVERLAY:
            if (mmOverlayLoadStep()) MatchLoadStep = MLS_1_LANG_DATA;
            break;
        case MLS_1_LANG_DATA:
            cmtLoadLangData();
            MatchLoadStep = StadiumLoadedFlag ? MLS_3_PAUSE_RES : MLS_2_STADIUM;
            break;
        case MLS_2_STADIUM:
            if (!mmStadiumLoadStep(stepwise)) break;
            MatchLoadStep = MLS_3_PAUSE_RES;
            continue;
        case MLS_3_PAUSE_RES:
            pauseLoadResources();
            MatchLoadStep = MLS_4_PAUSE_GROUP;
            if (stepwise) break;
            continue;
        case MLS_4_PAUSE_GROUP:
            sysGroupActivate(kPauseGroup);
            MatchLoadStep = MLS_5_RES_2;
            if (stepwise) break;
            continue;
        case MLS_5_RES_2:
            resLoad(2);
            MatchLoadStep = MLS_6_RES_3;
            break;
        case MLS_6_RES_3:
            resLoad(3);
            MatchLoadStep = MLS_7_DRESS;
            break;
        case MLS_7_DRESS:
            mmDressPersons();
            MatchLoadStep = MLS_8_REBIND;
            break;
        default:
            return mmRebindPersonAssets() != 0 || !stepwise;
        }
        break;
    }
    // A call with stepwise 0 that runs resLoad(2) leaves the step at MLS_6_RES_3 and answers true.
    // True therefore does not tell the caller that resLoad(3), the dressing and the rebinding have
    // run.
    return stepwise ? false : MatchLoadStep > MLS_4_PAUSE_GROUP;
}

void mmStadiumHeapReset() {
    // The two forget calls follow at once, so that neither the scene nor the effect layers go on
    // using blocks of the emptied heap.
    memResetHeap5();
    mtSceneForgetStadiumHeap();
    fxLayerTableForget();
    // The stadium's blocks go into the heap just emptied. Read into the
    // current heap they would outlive the forget above, and each match or
    // demonstration would leave its stadium in the default heap until a
    // later load found no room.
    mtSceneSetLoaderAreas(kStadiumHeap, kStadiumHeap);
}

// Answers 1 from SLS_4_MARK on, and again on each later call until mmStadiumLoadReset rewinds it.
int32_t mmStadiumLoadStep(int stepwise) {
    switch (StadiumLoadStep) {
    case SLS_0_HEAP:
        mmStadiumHeapReset();
        StadiumLoadStep = SLS_1_LOAD;
        [[fallthrough]];
    case SLS_1_LOAD:
        if (mtSceneLoadStep()) StadiumLoadStep = SLS_2_WAIT_FILES;
        return 0;
    case SLS_2_WAIT_FILES:
        if (!fileQueuesIdle()) return 0;
        StadiumLoadStep = SLS_3_INSTALL;
        [[fallthrough]];
    case SLS_3_INSTALL:
        mtSceneTakeLoaded();
        mtSceneStartMatch();
        StadiumLoadStep = SLS_4_MARK;
        // A stepwise load ends the call after the install and sets the flag on the next one;
        // otherwise both happen in this call.
        if (stepwise) return 0;
        [[fallthrough]];
    case SLS_4_MARK:
        StadiumLoadedFlag = 1;
        StadiumLoadStep = SLS_5_DONE;
        return 1;
    default:
        return 1;
    }
}

void mmStadiumLoadReset() {
    mtSceneResetLoader();
    StadiumLoadStep = SLS_0_HEAP;
}

uint32_t mmOverlayLoadStep() {
    switch (OverlayLoadStep) {
    case OLS_0_RESET:
        hudEmblemLoaderReset();
        hudSetEmblemTexturesStale(0);
        // The slots take their pictures from the emblem atlases, which the
        // menus have let go of by now: the same atlas load as the loading
        // screen's, over the fill (where there are atlas slots to load).
        if (sprAtlasCount() > HUD_FLAG_ATLAS_SLOT_B) hudFlagAtlasLoadStart();
        OverlayLoadStep = OLS_1_WAIT_FONT_SLOTS;
        return 0;
    case OLS_1_WAIT_FONT_SLOTS:
        if (!sprFontSlotLoaded(2) || !sprFontSlotLoaded(1)) return 0;
        OverlayLoadStep = OLS_2_FONTS;
        [[fallthrough]];
    case OLS_2_FONTS:
        hudFontsLoad();
        OverlayLoadStep = OLS_3_WAIT_FONTS;
        [[fallthrough]];
    case OLS_3_WAIT_FONTS:
        if (!hudFontsPoll() || !mnNowloadingIsBeforeDisplay()) return 0;
        OverlayLoadStep = OLS_4_EMBLEMS;
        [[fallthrough]];
    case OLS_4_EMBLEMS:
        // Tested from left to right, so the emblem loader is not stepped until the atlas poll
        // succeeds.
        if (!hudFlagAtlasLoadPoll() || !hudEmblemLoaderStep() || !mnNowloadingIsBeforeDisplay()) return 0;
        // The kit fonts loaded in PMS_0_SETUP are kept until the kit textures are built, and heap
        // 15 is closed only after their release.
        mtBuildMatchKitTextures();
        hudFlagAtlasLoadFinish();
        hudFontsUnloadKeepFirst();
        hudSetEmblemTexturesStale(1);
        mtReleaseKitFonts();
        if (PreMatchFlowWord != 1)
            mnNowloadingPrepareMatch();
        else
            memCloseStaticHeap15();
        OverlayLoadStep = OLS_5_DONE;
        return 0;
    case OLS_5_DONE:
        // The step rewinds together with the answer 1, so one more call would begin the load anew.
        // mmMatchLoadStep moves on to its next step at that answer.
        OverlayLoadStep = OLS_0_RESET;
        return 1;
    default:
        OverlayLoadStep = OLS_0_RESET;
        return 0;
    }
}

void mmDressPersons() {
    for (int i = kFirstPlayer; i <= kLastPlayer; i++) {
        PersonRecord& p = mtPersons[i];
        if (EngineObject* obj = objectOf(i)) objSetVisible(obj, 1);
        const int side = i < kFirstOfSecondSide ? 0 : 1;
        p.side = uint8_t(side);
        // Both sides count from position 0: person 11 is side 0, position 10, while person 14 is
        // side 1, position 2, and gets roster[2] of that side.
        const int position = i - (side == 0 ? kFirstPlayer : kFirstOfSecondSide);  // 0..10
        p.squadSlot = mtTeamBlock[side].roster[position];
    }
    mtBuildSideKits(0);
    mtBuildSideKits(1);
    taiPrepareDress();
    taiDressAllPlayers();
    objRebindAllAppearances();
    RebindPerson = 1;
    RebindPass = 0;
    gRebinds = 0;
}

// Does one kind of rebind for persons 1 to 22, then the next kind, and keeps its place in globals
// between calls. It returns 0 as soon as files are pending after a rebind, but does not look at
// the queues before the first one; a stepwise mmMatchLoadStep has already waited for them.
uint32_t mmRebindPersonAssets() {
    while (gRebinds < MM_REBINDS) {
        const int person = RebindPerson == 255 ? 1 : RebindPerson % 23;
        // The last two passes wait until the game has left the main menu.
        if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU && (RebindPass == REBIND_2_APPEARANCE || RebindPass == REBIND_3_MODEL_FILE)) return 0;
        if (EngineObject* obj = objectOf(person)) {
            switch (RebindPass) {
            case REBIND_0_TEX_B: objRebindTexB(obj); break;
            case REBIND_1_TEX_A: objRebindTexA(obj); break;
            case REBIND_2_APPEARANCE: objRebindAppearance(obj); break;
            case REBIND_3_MODEL_FILE: objRebindModelFile(obj); break;
            default: break;
            }
        }
        // A person without an object counts too, so the total keeps in step with person and pass.
        gRebinds++;
        RebindPerson = uint16_t(person + 1);
        if (RebindPerson > kLastPlayer) {
            // After person 22 comes person 1 of the next pass, and after pass 3 comes pass 0,
            // since (3 + 1) % 4 is 0.
            RebindPerson = 1;
            RebindPass = uint16_t((RebindPass + 1) % kRebindPasses);
        }
        if (!fileQueuesIdle()) return 0;
    }
    return 1;
}

void mmMode10Entry() {
    switch (Mode10State) {
    case M10_1_LANG_DATA:
        if (cmtLoadLangData()) Mode10State = M10_2_OVERLAY;
        return;
    case M10_2_OVERLAY:
        if (mnNowloadingMatchPrepStep()) Mode10State = M10_3_WAIT_FILES;
        return;
    case M10_3_WAIT_FILES:
        if (fileQueuesIdle()) Mode10State = M10_4_SETTLE;
        return;
    case M10_4_SETTLE:
        // Lets one more call go by between the files becoming idle and the start.
        Mode10State = M10_5_START;
        return;
    case M10_5_START:
        SD_call(kMatchStartSound);
        cmtStart();
        crowdSetUp();
        mtSetSeqState(SEQ_0_STAGE, 0);
        mtSetMatchVariant(2);
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        Mode10State = M10_0_PAUSE_GROUP;
        return;
    default:  // 0 and any value above 5
        // Set first, so a value out of range comes back to 0 even when the activation does not
        // succeed; it is then tried again on the next call.
        Mode10State = M10_0_PAUSE_GROUP;
        if (sysGroupActivate(kPauseGroup)) Mode10State = M10_1_LANG_DATA;
        return;
    }
}

void mmMode11Entry() {
    switch (Mode11State) {
    case M11_1_WAIT_FILES:
        if (fileQueuesIdle()) Mode11State = M11_2_SETTLE;
        return;
    case M11_2_SETTLE:
        Mode11State = M11_3_START;
        return;
    case M11_3_START:
        SD_call(kMatchStartSound);
        mtSetSeqState(SEQ_0_STAGE, 0);
        mtSetMatchVariant(3);
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        recSetSoundSceneByte(kSoundSceneMode11);
        Mode11State = M11_0_GROUP_AND_LANG;
        return;
    default:  // 0 and any value above 3
        Mode11State = M11_0_GROUP_AND_LANG;
        // The language data is asked for only once the group is active. If it is not ready, the
        // next call repeats the activation as well.
        if (sysGroupActivate(kPauseGroup) && cmtLoadLangData()) Mode11State = M11_1_WAIT_FILES;
        return;
    }
}

// Rewinds the counters and flags only; it frees nothing that was loaded.
void mmMatchEntryReset() {
    PreMatchSetupState = MatchLoadStep = MatchLoadDelay = OverlayLoadStep = StadiumLoadStep = 0;
    StadiumLoadedFlag = 0;
    RebindPerson = 1;
    RebindPass = 0;
    gRebinds = 0;
    PreMatchFlowWord = 0;
    Mode10State = Mode11State = 0;
    mmTeamSetupArg = 0;
}
