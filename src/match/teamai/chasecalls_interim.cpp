// Least bodies of the team AI's chase and press answers until the team AI's
// person queries are built: the plain tests are answered as they read; the
// press keeps no action of its own and its chase step never acts.
#include "match/teamai/chasecalls.h"

#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
bool inActivePair(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] == p->index || pair[1] == p->index;
}
}  // namespace

int taiIsPressCandidate(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t last = LastToucherHistory[0];
    if (BallHolder != 0 && last != 255 && mtPerson(last)->side == p->side) return 1;
    if (taiIsHumanControlled(p->index) || taiIsInSidePairB(p->index)) return 0;
    return inActivePair(p) ? 0 : 1;
}

int taiPressHold(int) { return 0; }
int taiPressStep(int) { return 0; }
