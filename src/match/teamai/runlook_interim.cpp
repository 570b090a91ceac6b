// Least body until the motions' own body angles are known: the facing.
#include "match/teamai/runlook.h"

#include "match/core/angles.h"
#include "match/core/person.h"

uint32_t taiGetBodyAngle(int person) { return mtPerson(uint32_t(person))->facing; }

// A standing person turns his body a little each frame.
int taiTurnTowards(int person, uint32_t angle, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->facing = uint16_t(mtAngleApproachScaled(angle & 0xFFFFu, p->facing, 1024));
    return 0;
}
