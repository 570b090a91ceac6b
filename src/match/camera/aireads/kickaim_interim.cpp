// Least body of the charged pass that the pass aim reads: no rule describes
// it beyond its callers' one line. A charged pass gains 8 of power a frame,
// up to 128, while it is aimed or the kick button held.
#include "match/camera/aireads/kickaim.h"

#include "match/core/person.h"

namespace {
constexpr uint32_t kKickButton = 0x2000;
}  // namespace

int actChargePassPower(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool aimed = recMarkUserCommand(person) != 0;
    if ((aimed || (p->heldWord & kKickButton)) && p->kickPower < 128) {
        p->kickPower = uint8_t(p->kickPower + 8 > 128 ? 128 : p->kickPower + 8);
        return 1;
    }
    return 0;
}
