// Least bodies until their owners land: the side's outfield players in index
// order, no marking placement, no push, only the persons a test names rejected
// by the lane test.
#include "match/setpiece/pending_freekick.h"

#include "match/setpiece/restart.h"

void spRankHeadingTargets(uint8_t* out, int sideFlag) {
    const int first = sideFlag ? 13 : 2;
    int n = 0;
    for (int i = 0; i < 10; ++i) out[i] = 255;
    for (int i = first; i < first + 10; ++i)
        if (taiCheckParamFlags(i)) out[n++] = uint8_t(i);
}
uint8_t spInterimLaneRejected[23];
int mtPersonLaneRejected(int person) { return person >= 0 && person < 23 ? spInterimLaneRejected[person] : 0; }

#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "runtime/objmodel.h"

// The least placement walks nobody, so the kick-off places everyone at once.
int taiRestartFastStart() { return 1; }
int taiRestartPlacementRepeats() { return 1; }
