// The least foul scene until the scripted one is built: no cut-scene, no
// replay. The players play on in place for the few seconds the stoppage
// lasts, then the match goes to the restart the scene would have handed it to.
#include "match/scenes/programs.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/scenes.h"
#include "match/teamai/teamai.h"

namespace {
constexpr int kRestartBehaviour = 2;

uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }

// Steps 0 and 1 of the scene: start, then let play settle for the frames
// given; answers 1 once they have passed.
int settle(uint32_t frames) {
    if (mtGetSeqState(2) == 0) {
        mtSetAllPlayersBehaviour(kRestartBehaviour);
        mtSituationTimer = 0;
        mtSetSeqState(2, 1);
        return 0;
    }
    taiStepAllPersons();
    ballUpdateInPlay();
    return ++mtSituationTimer >= frames;
}
}  // namespace

void scrFoulScene() {
    if (!settle(fps() * 12 / 5)) return;
    if (taiHasHeldRestart()) refRestoreHeldRestart();
    else mtSetSeqState(1, scrFoulIsPenalty() ? SIT_PENALTY : SIT_FREE_KICK);
}
