// Whether a person whose motion is nearly over may set off for the ball.
#include "match/teamai/gotoball.h"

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
