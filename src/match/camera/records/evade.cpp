// The turn away from the own goal as the clearance states it.
#include "match/camera/records/evade.h"

#include "match/core/angles.h"
#include "match/core/person.h"

uint32_t recEvadeAngle(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->ownGoalDist2 > 16777216u) return angle;  // 4096 squared
    if (mtAngleDiffAbs(angle, p->ownGoalDir) > 48 && mtAngleDiffAbs(p->facing, p->ownGoalDir) > 48) return angle;
    return mtAngleApproach(p->facing < 32768 ? 16384u : 49152u, p->facing, 8192);
}
