// The match presentation's set-up and tear-down: every way into a match
// prepares it with one resumable sequence and leaves it with another, driven
// one call a frame by the owning mode. Both are step machines on the match
// sequence state: level 1 the outer step, level 2 the step of the inner
// sub-sequence running (setting or advancing a level clears the deeper ones,
// so each inner sequence starts at step 0). A step routine answers 1 when its
// sequence is complete.
#include "commentary/lifecycle.h"
#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/camera/tactics/substitutions.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballobj.h"
#include "match/core/entrybytes.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/presentcalls.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/teamblock.h"
#include "match/scenes/framework/resources.h"
#include "matchui/matchflow.h"
#include "matchui/menupages.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/pause/pause.h"
#include "matchui/personmodels.h"
#include "matchui/presenter.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "platform/win32/present.h"
#include "runtime/drawlist.h"
#include "render/fxlayer.h"
#include "render/scenefx.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "runtime/view.h"
#include "save/save.h"
#include "sound/crowd.h"
#include "sound/matchsound.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"

namespace {

constexpr int kOuter = SEQ_1_SITUATION;
constexpr int kInner = SEQ_2_STEP;
constexpr uint32_t kSaveSystemData = 44;
constexpr int kFirstMatchSlot = 1, kLastMatchSlot = 3;  // motion slot 0 stays loaded
constexpr int kSceneSlotMatch = 4, kSceneSlotScenes = 5;
constexpr uint32_t kGameModeNoEffects = 7;
constexpr uint32_t kVariantPlainFade = 4;  // a plain fade covers its tear-down, no now-loading screen
constexpr uint8_t kCoverFadeSpeed = 8;
constexpr uint8_t kNoPerson = 255;

void advance(int level) { mtAdvanceSeqState(level); }

}  // namespace

int mpStadiumStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        // A stadium the match-flow shell kept is not loaded again.
        if (StadiumLoadedFlag) return 1;
        mmStadiumHeapReset();
        mtStadiumReset();
        mtStadiumLoad();
        mtSetSeqState(kInner, 2);
        [[fallthrough]];
    case 1:
    case 2:
        if (!fileQueuesIdle()) return 0;
        fxStart();
        mtSetSeqState(kInner, 4);
        [[fallthrough]];
    case 3:
    case 4:
    case 5:
        mtSetSeqState(kInner, 6);
        [[fallthrough]];
    default:
        fxSetEnabled(mtGameModeWord == kGameModeNoEffects || onlIsOnlineMode() ? 0 : 1);
        return 1;
    }
}

int mpBallStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        ballRequestModelLoad();
        advance(kInner);
        [[fallthrough]];
    case 1:
        if (!fileQueuesIdle()) return 0;
        advance(kInner);
        [[fallthrough]];
    case 2:
        ballCreateModel();
        advance(kInner);
        [[fallthrough]];
    case 3:
        ballGetTexture();
        advance(kInner);
        return 1;
    default:
        return 1;
    }
}

int mpOverlayResourcesStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        hudLangPackLoadStart();
        advance(kInner);
        return 0;
    case 1:
        if (!hudLangPackLoadPoll()) return 0;
        advance(kInner);
        [[fallthrough]];
    case 2:
        hudFontsLoad();
        advance(kInner);
        return 0;
    case 3:
        if (!hudFontsPoll()) return 0;
        advance(kInner);
        [[fallthrough]];
    case 4:
        hudEmblemLoaderReset();
        advance(kInner);
        return 0;
    case 5:
        if (!hudEmblemLoaderStep()) return 0;
        advance(kInner);
        [[fallthrough]];
    case 6:
        hudFontsUnload();
        advance(kInner);
        [[fallthrough]];
    case 7:
        pauseLoadResources();
        hudResLoadStart();
        advance(kInner);
        [[fallthrough]];
    case 8:
        if (!hudResLoadStep()) return 0;
        advance(kInner);
        [[fallthrough]];
    case 9:
        pauseSetupStart();
        resStart();
        advance(kInner);
        return 0;
    case 10:
        return 1;
    default:
        mtSetSeqState(kInner, 0);
        return mpOverlayResourcesStep();
    }
}

int mpMotionResourcesStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        for (int s = kFirstMatchSlot; s <= kLastMatchSlot; s++) resLoad(s);
        advance(kInner);
        [[fallthrough]];
    case 1:
        if (!fileQueuesIdle()) return 0;
        advance(kInner);
        return 1;
    case 2:
        return 1;
    default:
        mtSetSeqState(kInner, 0);
        return mpMotionResourcesStep();
    }
}

int mpMatchSetup() {
    if (mtGetSeqState(kOuter) >= 9) mtSetSeqState(kOuter, 0);
    switch (mtGetSeqState(kOuter)) {
    case 0:
        // The sound set by the crowd first: the hooks start the crowd of that set.
        sndSelectMatchSoundSet();
        sndMatchSoundInit();
        advance(kOuter);
        [[fallthrough]];
    case 1:
        if (!mpStadiumStep()) return 0;
        advance(kOuter);
        [[fallthrough]];
    case 2:
        if (!mpPersonModelsStep()) return 0;
        advance(kOuter);
        [[fallthrough]];
    case 3:
        if (!mpBallStep()) return 0;
        advance(kOuter);
        [[fallthrough]];
    case 4:
        if (!mpOverlayResourcesStep()) return 0;
        advance(kOuter);
        [[fallthrough]];
    case 5:
        if (!mpMotionResourcesStep()) return 0;
        // The persons' first places and the kick-off team, with every motion
        // set in; the players enabled by it are set up as the others were.
        mtMatchStartPersons();
        mpPersonModelsSetUpEnabled();
        advance(kOuter);
        [[fallthrough]];
    case 6:
        if (sndSoundSetStep()) return 0;
        advance(kOuter);
        advance(kOuter);
        return 1;
    case 7:
        advance(kOuter);
        return 1;
    default:
        return 1;
    }
}

