// Least bodies: the touch only marks the receive as played, the headed pass
// and the bar answer what a test sets, the run keeps the running motion.
#include "match/actions/pending_airstrike.h"

#include "match/core/person.h"

AirstrikeInterim actAirstrikeInterim;

void actStrikeLaunch(int person) {
    ++actAirstrikeInterim.launchCalls;
    mtPerson(uint32_t(person))->receivePhase = 1;
}

int actPlanStrikeFallback(int person, uint16_t, int flag) {
    ++actAirstrikeInterim.fallbackCalls;
    if (!actAirstrikeInterim.fallback) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 38;
    p->actionStep = flag ? 39 : 3;
    return 1;
}

int actStrikeChanceGone(int) { return actAirstrikeInterim.chanceGone; }

void actChaseAfterStrike(int, int32_t, int32_t, int) { ++actAirstrikeInterim.chaseCalls; }
