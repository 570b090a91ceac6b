// Least bodies until team management is built: an abandoned match goes
// straight to situation 10.
#include "match/setpiece/substitution.h"

#include "match/core/seqstate.h"
#include "match/core/situation.h"

void taiAbandonMatch() { mtSetSeqState(1, SIT_SCRIPTED_RESTART); }
