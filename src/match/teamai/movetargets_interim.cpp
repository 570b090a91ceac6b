// Least bodies until the team AI's positioning is built: the target point is
// written (|z| kept to 8217 for the kept target) and the line stays at the
// centre.
#include "match/teamai/movetargets.h"

#include <algorithm>

#include "match/core/person.h"


void aiMoveToPoint(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x;
    p->targetZ = z;
}

void aiSetTargetPoint(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x;
    p->targetZ = std::clamp(z, -8217.0f, 8217.0f);
}
