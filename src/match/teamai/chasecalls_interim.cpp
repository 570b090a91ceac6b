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
// A pair entry: 255 (none) reads as person 1 where a record is fetched.
int pairPerson(uint8_t v) { return v == 255 ? 1 : v % MT_PERSONS; }
bool inActivePair(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] == p->index || pair[1] == p->index;
}
}  // namespace




int taiIsActiveOrHumanPair(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (inActivePair(p)) return 1;
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return taiHasActiveController(pairPerson(pair[0])) && taiHasActiveController(pairPerson(pair[1])) ? 1 : 0;
}

int taiIsPressCandidate(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t last = LastToucherHistory[0];
    if (BallHolder != 0 && last != 255 && mtPerson(last)->side == p->side) return 1;
    if (taiIsHumanControlled(p->index) || taiIsInSidePairB(p->index)) return 0;
    return inActivePair(p) ? 0 : 1;
}

int taiPressHold(int) { return 0; }
int taiPressStep(int) { return 0; }
