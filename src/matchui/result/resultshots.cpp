#include "matchui/result/resultshots.h"

#include "match/camera/director.h"
#include "match/camera/highlights/hlshow.h"
#include "match/core/frame.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs/periodendscene.h"
#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "runtime/fade.h"

uint8_t hudResultShots;

namespace {

constexpr uint8_t kFadeInSpeed = 16;  // the show's own fade speed: about a quarter second

// A break's list by the period end's outcome; a break into the shoot-out
// has no list of its own and films the looped one.
struct OutcomeCue {
    uint8_t outcome, cue;
};
constexpr OutcomeCue kBreakCues[] = {
    {RES_OUTCOME_NEXT_PERIOD, HUD_SHOTS_CUE_HALF_TIME},
    {RES_OUTCOME_EXTRA_TIME, HUD_SHOTS_CUE_EXTRA_TIME},
    {RES_OUTCOME_SHOOTOUT, HUD_SHOTS_CUE_LOOPED},
};

// The highlight show of the period end stands at its first step, not begun.
bool showWaits() {
    return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_14_HIGHLIGHTS &&
           !hlIsShowing() && mtGetSeqState(SEQ_2_STEP) == HL_STEP_0_BEGIN;
}

}  // namespace

uint8_t hudResultShotsCue(int final, uint8_t outcome, int quitting) {
    // A quit ends the match as well, but nobody celebrates it.
    if (quitting) return HUD_SHOTS_CUE_LOOPED;
    if (final) return HUD_SHOTS_CUE_FULL_TIME;
    for (const OutcomeCue& c : kBreakCues)
        if (c.outcome == outcome) return c.cue;
    return HUD_SHOTS_CUE_LOOPED;
}

void hudResultShotsStart() {
    // Entering the mode loads the set its cue names; a camera still in it
    // (a board before) leaves it first so that the set loads afresh.
    if (mtGetCameraMode() == HUD_SHOTS_CAMERA) mtRequestCameraMode(0);
    mtRequestCameraMode(HUD_SHOTS_CAMERA);
    // Entering the mode cleared the cue, so the cue follows the request.
    mtSetCameraCue(hudResultShotsCue(hudIsFinalResult(), PeriodEndOutcome, ResultState.quitState != 0));
    camSceneModeStep();
    if (!showWaits()) {
        hudResultShots = HUD_SHOTS_2_PLAYED;
        return;
    }
    // The period end's scene left the screen black: the stadium comes up
    // behind the board.
    hudResultShots = HUD_SHOTS_1_PLAYING;
    sysFade(0, kFadeInSpeed);
}

bool hudResultShotsHold() {
    if (!PauseFlags.resultActive) {
        hudResultShots = HUD_SHOTS_0_WAITING;
        return false;
    }
    if (hudResultShots == HUD_SHOTS_2_PLAYED || !showWaits()) return false;
    // The board is still loading: the show must not take the camera first.
    if (hudResultShots == HUD_SHOTS_0_WAITING) return true;
    if (mtGetCameraMode() != HUD_SHOTS_CAMERA || camClipSetDone) {
        hudResultShots = HUD_SHOTS_2_PLAYED;
        return false;
    }
    camSceneModeStep();
    return true;
}
