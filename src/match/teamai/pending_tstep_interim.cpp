#include "match/teamai/pending_tstep.h"

#include "match/core/person.h"

// Until the moving state is built a person sent into it hands straight back
// to the stand state, where the player AI steers him again: without a handler
// he would stay in state 24 for the rest of the match.
void taiState24(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 0;
    p->actionStep = 0;
}
