// Least bodies until the catch and parry routines land.
#include "match/actions/pending_keeper.h"

#include "match/core/person.h"

void kpCatchBall(int) {}
void kpParryBall(int) {}
int32_t kpParryLift() { return 0; }
int32_t kpDiveAim(int person, int, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->auxDir = p->wantDir;
    return 0;
}
