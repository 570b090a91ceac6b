// Least body until the pass receiver's follow speed is built: the run speed
// (at least the cruising one) with a share of the ball's speed, no draws.
#include "match/actions/receive/pending_recvstate.h"

#include "match/core/ball.h"
#include "match/core/person.h"

int32_t actBallFollowSpeed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t floor = 4352 - 12 * int32_t(p->tiredness);
    return (p->runSpeed > floor ? p->runSpeed : floor) + mtBall->speed / 64 - 512;
}
