// Least body until the motions' node poses are read for it: the facing. The
// node last asked about is kept for the tests of the callers.
#include "match/camera/aireads/bodyangle.h"

#include "match/core/person.h"

int plBodyAngleNodeAsked = -1;

uint32_t plBodyAngle(int person, int node) {
    plBodyAngleNodeAsked = node;
    return mtPerson(uint32_t(person))->facing;
}