int mpOverlaySetup() {
    switch (mtGetSeqState(kOuter)) {
    case 0:
        if (!mpOverlayResourcesStep()) return 0;
        mtSetSeqState(kOuter, 3);
        return 1;
    case 1:
    case 2:
        mtSetSeqState(kOuter, 3);
        return 1;
    default:
        return 1;
    }
}

int mpMatchCleanupCore() {
    if (mtFrameStepCopyValid) {
        pcSetFrameStep(mtFrameStepCopy);
        mtFrameStepCopyValid = 0;
    }
    ballFreeBuffers();
    mtResetCameraView();
    scrSlotRelease(kSceneSlotMatch);
    mtFreeLoadedBuffers();
    mtResetMatchBytes();
    subBoardClear();
    viewReleaseExtra();
    cmpPostMatchUpdate();
    recCloseMatch();
    return 1;
}

void mpMatchWorldRelease() {
    mpMatchCleanupCore();
    modeSceneOff();
    ballModelLoadedStep();
    objSetSceneActive(0);
    objFlushCaches();
    objDestroyAll();
    mtFreeTeamKitTextures(0);
    mtFreeTeamKitTextures(1);
    for (int i = 1; i <= 22; i++)
        if (EngineObject* obj = mtMotionCtrlObject(mtPersons[i].motion)) obj->visible = obj->culled = 0;
    fxSetEnabled(0);
    fxStop();
    ballReleaseModel();
    for (int s = kFirstMatchSlot; s <= kLastMatchSlot; s++) resRelease(s);
    mtSubsPending[0] = mtSubsPending[1] = 0;
    mtTeamChanged = 0;
    for (PadControlRecord& r : PadControlRecords) r.person = kNoPerson;
    mtSetPeriod(0);
    plRefCaseClear();
    SetPieceKicker = kNoPerson;
    for (int i = 0; i < MT_PERSONS; i++)
        if (mtPersons[i].motion) sysMotionStart(mtPersons[i].motion, 0, 0);
    camReset();
    scrSlotRelease(kSceneSlotScenes);
}

int mpMatchTearDown() {
    switch (mtGetSeqState(kOuter)) {
    case 0: {
        const bool covered = mtGetMatchVariant() == kVariantPlainFade ? sprScreenFade(1, kCoverFadeSpeed) != 0
                                                                       : mnNowloadingOpen(0) != 0;
        if (!covered) return 0;  // refused: asked again next frame
        mtSetSeqState(kOuter, 1);
        return 0;
    }
    case 1:
        mpMatchWorldRelease();
        mtSetSeqState(kOuter, 2);
        [[fallthrough]];
    case 2:
        if (!mpMatchSoundStop()) return 0;
        mtSetSeqState(kOuter, 3);
        return 0;
    case 3:
        hudEmblemReleaseReset();
        mtSetSeqState(kOuter, 4);
        [[fallthrough]];
    case 4: {
        // Both releases step on every call until both are done.
        const int res = hudResUnloadStep(), emblems = hudEmblemRelease();
        if (!res || !emblems) return 0;
        resStop();
        pauseStop();
        pauseReleaseResources();
        mtSetSeqState(kOuter, 5);
        return 0;
    }
    case 5:
    case 6:
        mtSetSeqState(kOuter, 7);
        return 0;
    case 7:
        mtSetSeqState(kOuter, 8);
        return 1;
    case 8:
        return 1;
    default:
        mtSetSeqState(kOuter, 0);
        return 0;
    }
}

int mpMatchSoundStop() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        if (!fileQueuesIdle()) return 0;
        cmtStop();
        mtSetSeqState(kInner, 1);
        [[fallthrough]];
    case 1:
        // Staying on this step lets a caller that keeps calling repeat only
        // the crowd's end and the fade, which starts once a match.
        crowdExit();
        sndMatchFadeOut();
        mtSetSeqState(kInner, 1);
        return 1;
    case 2:
        return 1;
    default:
        mtSetSeqState(kInner, 0);
        return 0;
    }
}

int mpAutoSaveStep() {
    switch (mtGetSeqState(kOuter)) {
    case 0:
        mtSetSeqState(kOuter, svNeedAutoSave() ? 1 : 3);
        return 0;
    case 1:
        // A refused request skips the save.
        mtSetSeqState(kOuter, svRequest(kSaveSystemData, 0) ? 2 : 3);
        return 0;
    case 2:
        if (svPoll() != 1) return 0;
        mtSetSeqState(kOuter, 3);
        [[fallthrough]];
    default:
        return 1;
    }
}

uint8_t mpBallDrawRemoved;

// The ball's draw routine places its display object: it stays in the draw
// list only while that object exists and nothing of its load is outstanding,
// so a ball being reloaded is never posed half made.
void mpBallDrawKeep() {
    constexpr int kBallDrawPriority = 10;
    const bool ready = mtBall->model && ballModel.pending == 0;
    if (!ready && !mpBallDrawRemoved) {
        sysDrawListRemove(mtDrawBallModel);
        mpBallDrawRemoved = 1;
    } else if (ready && mpBallDrawRemoved) {
        sysDrawListAdd(mtDrawBallModel, kBallDrawPriority);
        mpBallDrawRemoved = 0;
    }
}
