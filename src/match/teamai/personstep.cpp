#include "match/teamai/personstep.h"

#include <algorithm>

#include "match/actions/basic/geometry.h"
#include "match/control/motion/collisions.h"
#include "match/control/queries/areas.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr float kBallTouchTimerHeld = 500.0f;  // the count stops here

bool isPlayer(uint8_t n) { return n >= 1 && n <= 22; }
}  // namespace

void taiLatchMarkTargets() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord& p = mtPersons[i];
        if (isPlayer(p.markTarget)) p.lastMarkTarget = p.markTarget;
    }
}

void taiTickPersonCounters(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->aiAge < 255) p->aiAge++;
    if (p->aiPauseTimer) p->aiPauseTimer--;
    if (p->aiCooldown) p->aiCooldown--;
}

// The order fixes what each stage sees: the team step and the side lists
// come from the last frame's positions, everyone decides before anyone
// moves, and contacts are resolved on the new positions.
void taiStepAllPersons() {
    // The team step (each side's ball pair and supporters, the focus and the
    // player AI's time-sliced team routines), then the count of steps since
    // the ball was last played (a kick sets it below 0).
    taiTeamStep(0);
    if (BallTouchTimer < kBallTouchTimerHeld) BallTouchTimer = std::min(BallTouchTimer + 1.0f, kBallTouchTimerHeld);
    plUpdateRequestMarkers();
    taiLatchMarkTargets();
    plSortSidesByBallDist();
    for (int i = 1; i < MT_PERSONS; ++i) {
        plRefreshPersonGeometry(i, 0);
        taiTickPersonCounters(i);
    }
    plUpdateFieldZones();
    for (int i = 0; i < MT_PERSONS; ++i)
        if (mtPersons[i].motion && mtPersons[i].motion->active) taiActionSwitch(i);
    for (int i = 0; i < MT_PERSONS; ++i) mtPersonApplyVelocity(&mtPersons[i]);
    plResolveCollisions();
}
