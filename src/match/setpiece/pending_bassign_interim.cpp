// Least body: every mode sorts the person's side by distance to the point.
#include "match/setpiece/pending_bassign.h"

#include "match/core/person.h"
#include "match/setpiece/nearest.h"

void spPickNearestPairToPoint(int person, float x, float z, int keeper, int) {
    spSortSideByDistTo(mtPerson(uint32_t(person))->side & 1, x, z, keeper);
}
