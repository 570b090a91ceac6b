// Least bodies until the team AI's motion helpers are built.
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

void taiUnwindMotion275(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId != 275) return;
    p->facing = uint16_t(p->motion->mirror ? p->facing - 14336u : p->facing + 14336u);
}

int taiIsOutOfReach(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionHeader* h = p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
    if (h && (h->kindByte & 254) == 2) return 0;
    const uint16_t m = p->motion ? p->motion->motionId : uint16_t(MOTION_NONE);
    if (m == 17 || (m >= 20 && m <= 23) || m == 190) return 1;
    return p->speed > 6656 - 12 * int32_t(p->tiredness) ? 1 : 0;
}
