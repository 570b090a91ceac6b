// Least bodies of the match presentation's loads until it is built: the full
// load dresses the persons, makes the ball and loads the match's motion sets;
// the overlay's own load runs last; its fonts, emblems and menus are ready
// at once; the result
// task stands in for the period-end screens (half-time starts the second
// half, full time runs the result flow and then ends the match); the
// tear-down stops the commentary and frees the ball and the motion sets; the
// match sound starts with the set-up and stops with the tear-down.
#include "matchui/matchflow.h"

#include "commentary/lifecycle.h"
#include "match/core/ballobj.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pauseflags.h"
#include "matchui/overlay/hudres.h"
#include "matchui/pause/pause.h"
#include "matchui/personmodels.h"
#include "runtime/file.h"
#include "runtime/resslot.h"
#include "runtime/task.h"
#include "sound/matchsound.h"
#include "sound/sound.h"
#include "ui/resultflow.h"
#include "ui/ui.h"

namespace {

constexpr int kOuter = SEQ_1_SITUATION;  // the sequences' own step levels
constexpr int kInner = SEQ_2_STEP;
constexpr int kFirstMatchSlot = 1, kLastMatchSlot = 3;  // slot 0 stays loaded

TaskRecord* gResultTask;
uint32_t gPeriodsEnded;
uint8_t gMenuResArmed;
int32_t gResultCode;


void advance() { mtAdvanceSeqState(kOuter); }

int ballStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        ballRequestModelLoad();
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    case 1:
        if (!fileQueuesIdle()) return 0;
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    case 2:
        ballCreateModel();
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    case 3:
        ballGetTexture();
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    default:
        return 1;
    }
}

int motionSlotsStep() {
    switch (mtGetSeqState(kInner)) {
    case 0:
        for (int s = kFirstMatchSlot; s <= kLastMatchSlot; s++)
            if (!resIsLoaded(s)) resLoad(s);
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    case 1:
        if (!fileQueuesIdle()) return 0;
        mtAdvanceSeqState(kInner);
        [[fallthrough]];
    default:
        return 1;
    }
}

// The period-end screens' hand-over: the whistle's scene ends in the
// highlights situation, which the screens leave for the second half or, once
// the result flow has ended, the end of the match.
int32_t resultMain(void*) {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_14_HIGHLIGHTS)
        return 0;
    if (MatchExitFlag) return 0;
    if (mtPeriod != 0) {
        PauseFlags.resultActive = 1;
        gResultCode = mnResultTaskMain();
        if (!gResultCode) return 0;
        PauseFlags.resultActive = 0;
    }
    gPeriodsEnded++;
    if (mtPeriod == 0) {
        mtSetPeriod(1);
        mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);
    } else {
        MatchExitFlag = 1;
    }
    return 0;
}
int32_t resultExit(void*) {
    gResultTask = nullptr;
    return 1;
}

}  // namespace

int mpMatchSetup() {
    if (mtGetSeqState(kOuter) >= 9) mtSetSeqState(kOuter, 0);
    switch (mtGetSeqState(kOuter)) {
    case 0:
        // The match's sound: its set by the crowd, the whistles, events, crowd and commentary.
        sndSelectMatchSoundSet();
        sndMatchSoundInit();
        advance();
        [[fallthrough]];
    case 1:  // the stadium: mode 5 loaded it
        advance();
        [[fallthrough]];
    case 2:
        if (!mpPersonModelsStep()) return 0;
        advance();
        [[fallthrough]];
    case 3:
        if (!ballStep()) return 0;
        advance();
        [[fallthrough]];
    case 4:
        resStart();
        advance();
        [[fallthrough]];
    case 5:
        if (!motionSlotsStep()) return 0;
        // The persons' first places and the kick-off team, with every
        // motion set in.
        mtMatchStartPersons();
        mpPersonModelsSetUpEnabled();
        advance();
        [[fallthrough]];
    case 6:
        if (!hudResLoadStep()) return 0;
        pauseLoadResources();
        pauseSetupStart();
        mtSetSeqState(kOuter, 8);
        return 1;
    default:
        return 1;
    }
}

int mpOverlaySetup() {
    if (!hudResLoadStep()) return 0;
    pauseLoadResources();
    pauseSetupStart();
    resStart();
    mtSetSeqState(kOuter, 3);
    return 1;
}

int mpMatchTearDown() {
    switch (mtGetSeqState(kOuter)) {
    case 0:
        if (!hudResUnloadStep()) return 0;
        pauseStop();
        resStop();
        ballReleaseModel();
        for (int s = kFirstMatchSlot; s <= kLastMatchSlot; s++) resRelease(s);
        mtSetPeriod(0);
        mtSetSeqState(kOuter, 1);
        return 0;
    case 1:
        if (!mpMatchSoundStop()) return 0;
        pauseReleaseResources();
        mtSetSeqState(kOuter, 8);
        return 1;
    default:
        return 1;
    }
}

void mpBallDrawKeep() {}
void resReplaySaveStep() {}

void resStart() {
    if (gResultTask || !mnTaskListA()) return;
    mnResultReset();
    gResultCode = 0;
    gResultTask = taskCreate(nullptr, resultMain, resultExit, 0, 0, "Resultsetup");
    if (gResultTask) taskListAdd(mnTaskListA(), gResultTask);
}
void resStop() {
    if (!gResultTask) return;
    taskDiscard(gResultTask);
    gResultTask = nullptr;
}
int resIsRunning() { return gResultTask ? 1 : 0; }
uint32_t resInterimPeriodsEnded() { return gPeriodsEnded; }

void hudMenuResLoadArm() { gMenuResArmed = 1; }
int hudMenuResLoadStep() { return 1; }
void hudFontsLoad() {}
int hudFontsPoll() { return 1; }
void hudFontsUnload() {}
void hudFontsUnloadKeepFirst() {}
int32_t resInterimResultCode() { return gResultCode; }

void mpInterimReset() {
    gResultTask = nullptr;  // it went with the task lists
    gMenuResArmed = 0;
    gPeriodsEnded = 0;
    gResultCode = 0;
    mnResultReset();
}
