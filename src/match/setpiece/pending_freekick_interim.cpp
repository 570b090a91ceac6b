// Least bodies until their owners land: no marking placement, no push, only
// the persons a test names rejected by the lane test.
#include "match/setpiece/pending_freekick.h"

uint8_t spInterimLaneRejected[23];
int mtPersonLaneRejected(int person) { return person >= 0 && person < 23 ? spInterimLaneRejected[person] : 0; }

#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "runtime/objmodel.h"

// The least placement walks nobody, so the kick-off places everyone at once.
int taiRestartFastStart() { return 1; }
int taiRestartPlacementRepeats() { return 1; }
