// The ball carrier's way ahead.
#include "match/teamai/runcalls.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {
// An opponent in his way: in the half ahead of him and close enough to meet
// within about a second of running.
constexpr uint32_t kWayAngle = 16384;
constexpr uint32_t kWayDistSq = 768u * 768u;

const PersonRecord* carrier(int person) {
    return person >= 1 && person <= 22 ? &mtPersons[person] : nullptr;
}
}  // namespace

int taiOpponentAhead(int person) {
    const PersonRecord* p = carrier(person);
    if (!p) return 0;
    const int first = p->side ? 1 : 12;  // the other group
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(&mtPersons[i]) && p->distTo[i] < kWayDistSq &&
            mtAngleDiff(p->angleTo[i], p->facing) < kWayAngle)
            return 1;
    return 0;
}
