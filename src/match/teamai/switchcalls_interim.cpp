// Least bodies until the team AI's person tests are built: the on-ball
// states without the chase rule of state 27.
#include "match/teamai/switchcalls.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int taiIsOnBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->index == BallHolder && BallHolder != 0) return 1;
    switch (p->actionState) {
    case 2: case 4: case 5: case 6: case 8: case 10: case 11: case 14: case 64: case 65: return 1;
    case 1: return p->actionStep == 16 || p->actionStep == 18 || p->actionStep == 19;
    case 3: return p->actionStep == 2 || p->actionStep == 3;
    default: return 0;
    }
}

