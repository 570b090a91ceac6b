// Whether a person whose motion is nearly over may set off for the ball, and
// whether his stance lets him turn with it.
#include "match/teamai/gotoball.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {
constexpr int kOpenPlay = 1;
}  // namespace

int taiTryReceiveBallLate(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(1) != kOpenPlay || !p->motion) return 0;
    const MotionHeader* h = sysMotionGetHeader(int(p->motion->motionId));
    const int end = h ? 2 * int(h->spare3) : 0;
    if (end == 0 || p->motion->frame <= float(end)) return 0;
    return taiTryReceiveBall(person);
}

int taiCanTurnWithBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int m = p->motion ? int(p->motion->motionId) : 0;
    if (m == 46 || m == 193) return 1;
    const uint32_t t = mtAngleDiffAbs(p->facing, p->moveDir);
    return t >= 32 && t <= 96 ? 1 : 0;
}
