// Least bodies until the tackle, the special ball actions and the strike
// choice are built: nothing starts; the end of a turn as its callers rely on it.
#include "match/actions/statecalls.h"

#include "match/actions/shared.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int actInterimTackleAnswer = 0;
uint8_t actInterimBallAction = 255;
int actInterimTackleCalls = 0, actInterimBallActionCalls = 0;

int actTryTackle(int person) {
    actInterimTackleCalls++;
    if (!actInterimTackleAnswer) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 12;
    p->actionStep = 0;
    return 1;
}

uint8_t actPickBallAction(int, int) {
    actInterimBallActionCalls++;
    return actInterimBallAction;
}


void actInterimStateCallsReset() {
    actInterimTackleAnswer = 0;
    actInterimBallAction = 255;
    actInterimTackleCalls = actInterimBallActionCalls = 0;
}
