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
#include "matchui/matchui.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/onlinesides.h"
#include "match/teamai/preparedress.h"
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
constexpr uint32_t kOpeningStream = 0x9a08852c;
constexpr uint32_t kMatchStartSound = 0x82000010;
constexpr int kGuideClosed = 27;
constexpr uint32_t kTeamSetupBeforeMatch = 2;
constexpr int kFirstPlayer = 1, kLastPlayer = 22, kFirstOfSecondSide = 12;
constexpr uint16_t kRebindPasses = 4;
constexpr uint8_t kSoundSceneMode11 = 12;

uint32_t gRebinds;  // rebinds done since mmDressPersons

EngineObject* objectOf(int person) { return mtMotionCtrlObject(mtPersons[person].motion); }

void releaseScreenHeapAndFonts() {
    sprFontUnload(1);
    sprFontUnload(2);
}

}  // namespace

void mmMode5Handler() {
    switch (sysModeGet(1)) {
    case 0:
        sysGroupActivate(kMenuGroup);
        sysModeSet(1, 1);
        return;
    case 1:
        if (!fileQueuesIdle()) return;
        mmPreMatchSetupReset();
        sysModeNext(1);
        [[fallthrough]];
    case 2:
        switch (mmPreMatchSetupStep()) {
        case 1:
            sysGroupSlotClear(kGroupSlot5);
            mtSetMatchVariant(0);
            sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
            return;
        case 2: sysModeSet(0, SYS_MODE_9_MATCH_SHELL); return;
        default: return;
        }
    default:
        return;
    }
}

void mmPreMatchSetupReset() { PreMatchSetupState = 0; }

uint32_t mmPreMatchSetupStep() {
    switch (PreMatchSetupState) {
    case 0:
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
        PreMatchSetupState = 1;
        return 0;
    case 1:
        if (!fileQueuesIdle() || sndIsStreamIdle(kOpeningStream) != 1) return 0;
        PreMatchSetupState = 2;
        return 0;
    case 2:
        if (!hudMenuResLoadStep()) return 0;
        MatchLoadStep = 0;
        MatchLoadDelay = MM_LOAD_DELAY_FRAMES;
        OverlayLoadStep = 0;
        if (!StadiumLoadedFlag) mmStadiumLoadReset();
        if (mmSideTakeKindZeroChange() == 1) {
            mmTeamSetupArg = 1;
            PreMatchSetupState = 3;
        } else {
            PreMatchSetupState = 4;
            tsScreenStart(kTeamSetupBeforeMatch, -1);
        }
        return 0;
    case 3:
        if (mnNowloadingGetState() == 1) mmMatchLoadStep(1);
        if (mmTeamSetupStep() != 1) return 0;
        if (!hudFontsPoll() || !hudEmblemLoaderStep()) return 0;
        releaseScreenHeapAndFonts();
        PreMatchSetupState = 5;
        memCloseHeap(kScreenHeap);
        sysGroupSlotClear(kGroupSlot4);
        return 0;
    case 4:
        if (PreMatchFlowWord == 1) PresentationFlag = 0;
        resStart();
        mmMatchLoadStep(1);
        if (!tsScreenStep()) return 0;
        tsCommitScreen();
        if (PreMatchFlowWord != 1) hudSetEmblemTexturesStale(0);
        if ((OverlayLoadStep >= 1 && OverlayLoadStep <= 4) || MatchLoadStep == 0) return 0;
        releaseScreenHeapAndFonts();
        hudFontsUnload();
        hudSetEmblemTexturesStale(1);
        memCloseHeap(kScreenHeap);
        sysGroupSlotClear(kGroupSlot4);
        PreMatchSetupState = 5;
        return 0;
    case 5:
        mnNowloadingOpen(0);
        if (!mmMatchLoadStep(0)) return 0;
        PreMatchSetupState = 6;
        [[fallthrough]];
    case 6:
        if (!fileQueuesIdle()) return 0;
        mmOfflineMatchRestart();
        if (!PresentationFlag) return 1;
        resRelease(3);
        return 2;
    default:
        return 0;
    }
}

bool mmMatchLoadStep(int stepwise) {
    if (!hudMenuResLoadStep()) return false;
    if (stepwise) {
        if (!fileQueuesIdle()) {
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
        case 0:
            if (mmOverlayLoadStep()) MatchLoadStep = 1;
            break;
        case 1:
            cmtLoadLangData();
            MatchLoadStep = StadiumLoadedFlag ? 3 : 2;
            break;
        case 2:
            if (!mmStadiumLoadStep(stepwise)) break;
            MatchLoadStep = 3;
            continue;
        case 3:
            pauseLoadResources();
            MatchLoadStep = 4;
            if (stepwise) break;
            continue;
        case 4:
            sysGroupActivate(kPauseGroup);
            MatchLoadStep = 5;
            if (stepwise) break;
            continue;
        case 5:
            resLoad(2);
            MatchLoadStep = 6;
            break;
        case 6:
            resLoad(3);
            MatchLoadStep = 7;
            break;
        case 7:
            mmDressPersons();
            MatchLoadStep = 8;
            break;
        default:
            return mmRebindPersonAssets() != 0 || !stepwise;
        }
        break;
    }
    return stepwise ? false : MatchLoadStep > 4;
}

