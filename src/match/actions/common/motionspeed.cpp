// The playback speed of a person's motion as a factor of the bank's frame
// step (no bank loaded: of one frame a step).
#include "match/actions/common/motionspeed.h"

#include "match/core/match.h"
#include "match/core/person.h"
#include "runtime/motion.h"

void actSetMotionSpeedFactor(int person, float factor) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    const float b = sysMotionBaseStep();
    p->motion->speed = factor * b;
}
