// Receive helpers the neighbouring states call: the end of the dummy that
// runs on along the ball, and the quick receives' touch direction.
#include "match/actions/receive/receivecalls.h"

#include "match/actions/ballcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t kOffLineTurn = 8192;
}  // namespace

// The dummy lets the ball run through to a team-mate; when an opponent has
// got it instead the person has to react at once: the run on, whose step
// takes up the chase.
int actDummyEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (BallHolder == 0 || mtPerson(BallHolder)->side == p->side) return 0;
    if (p->motion) sysMotionChainNextBlend(p->motion);
    p->actionState = 1;
    p->actionStep = 0;
    return 1;
}

// The quick touch is turned off the touchline it would run out over, as the
// turning receive's touch is: up to 1/8 turn toward the line's direction.
uint32_t actQuickTouchDir(int, uint32_t dir) { return actSteerOffTouchLine(dir, kOffLineTurn); }
