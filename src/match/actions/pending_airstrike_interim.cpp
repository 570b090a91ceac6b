// Least bodies: the cross target is a point 4096 ahead with no receiver and
// the cross launch only counts its calls.
#include "match/actions/pending_airstrike.h"

#include "match/core/person.h"

AirstrikeInterim actAirstrikeInterim;

uint8_t actChooseCrossTarget(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->stateWordD = int32_t(p->pos[0]) + (p->side ? -4096 : 4096);
    p->stateWordE = int32_t(p->pos[2]);
    return 0;
}

void actCrossLaunch(int) { ++actAirstrikeInterim.crossCalls; }
