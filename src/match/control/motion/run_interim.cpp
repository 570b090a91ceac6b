// Least bodies until the run motion machine and the special moves are built:
// no special move is ever committed, and a run turns the movement straight
// to its direction, the body toward its look, and ramps the speed.
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/person.h"

int plSpecialMoveStep(int, uint32_t, int32_t) { return 0; }

void plRunMotionStep(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->moveDir = uint16_t(runTo);
    p->facing = uint16_t(mtAngleApproachScaled(faceTo, p->facing, 2048));
    plApproachRunSpeed(person, speed, int32_t(p->tiredness) + 32);
}

void plRunDirSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    plRunMotionStep(person, runTo, faceTo, speed, dist);
}
