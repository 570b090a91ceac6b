// Least bodies: a turn of more than a quarter is cut to a quarter; every
// person may use the hold-up rules.
#include "match/control/pending_plan12.h"

#include "match/core/angles.h"
#include "match/core/person.h"

uint16_t plLimitTurnDir(int person, uint16_t dir, uint16_t* out) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t d = uint16_t(mtAngleApproach(dir, p->facing, 16384));
    if (out) *out = d;
    return d;
}

int mtBackLineTest(int) { return 1; }
