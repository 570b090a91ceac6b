// Least bodies: no long-absence handling; the referee waits where he
// stands.
#include "match/teamai/pending_victim.h"

#include "match/core/person.h"

int taiLongInjuryCheck(int) { return 0; }
void taiSetAbsenceElapsed(AbsenceRecord*, int) {}
void taiRefereeRestartPlace(int referee, int) {
    PersonRecord* p = mtPerson(uint32_t(referee));
    if (!p) return;
    p->targetX = p->pos[0];
    p->targetZ = p->pos[2];
}
void taiStartAbsence(int) {}
