// Least bodies of the aerial starters: they start nothing unless a test says
// so.
#include "match/actions/aerial/pending_clear.h"

#include "match/core/person.h"

AerialInterim actAerialInterim;
void actAerialInterimReset() { actAerialInterim = AerialInterim{}; }

namespace {
int enter(int person, int answer, uint8_t state, uint16_t step) {
    if (!answer) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = state;
    p->actionStep = step;
    return 1;
}
}  // namespace

int kpTryJumpHeader(int person) {
    ++actAerialInterim.jumpCalls;
    return enter(person, actAerialInterim.jumpHeader, 40, 0);
}
