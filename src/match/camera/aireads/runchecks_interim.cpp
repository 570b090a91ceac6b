// Least body until the persons keep their restart flag byte (the person
// record has no such byte yet, nor does any rule say who sets it): it reads
// as clear, so only the run-style flag and the positioning class count.
#include "match/camera/aireads/runchecks.h"

#include "match/core/person.h"

int recHasChallengeFlags(int person, int32_t dist2) {
    if (dist2 < 262144) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiNoMove) return 1;
    return p->aiStanceLevel >= 5 ? 1 : 0;
}
