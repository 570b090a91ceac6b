// Least bodies until the coming-out, gathering, release and watching states
// land: each plays its motion out and returns to ready; no charge is made.
#include "match/actions/keeper/pending_keepfam.h"

#include "match/actions/keeper/family.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
void playOut(int n) {
    const PersonRecord* p = mtPerson(uint32_t(n));
    if (!p->motion || sysMotionEnded(p->motion)) gkReturnToReady(n);
}
}  // namespace

void gkState131GatherBall(int n) { playOut(n); }
void gkState146Throw(int n) { playOut(n); }
void gkState149CarryBall(int n) { playOut(n); }
void gkState150WatchBall(int n) { playOut(n); }
void gkState151AwaitRelease(int n) { playOut(n); }
void gkState153MoveToSpot(int n) { playOut(n); }
void gkState157ComeOut(int n) { playOut(n); }
int gkTryChallengeCarrier(int, int, uint32_t, int32_t) { return 0; }
