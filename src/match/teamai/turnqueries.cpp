// Person and ball questions the turns with the ball ask.
#include "match/teamai/turnqueries.h"
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/core/reads.h"

namespace {
// Squared to compare directly with mtDistSqInt, which spares a square root.
constexpr int64_t kDownFar2 = 102400;  // 320 squared: a fallen opponent that far is out of it
// Keeps the step inside the predicted path: with 30 entries, step 40 reads entry 29. A negative
// step or an empty path gives 0.
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 || last < 0 ? 0 : k > last ? last : k;
}
}  // namespace

int taiIsFirstToBallPoint(int person, int step) {
    if (person == BallHolder) return 1;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = pathIndex(step);
    const float x = mtBall->predX[k], z = mtBall->predZ[k];
    const int other = (p->side & 1) ^ 1;
    spPickNearestPairInReach(other, x, z, 1);
    // The pick above refills this shared table, so it is read straight after it and for the same
    // side.
    const uint8_t o = SideNearestPair[other][0];
    if (o == 255) return 1;  // nobody of theirs to race
    const PersonRecord* q = mtPerson(o);
    const int64_t od = mtDistSqInt(q->pos[0], q->pos[2], x, z);
    if ((q->actionState == ACT_16_KNOCKED_DOWN || q->actionState == ACT_20_STAGGER) && od > kDownFar2) return 1;
    // A tie goes to the person: at equal distance he counts as first.
    return mtDistSqInt(p->pos[0], p->pos[2], x, z) <= od ? 1 : 0;
}

// A person without a squad record has no skill word and gets 0.
int taiHasSkillFlagA(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    return sq ? int(mtAbilityBits(sq->ability, ABIL_I18_FLAG)) : 0;
}
