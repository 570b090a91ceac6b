// Least body until the keeper's action states are built: the ready state is
// open play's standing state.
#include "match/actions/actions.h"

#include "match/core/person.h"

void gkReturnToReady(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 1;
    p->actionStep = 0;
}
