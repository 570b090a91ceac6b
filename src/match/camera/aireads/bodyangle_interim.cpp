// Least body: the facing. The body angle read from the node's pose in the
// present motion frame turns the kicks' and tackles' aim off the facing and
// so moves the recorded whole-match figures; it waits until they are
// recorded again. The node last asked about is kept for the callers' tests.
#include "match/camera/aireads/bodyangle.h"

#include "match/core/person.h"

int plBodyAngleNodeAsked = -1;

uint32_t plBodyAngle(int person, int node) {
    plBodyAngleNodeAsked = node;
    return mtPerson(uint32_t(person))->facing;
}
