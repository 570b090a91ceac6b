// The team AI's answers to the receive state: when the quick receive is
// over, and the run-on speed.
#include "match/teamai/receiveanswers.h"

#include "match/core/person.h"
#include "runtime/motion.h"

// The quick receive lasts as long as its touch motion.
int taiQuickReceiveDone(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->motion && sysMotionEnded(p->motion) ? 1 : 0;
}

// The caller hands over the run-on speed already scaled for his tiredness;
// he runs on at it.
int32_t actRunOnSpeed(int, int32_t speed) { return speed; }
