// Least bodies until the shared run-on and jump are built.
#include "match/actions/common/pending_recvstate.h"

#include "match/core/person.h"

// Runs on in state 1.
void actContinueRun(int person, int32_t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 1;
    p->actionStep = 0;
}
void actJumpToBallHeight(int) {}
