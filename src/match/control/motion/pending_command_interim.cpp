// Least body until the run-off module lands: only the state it leaves.
#include "match/control/motion/pending_command.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"

int plInterimRunOffCalls = 0;

int32_t plStartRunMotion(int person, int setState) {
    plInterimRunOffCalls++;
    if (!setState) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 1;
    p->actionStep = BallHolder == person ? 18 : 0;
    return 0;
}
