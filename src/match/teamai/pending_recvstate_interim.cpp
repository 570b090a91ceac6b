// Least bodies until the team AI's receive calls are built.
#include "match/teamai/pending_recvstate.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

// Any receive while no other person holds the ball.
int taiQuickReceiveDone(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->motion && sysMotionEnded(p->motion) ? 1 : 0;
}
int taiBallComesStraight(int) { return 0; }
int taiTryShoulderContact(int) { return 0; }
int32_t actRunOnSpeed(int, int32_t speed) { return speed; }
