// Which half of the pitch a person stands in, seen from his side: side 0
// attacks toward +x, side 1 toward -x.
#include "match/teamai/halves.h"

#include "match/core/person.h"

int taiInAttackingHalf(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p) return 0;
    return (p->side & 1) == 0 ? p->pos[0] > 0.0f : p->pos[0] < 0.0f;
}
