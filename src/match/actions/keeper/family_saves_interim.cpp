// Least bodies until the saves, dives and holding states are built: each
// plays its motion out and the keeper returns to ready.
#include "match/actions/keeper/family_saves.h"

#include "match/actions/keeper/family.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
void playOut(int n) {
    const PersonRecord* p = mtPerson(uint32_t(n));
    if (!p->motion || sysMotionEnded(p->motion)) gkReturnToReady(n);
}
}  // namespace

void gkState129HoldBall(int n) { playOut(n); }
void gkState132DiveRecover(int n) { playOut(n); }
void gkState133RiseWithBall(int n) { playOut(n); }
void gkState134Rise(int n) { playOut(n); }
void gkSaveStep(int n) { playOut(n); }
void gkState145FeetDive(int n) { playOut(n); }
void gkState148KickFromHands(int n) { playOut(n); }
void gkState156Grounded(int n) { playOut(n); }
void gkState158Recover(int n) { playOut(n); }