int32_t mmStadiumLoadStep(int stepwise) {
    switch (StadiumLoadStep) {
    case 0:
        memResetHeap5();
        StadiumLoadStep = 1;
        [[fallthrough]];
    case 1:
        if (mtSceneLoadStep()) StadiumLoadStep = 2;
        return 0;
    case 2:
        if (!fileQueuesIdle()) return 0;
        StadiumLoadStep = 3;
        [[fallthrough]];
    case 3:
        mtSceneTakeLoaded();
        mtSceneStartMatch();
        StadiumLoadStep = 4;
        if (stepwise) return 0;
        [[fallthrough]];
    case 4:
        StadiumLoadedFlag = 1;
        StadiumLoadStep = 5;
        return 1;
    default:
        return 1;
    }
}

void mmStadiumLoadReset() {
    mtSceneResetLoader();
    StadiumLoadStep = 0;
}

uint32_t mmOverlayLoadStep() {
    switch (OverlayLoadStep) {
    case 0:
        hudEmblemLoaderReset();
        hudSetEmblemTexturesStale(0);
        OverlayLoadStep = 1;
        return 0;
    case 1:
        if (!sprFontSlotLoaded(2) || !sprFontSlotLoaded(1)) return 0;
        OverlayLoadStep = 2;
        [[fallthrough]];
    case 2:
        hudFontsLoad();
        OverlayLoadStep = 3;
        [[fallthrough]];
    case 3:
        if (!hudFontsPoll() || !mnNowloadingIsBeforeDisplay()) return 0;
        OverlayLoadStep = 4;
        [[fallthrough]];
    case 4:
        if (!hudEmblemLoaderStep() || !mnNowloadingIsBeforeDisplay()) return 0;
        mtBuildMatchKitTextures();
        hudFontsUnloadKeepFirst();
        hudSetEmblemTexturesStale(1);
        mtReleaseKitFonts();
        if (PreMatchFlowWord != 1)
            mnNowloadingPrepareMatch();
        else
            memCloseStaticHeap15();
        OverlayLoadStep = 5;
        return 0;
    case 5:
        OverlayLoadStep = 0;
        return 1;
    default:
        OverlayLoadStep = 0;
        return 0;
    }
}

void mmDressPersons() {
    for (int i = kFirstPlayer; i <= kLastPlayer; i++) {
        PersonRecord& p = mtPersons[i];
        if (EngineObject* obj = objectOf(i)) objSetVisible(obj, 1);
        const int side = i < kFirstOfSecondSide ? 0 : 1;
        p.side = uint8_t(side);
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

uint32_t mmRebindPersonAssets() {
    while (gRebinds < MM_REBINDS) {
        const int person = RebindPerson == 255 ? 1 : RebindPerson % 23;
        // The last two passes wait until the game has left the main menu.
        if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU && (RebindPass == 2 || RebindPass == 3)) return 0;
        if (EngineObject* obj = objectOf(person)) {
            switch (RebindPass) {
            case 0: objRebindTexB(obj); break;
            case 1: objRebindTexA(obj); break;
            case 2: objRebindAppearance(obj); break;
            case 3: objRebindModelFile(obj); break;
            default: break;
            }
        }
        gRebinds++;
        RebindPerson = uint16_t(person + 1);
        if (RebindPerson > kLastPlayer) {
            RebindPerson = 1;
            RebindPass = uint16_t((RebindPass + 1) % kRebindPasses);
        }
        if (!fileQueuesIdle()) return 0;
    }
    return 1;
}

void mmMode10Entry() {
    switch (Mode10State) {
    case 1:
        if (cmtLoadLangData()) Mode10State = 2;
        return;
    case 2:
        if (mnNowloadingMatchPrepStep()) Mode10State = 3;
        return;
    case 3:
        if (fileQueuesIdle()) Mode10State = 4;
        return;
    case 4:
        Mode10State = 5;
        return;
    case 5:
        SD_call(kMatchStartSound);
        cmtStart();
        crowdSetUp();
        mtSetSeqState(SEQ_0_STAGE, 0);
        mtSetMatchVariant(2);
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        Mode10State = 0;
        return;
    default:  // 0 and any value above 5
        Mode10State = 0;
        if (sysGroupActivate(kPauseGroup)) Mode10State = 1;
        return;
    }
}

void mmMode11Entry() {
    switch (Mode11State) {
    case 1:
        if (fileQueuesIdle()) Mode11State = 2;
        return;
    case 2:
        Mode11State = 3;
        return;
    case 3:
        SD_call(kMatchStartSound);
        mtSetSeqState(SEQ_0_STAGE, 0);
        mtSetMatchVariant(3);
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        recSetSoundSceneByte(kSoundSceneMode11);
        Mode11State = 0;
        return;
    default:  // 0 and any value above 3
        Mode11State = 0;
        if (sysGroupActivate(kPauseGroup) && cmtLoadLangData()) Mode11State = 1;
        return;
    }
}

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
