// Least bodies: the restart move step writes the destination and the target
// point as the open-play one does; no box run and no strategy codes.
#include "match/teamai/pending_behav1.h"

#include "match/core/person.h"
#include "match/teamai/movetargets.h"

uint8_t aiBoxRunFlag;
uint8_t teamStrategySlots[2][4];

int aiRunToTarget(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aiDestX = x;
    p->aiDestZ = z;
    aiMoveToPoint(person, x, z);
    return 0;
}
