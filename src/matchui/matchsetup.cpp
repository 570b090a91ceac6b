// The parts of the match presentation's set-up and tear-down that stand on
// their own: the match sound's stop and the automatic save after a match.
// Both are step machines on the match sequence state, one call a frame.
#include "commentary/lifecycle.h"
#include "match/core/seqstate.h"
#include "matchui/matchflow.h"
#include "runtime/file.h"
#include "save/save.h"
#include "sound/crowd.h"
#include "sound/sound.h"

namespace {
constexpr int kOuter = SEQ_1_SITUATION;
constexpr int kInner = SEQ_2_STEP;
constexpr uint32_t kSaveSystemData = 44;
}  // namespace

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
