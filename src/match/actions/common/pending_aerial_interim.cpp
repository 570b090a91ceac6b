// Least body until the shared ball-meeting routines land: the body comes down
// by twice the section-end byte, halving the height once that frame is past.
#include "match/actions/common/pending_aerial.h"

#include "match/core/person.h"
#include "runtime/motion.h"

void actSetLandingVelY(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    const MotionHeader* h = sysMotionGetHeader(p->motion->motionId);
    const float end = h ? float(2 * int(h->sectionEnd)) : 0.0f;
    const float frame = p->motion->frame;
    p->velY = end <= frame ? p->pos[1] * 0.5f : p->pos[1] / (end - frame);
}
