#include "match/teamai/personstep.h"

#include <algorithm>

#include "match/actions/basic/geometry.h"
#include "match/camera/tactics/mentality.h"
#include "match/control/motion/collisions.h"
#include "match/control/queries/areas.h"
#include "match/core/ballowner.h"
#include "match/core/proximity.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr float kBallTouchTimerLast = 500.0f;  // the last count raised: it stops at 501

bool isPlayer(uint8_t n) { return n >= 1 && n <= 22; }

bool controllerActive(const PersonRecord& p) { return p.motion && p.motion->active; }

// Two per-frame jobs of the team step that it does not run itself yet: the
// count of steps since the ball was last played (a kick sets it below 0) and
// the persons' field zones, both from last frame's positions.
void teamStepCounters() {
    if (BallTouchTimer <= kBallTouchTimerLast) BallTouchTimer += 1.0f;
    plUpdateFieldZones();
}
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
    mtPersonUpdateUrge(int(p->index));
}

// The order fixes what each stage sees: the team step and the side lists
// come from the last frame's positions, everyone decides before anyone
// moves, and contacts are resolved on the new positions.
void taiStepAllPersons() {
    taiTeamStep(0);
    // The teams' mentality and strategies, from the lead persons the team
    // step just chose.
    taiTacticsTick();
    teamStepCounters();
    plUpdateRequestMarkers();
    taiLatchMarkTargets();
    plSortSidesByBallDist();
    for (int i = 1; i < MT_PERSONS; ++i) {
        plRefreshPersonGeometry(i, 0);
        taiTickPersonCounters(i);
    }
    for (int i = 0; i < MT_PERSONS; ++i)
        if (controllerActive(mtPersons[i])) taiStepPerson(i);
    for (int i = 0; i < MT_PERSONS; ++i) mtPersonApplyVelocity(&mtPersons[i]);
    plResolveCollisions();
}
