// Least bodies until the run motion machine and the special moves are built:
// no special move is ever committed, and the run toward a point while
// looking elsewhere is the plain run motion step.
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/person.h"

int plSpecialMoveStep(int, uint32_t, int32_t) { return 0; }

void plRunDirSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    plRunMotionStep(person, runTo, faceTo, speed, dist);
}
