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

float mtLerp10(float a, float b, int t) {
    if (t <= 0) return a;
    if (t >= 10) return b;
    return (float(10 - t) * a + float(t) * b) * 0.1f;
}
