// Least body until the frame the closing-down test predicts the ball and the
// opponent at is named (its rule names only a set frame, and neither the
// ball's prediction nor the team AI's look-aheads names a frame that is set):
// closing down is the opposing active person within 768 whose direction, the
// ball's and the restart direction lie within 32/256 of each other.
#include "match/camera/aireads/lanes.h"

#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/person.h"

int recCanCloseDown(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t o = plOppActivePerson(person);
    if (o == 255) return 0;
    const uint32_t a = p->angleTo[o % MT_PERSONS];
    if (p->distTo[o % MT_PERSONS] > 768u * 768u) return 0;
    return mtAngleDiffAbs(a, p->angleToBall) <= 32 && mtAngleDiffAbs(a, p->refDir) <= 32 &&
                   mtAngleDiffAbs(p->angleToBall, p->refDir) <= 32
               ? 1
               : 0;
}
