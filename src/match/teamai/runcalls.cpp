// The ball carrier's view of the ball and the way ahead.
#include "match/teamai/runcalls.h"

#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {
// The carrier wants to turn when he is steered more than an eighth of a turn
// off his facing.
constexpr uint32_t kTurnWantedAngle = 8192;
// The ball runs ahead: in front of him within an eighth of a turn and out of
// a touch's reach.
constexpr uint32_t kAheadAngle = 8192;
constexpr uint32_t kTouchReachSq = 192u * 192u;
// An opponent in his way: in the half ahead of him and close enough to meet
// within about a second of running.
constexpr uint32_t kWayAngle = 16384;
constexpr uint32_t kWayDistSq = 768u * 768u;

const PersonRecord* carrier(int person) {
    return person >= 1 && person <= 22 ? &mtPersons[person] : nullptr;
}
}  // namespace

int plCarrierWantsTurn(int person) {
    const PersonRecord* p = carrier(person);
    if (!p) return 0;
    return mtAngleDiff(plGetFacingOrForcedDir(person), p->facing) > kTurnWantedAngle ? 1 : 0;
}

int plCarrierBallAhead(int person) {
    const PersonRecord* p = carrier(person);
    if (!p) return 0;
    return p->distSqToBall > kTouchReachSq && mtAngleDiff(p->angleToBall, p->facing) <= kAheadAngle ? 1 : 0;
}

int taiOpponentAhead(int person) {
    const PersonRecord* p = carrier(person);
    if (!p) return 0;
    const int first = p->side ? 1 : 12;  // the other group
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(&mtPersons[i]) && p->distTo[i] < kWayDistSq &&
            mtAngleDiff(p->angleTo[i], p->facing) < kWayAngle)
            return 1;
    return 0;
}
