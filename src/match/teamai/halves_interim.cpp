// Least body until the team AI's pitch-zone tests are built: the half is
// taken from the sign of x and the side's attacking direction.
#include "match/teamai/halves.h"

#include "match/core/person.h"

int taiInAttackingHalf(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p) return 0;
    return (p->side & 1) == 0 ? p->pos[0] > 0.0f : p->pos[0] < 0.0f;
}
