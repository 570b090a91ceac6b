// Least bodies until open play and the restarts are built: each restart hands
// straight over to open play, and open play lets the persons step, moves the
// ball and runs the referee's checks.
#include "match/core/openplay.h"

#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"

namespace {
void toOpenPlay() { mtSetSeqState(1, 1); }
}  // namespace

void mtOpenPlayStep() {
    taiStepAllPersons();
    ballUpdateInPlay();
    refKnockStep();
    refStopChecks();
}
void mtCornerKickStep() { toOpenPlay(); }
void mtGoalKickStep() { toOpenPlay(); }
void mtFoulStoppageStep() { toOpenPlay(); }
void mtPenaltyKickStep() { toOpenPlay(); }
void mtPlacedRestartStep() { toOpenPlay(); }

uint8_t mtDefendingByte[2];
uint8_t mtPlayHoldByte;
