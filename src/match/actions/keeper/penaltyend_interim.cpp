// Least body of the set-piece end after a penalty's strike until its owner
// is built: the keeper left in his penalty stance or in the wait the run-up
// took him into (state 54) is locked there, so no receive or save reaches
// him and the struck ball only knocks off him. Back in his ready state, the
// keeper's own decisions take the shot.
#include "match/actions/keeper.h"

#include "match/actions/basic/penalty.h"
#include "match/actions/keeper/family.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

void kpPenaltyStrikeEnd(int kicker) {
    if (mtGetSeqState(1) != SIT_OPEN_PLAY) return;
    const PersonRecord* s = mtPerson(uint32_t(kicker));
    const int k = mtGroupFirstPerson(1 - (s->side & 1));
    if (mtPerson(uint32_t(k))->actionState == ACT_PENALTY_STATE) gkReturnToReady(k);
}
