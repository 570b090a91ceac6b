// Least bodies until the records' behaviour checks are built; the restart
// flag byte is not kept yet and reads as clear.
#include "match/camera/runchecks.h"

#include "match/core/person.h"

int recIsBehaviourFree(int person) {
    const uint8_t b = mtPerson(uint32_t(person))->behaviour;
    return !(b == 8 || b == 24 || b == 25 || b == 36 || b == 42 || b == 46);
}

int recHasChallengeFlags(int person, int32_t dist2) {
    if (dist2 < 262144) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiNoMove) return 1;
    return p->aiStanceLevel >= 5 ? 1 : 0;
}
