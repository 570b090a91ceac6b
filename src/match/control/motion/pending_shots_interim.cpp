// Least bodies until the support operations, the pass motions and the ball
// touch land: the run speed is carried, no pass motion starts.
#include "match/control/motion/pending_shots.h"

#include "match/core/person.h"

uint16_t ContactDir;
int32_t ContactSpeed;

int32_t plCarrySpeed(int person) { return mtPerson(uint32_t(person))->runSpeed; }

uint32_t plMinOppGoalOrKeeperDist2(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t k = p->distTo[mtGroupFirstPerson(1 - (p->side & 1))];
    return p->oppGoalDist2 < k ? p->oppGoalDist2 : k;
}

int plShortPassMotion(int, uint16_t, uint8_t, int32_t) { return 0; }
int plMidPassMotion(int, uint16_t, uint16_t, uint8_t, int32_t) { return 0; }
int plTurnPassMotion(int, uint16_t, uint16_t, uint16_t, uint8_t, int32_t, int32_t) { return 0; }
