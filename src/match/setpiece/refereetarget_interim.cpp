// Least bodies until the set-piece placement is built: the referee's target
// within the pitch bounds and a plain blend.
#include "match/setpiece/refereetarget.h"

#include <algorithm>

#include "match/core/person.h"

void spSetTarget(int person, int32_t x, int32_t z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = float(std::clamp(x, -14489, 14489));
    p->targetZ = float(std::clamp(z, -9753, 9753));
}

