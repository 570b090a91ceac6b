// Least bodies until the other state chapters are built: the follow-on states
// of an ended motion, the event time by frames over the pace, no first-time
// strike and lying down with its lying time.
#include "match/actions/downcalls.h"

#include <cmath>

#include "match/actions/fallhelpers.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"

using namespace falls;


int actDownGetUpCheck(int) { return 0; }  // no quick get-up: he lies down

void actDownWaitEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    start(p, 677, 0);
    setState(p, 17, 5);
}

void actEnterDown(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion && p->motion->motionId != 901) {
        start(p, 901, 0);
        blend(p, 4);
    }
    p->runSpeed = 0;
    p->velY = 0.0f;
    p->moveDir = p->facing;
    p->stateTimer = T(6 + 2 * mtRandom(7));
    setState(p, 17, 10);
}
