// Two player-control helpers of the receive state: the head kept on a
// direction while the ball is followed, and the extra push of the touches
// taken into the run.
#include "match/control/receivehelp.h"
#include <cstdint>

#include "match/core/lookpass.h"
#include "match/core/person.h"

void plFollowDirection(int person, uint32_t dir) { mtPersonLookDirection(person, uint16_t(dir), 0); }

// The run-on touch goes further ahead the faster the person runs onto it:
// an eighth of his run speed (a jog adds about 550, a sprint about 800).
int32_t plRunOnBonus(int person) {
    const int32_t v = mtPerson(uint32_t(person))->runSpeed;
    return v > 0 ? v / 8 : 0;
}
