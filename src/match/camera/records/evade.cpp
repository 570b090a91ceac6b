// The turn of a clearance away from the own goal.
#include "match/camera/records/evade.h"

#include "match/core/angles.h"
#include "match/core/person.h"

namespace {
constexpr uint32_t kNearGoal2 = 4096u * 4096u;  // within 16 metres of the own goal
constexpr uint32_t kAtGoal = 48;                // 48/256 of a half turn: kicking at the goal
constexpr uint32_t kHalfTurn = 32768;
constexpr uint32_t kTowardMinusZ = 16384, kTowardPlusZ = 49152;  // the touch lines' directions
constexpr uint32_t kMostTurn = 8192;            // an eighth of a turn at most
}  // namespace

uint32_t recEvadeAngle(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->ownGoalDist2 > kNearGoal2) return angle;
    if (mtAngleDiffAbs(angle, p->ownGoalDir) > kAtGoal && mtAngleDiffAbs(p->facing, p->ownGoalDir) > kAtGoal) return angle;
    return mtAngleApproach(p->facing < kHalfTurn ? kTowardMinusZ : kTowardPlusZ, p->facing, kMostTurn);
}
