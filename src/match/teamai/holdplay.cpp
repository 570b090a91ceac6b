// The held play goes on while the side that passed keeps the ball away from
// danger: the ball deep toward the other side's attacking end (the passer's
// own goal), or the pass played back, away from the goal the passer attacks.
#include "match/teamai/holdplay.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

constexpr float kDeepX = 6732.5f;  // half-way into the attacking half
constexpr uint32_t kAwayTurn = 64;  // more than a quarter turn off the goal direction (n/256)

}  // namespace

int taiHoldPlayBallTest(int sign) {
    const BallRecord& b = *mtBall;
    if (b.pos[0] * float(sign < 0 ? -1 : 1) > kDeepX) return 1;
    const uint8_t n = LastToucherHistory[0];
    const PersonRecord* l = mtPerson(n == 255 ? 1u : uint32_t(n % MT_PERSONS));
    return b.speed > 0 && mtAngleDiffAbs(b.dir, l->oppGoalDir) > kAwayTurn ? 1 : 0;
}
