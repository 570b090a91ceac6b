// The foul stoppage as the foul situation runs it: the scene's steps one a
// frame, then the pending interruptions the referee's countdown holds back.
#include <cstdint>

#include "match/core/foul.h"
#include "match/core/highlight.h"
#include "match/core/sharedwords.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foulstop.h"

void scrFoulScene() {
    static void (*const kSteps[FOUL_SCENE_STEPS])() = {scrFoulStart, scrFoulSettle, scrFoulLoad, scrFoulStage,
                                        scrFoulPlay,  scrFoulFadeOut, scrFoulFinish};
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    if (step < FOUL_SCENE_STEPS) kSteps[step]();
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_6_FOUL_WHISTLE) return;
    // What is left of the referee's whistle hold holds the pending
    // interruptions back while play settles.
    const uint8_t before = refFoul.whistleHold;
    if (refFoul.whistleHold) refFoul.whistleHold--;
    if (before > 1 && step <= FOUL_SCENE_1_SETTLE) {
        MatchInterruptWait = 1;
        return;
    }
    MatchInterruptWait = 0;
    StoppageEntry* due = nullptr;
    const int code = hlTakePendingShow(&due);
    if (code == 5 || code == 6) hlCaptureStoppage(due, code);  // its replay is reserved
}
