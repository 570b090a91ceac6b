// Least bodies until the motion-driven action routines are built: the event
// time from the frame table of the playing motion, and a playback step that
// only keeps its floor.
#include "match/actions/meetcalls.h"

#include "match/actions/shared.h"
#include "match/control/abilities.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

void actSetRunFrameStep(int person, float minStep) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (c && c->speed < minStep) c->speed = minStep;
}
