// Least bodies until the records' keeper thinking is built: the field-state
// leave test and the keeper's plans; the lower race score wins and he makes
// no plan against the men on the ball.
#include "match/camera/keeperthink.h"

#include "match/actions/keeperhandling.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {
bool padControls(int keeper) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8 && r.person == keeper) return true;
    return false;
}
}  // namespace

int plFreeToAct(int keeper) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    if (k->index == BallHolder) return 0;
    if (LastToucherHistory[0] == k->index && mtBall->touchKind == 11 && padControls(keeper) &&
        !actKeeperMayHandle(keeper, 1))
        return 0;
    const uint16_t s = k->actionStep;
    if (k->actionState == 1 && (s == 16 || s == 18 || s == 19 || s == 20 || s == 55 || s == 56)) return 0;
    if (k->actionState == 3 && (s == 2 || s == 3)) return 0;
    return 1;
}

void gkAimPoint(int keeper, int) { mtPerson(uint32_t(keeper))->heldWord = 0x10000u; }
int gkCommitTest(int32_t time, int32_t limit, int32_t, int) { return time < limit ? 1 : 0; }
void gkNarrowTest(int, int, int32_t, int32_t) {}
void gkChooseAim(int) {}
