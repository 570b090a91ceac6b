// Least bodies of the records' aim answers until the records are built: the
// best shooting line is the one of five, 512 apart inside the touch lines,
// whose nearest opponent is furthest (within 2048), and a charged pass gains
// 8 of power a frame, up to 128, while it is aimed or the kick button held.
#include "match/camera/aireads/kickaim.h"

#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/padinput.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"

namespace {
constexpr uint32_t kKickButton = 0x2000;
constexpr int32_t kTouchLineZ = 8729;
}  // namespace

int32_t recBestShootingZ(int person, int32_t x, int32_t z) {
    int32_t best = z;
    uint32_t bestD = 0;
    for (int k = -2; k <= 2; k++) {
        const int32_t zz = z + k * 512;
        if (zz < -kTouchLineZ || zz > kTouchLineZ) continue;
        const uint32_t d = plOppNearestDistSqTo(person, float(x), float(zz));
        if (d <= 2048u * 2048u && d > bestD) {
            bestD = d;
            best = zz;
        }
    }
    return best;
}


int actChargePassPower(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool aimed = recMarkUserCommand(person) != 0;
    if ((aimed || (p->heldWord & kKickButton)) && p->kickPower < 128) {
        p->kickPower = uint8_t(p->kickPower + 8 > 128 ? 128 : p->kickPower + 8);
        return 1;
    }
    return 0;
}
