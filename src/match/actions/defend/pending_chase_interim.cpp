// Least body until the tackle state lands: state 12 at step 0 when the
// stand-in's answer is set, else no challenge.
#include "match/actions/defend/pending_chase.h"

#include "match/core/person.h"

int actInterimTackleKindAnswer = 0;
int actInterimTackleKindCalls = 0, actInterimTackleKindLast = -1;

int actStartTackleKind(int person, int kind) {
    actInterimTackleKindCalls++;
    actInterimTackleKindLast = kind;
    if (!actInterimTackleKindAnswer) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 12;
    p->actionStep = 0;
    return 1;
}
