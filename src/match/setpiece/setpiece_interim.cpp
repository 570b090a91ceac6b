// Least body until the set pieces are built: the free kick is taken at once.
#include "match/setpiece/setpiece.h"

#include "match/core/seqstate.h"

void spFreeKickSituation() { mtSetSeqState(1, 1); }

int taiIsRestartSituation() {
    const uint8_t s = mtGetSeqState(1);
    return s == 2 || s == 3 || s == 4 || s == 9;
}

#include "match/core/person.h"

void aiSetBehaviour(int person, int behaviour) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->behaviour = uint8_t(behaviour);
    p->behaviourSub = 0;
    p->flagWord |= 1u;
}
