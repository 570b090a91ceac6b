// The approach's cut-in test: with the opposing active person standing in
// the way of the run to the meet point the approach jockeys with the guard
// step instead of running through him, when he will get to the ball first.
#include "match/actions/common/kickcalls.h"

#include <cstdlib>

#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t kInTheWay = 6144;  // within about 1/10 turn of the run's line
}  // namespace

int actTryCutInside(int person, uint32_t d, uint32_t, int32_t r) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t n = plOppActivePerson(person);
    if (n == 255) return 0;  // nobody
    const int o = n % MT_PERSONS;
    const PersonRecord* q = &mtPersons[o];
    if (o == 0 || o == person || !q->motion || !q->motion->active) return 0;
    if (BallHolder == o) return 0;  // the holder is the man to close down, not one in the way
    if (mtBall->speed <= 0) return 0;  // a ball at rest is gone for, not waited on
    // He gets to the ball first; of two running at it from either side only
    // the one behind holds back, or they would wait on each other.
    if (q->distSqToBall >= p->distSqToBall) return 0;
    // Nearer than the meet point (distances squared of far points: 64 bits).
    if (int64_t(p->distTo[o]) >= int64_t(r) * r) return 0;
    return mtAngleDiff(p->angleTo[o], d & 0xFFFFu) <= kInTheWay ? 1 : 0;
}
