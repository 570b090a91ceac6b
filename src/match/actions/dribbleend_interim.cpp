// Least body until the run-on of a finished dribble move is built: the
// follow-on motion, then the saved state or the run (state 1 step 19).
#include "match/actions/dribbleend.h"

#include "match/actions/shared.h"
#include "match/core/person.h"
#include "runtime/motion.h"

void actEndDribbleMove(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion) sysMotionChainNextBlend(p->motion);
    if (p->resumeState != 255) {
        actRestoreSavedState(person);
        return;
    }
    p->actionState = 1;
    p->actionStep = 19;
}
