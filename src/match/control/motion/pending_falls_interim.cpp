// Least bodies until the support and meet-point routines land.
#include "match/control/motion/pending_falls.h"

#include "match/control/motion/support.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

// A degree is about 182 units of the 65536 in a circle. Ninety degrees over 30 frames gives 16380
// / 30 = 546; a motion of length 0 gives 0.
uint16_t plTurnPerFrameOfMotion(uint32_t motion, int32_t degrees) {
    return uint16_t(plDivByCount(degrees * 182, sysMotionLength(int(motion & 0xFFFFu)), 0));
}
void plSetTargetClamped(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x > 13449.0f ? 13449.0f : x < -13449.0f ? -13449.0f : x;
    p->targetZ = z > 8713.0f ? 8713.0f : z < -8713.0f ? -8713.0f : z;
}
// Velocity counts per match step, so the look-ahead comes from FrameStepTable, and the clamp then
// applies.
void plSetTargetAhead(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float n = float(FrameStepTable[32]);
    plSetTargetClamped(person, p->pos[0] + p->vel[0] * n, p->pos[2] + p->vel[1] * n);
}
void plBallMeetPointCached(int) {}
