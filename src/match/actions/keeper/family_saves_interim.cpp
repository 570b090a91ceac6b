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

void gkSaveStep(int n) { playOut(n); }
