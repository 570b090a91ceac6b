// Least body until the team AI's person answers are built: the body
// point of part 0 (and of part 12, the head) is an upright person's.
#include "match/teamai/personstate.h"

#include <cmath>

#include "match/actions/shared.h"
#include "match/core/person.h"

void taiGetBodyPartPoint(int person, int part, float out[3]) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    out[0] = p->pos[0];
    // Part 12, the head, stands twice as high as part 0 on an upright person
    // (about 1.7 m for the 1.83 m the scale is made for).
    out[1] = p->pos[1] + float(actScaleByAbility36(person, part == 12 ? -340 : -170));
    out[2] = p->pos[2];
}
