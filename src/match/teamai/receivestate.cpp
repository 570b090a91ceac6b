// The team AI's answers to the receive state: whether the ball comes along
// the receiver's run, when the quick receive is over, and the run-on speed.
#include "match/teamai/pending_recvstate.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
// Along his run: a moving ball travelling within a sixteenth of a turn of
// the way he runs.
constexpr uint32_t kAlongRunAngle = 4096;
}  // namespace

int taiBallComesStraight(int person) {
    if (person < 1 || person > 22) return 0;
    const PersonRecord& p = mtPersons[person];
    if (p.runSpeed <= 0 || mtBall->speed <= 0) return 0;
    return mtAngleDiff(mtBall->dir, p.moveDir) <= kAlongRunAngle ? 1 : 0;
}

// The quick receive lasts as long as its touch motion.
int taiQuickReceiveDone(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->motion && sysMotionEnded(p->motion) ? 1 : 0;
}

// The caller hands over the run-on speed already scaled for his tiredness;
// he runs on at it.
int32_t actRunOnSpeed(int, int32_t speed) { return speed; }
