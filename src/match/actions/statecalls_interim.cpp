// Least bodies until the special ball actions and the strike choice are
// built: nothing starts; the end of a turn as its callers rely on it.
#include "match/actions/statecalls.h"

#include "match/actions/shared.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

uint8_t actInterimBallAction = 255;
int actInterimBallActionCalls = 0;

uint8_t actPickBallAction(int, int) {
    actInterimBallActionCalls++;
    return actInterimBallAction;
}


void actInterimStateCallsReset() {
    actInterimBallAction = 255;
    actInterimBallActionCalls = 0;
}
