// Least bodies until the contests, support operations and run-off land: no
// contest ever takes the frame, and the run-off is the state change alone.
#include "match/control/motion/pending_position.h"

#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

int plNearOppReaction(int, uint32_t, int32_t) { return 0; }

void plSetTargetAhead(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float n = float(FrameStepTable[32]);
    float x = p->pos[0] + p->vel[0] * n, z = p->pos[2] + p->vel[1] * n;
    x = x > 13449.0f ? 13449.0f : x < -13449.0f ? -13449.0f : x;
    z = z > 8713.0f ? 8713.0f : z < -8713.0f ? -8713.0f : z;
    p->targetX = x;
    p->targetZ = z;
}

void plSlowForTurn(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t d = int32_t(mtAngleDiff(p->moveDir, dir & 0xFFFFu));
    if (d > 16) p->runSpeed = int32_t(int64_t(32768 - d) * p->runSpeed / 32768);
}

int32_t plStartRunMotion(int person, int setState) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (setState) {
        p->actionState = 1;
        p->actionStep = 0;
    }
    return 0;
}
