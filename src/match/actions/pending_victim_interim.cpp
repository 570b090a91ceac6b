// Least bodies: the rise goes through the get-up state's own entry; a fall
// is never continued here.
#include "match/actions/pending_victim.h"

#include "match/core/person.h"

void actRiseFromLying(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p) return;
    p->actionState = 17;
    p->actionStep = 0;
}
int actGetUpFromFall(int) { return 0; }
