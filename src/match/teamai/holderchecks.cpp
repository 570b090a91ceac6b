// Tests the ball holder's pass and run choices ask: the lane of the side's
// run, whether plan 1 is busy working the ball, whether a give-and-go with a
// team-mate is on, and whether an arriving ball can be struck first time.
#include "match/teamai/holderchecks.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/core/plans.h"
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival

#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"

namespace {

constexpr uint16_t kRunLaneWidth = 24;         // n/256 each side of the run
constexpr uint32_t kRunLaneRange2 = 2048u * 2048u;
constexpr uint16_t kPassLaneWidth = 16;
constexpr int32_t kMateFreeRange = 512;        // nobody this close to the mate who lays it back
constexpr float kReturnAhead = 1024.0f;        // where the holder runs on to for the return

// Plan 1's steps that work the ball themselves: holding, backing off,
// holding up and settling it.
bool plan1WorksBall(uint32_t step) { return step == 4 || step == 8 || step == 10 || step == 11; }

uint32_t sq(float v) { return uint32_t(double(v) * v); }

}  // namespace

int aiRunLaneFree(int person) {
    const uint16_t a = taiChooseRunAngle(person, 0);
    return plSectorClear(person, a, kRunLaneWidth, kRunLaneRange2) != 0 ? 1 : 0;
}

int aiPlan1Busy(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (BallHolder == 0 || BallHolder >= MT_PERSONS) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->side != p->side || h->plan != PLAN_1_DRIBBLE) return 0;
    return plan1WorksBall(h->aiPlanStep) && h->aiPlanTimer > 0 ? 1 : 0;
}

// The pass to the mate and his lay-off to where the holder runs on must both
// find open lanes, and the mate must be free to play it first time. A good
// give starts the pass; the caller keeps the mate as the holder's target.
int aiOneTwoTest(int holder, int mate) {
    if (mate <= 0 || mate >= MT_PERSONS || mate == holder) return 0;
    const PersonRecord* h = mtPerson(uint32_t(holder));
    const PersonRecord* m = mtPerson(uint32_t(mate));
    if (m->side != h->side || mtPersonOpponentWithin(mate, kMateFreeRange)) return 0;
    if (!plSectorClear(holder, uint16_t(h->angleTo[mate]), kPassLaneWidth, h->distTo[mate])) return 0;
    const float sign = (h->side & 1) ? -1.0f : 1.0f;
    const float rx = h->pos[0] + sign * kReturnAhead, rz = h->pos[2];
    const float dx = rx - m->pos[0], dz = rz - m->pos[2];
    const uint16_t back = uint16_t(mtAngleTo(m->pos[0], m->pos[2], rx, rz));
    if (!plSectorClear(mate, back, kPassLaneWidth, sq(dx) + sq(dz))) return 0;
    aiSetPassPlan(holder, uint32_t(mate), 2, 0);
    return 1;
}

