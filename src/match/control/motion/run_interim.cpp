// Least body until the back-pedalling front end is built: the run toward a
// point while looking elsewhere is the plain run motion step.
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/person.h"

void plRunDirSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    plRunMotionStep(person, runTo, faceTo, speed, dist);
}
