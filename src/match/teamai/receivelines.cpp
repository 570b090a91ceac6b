// How the arriving ball runs against a receiver's line: whether it comes
// along his run, and whether he should run with its speed to meet it.
#include "match/teamai/receivelines.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

// Along a line: within 32/256 of it, as the receive run's own line tests.
constexpr uint32_t kAlongAngle = 8192;
// Close enough to run up to it (512).
constexpr uint32_t kNearSq = 512u * 512u;

bool isPerson(int i) { return i >= 1 && i < MT_PERSONS; }

}  // namespace

int taiBallComesStraight(int i) {
    if (!isPerson(i)) return 0;
    const PersonRecord& p = mtPersons[i];
    if (p.runSpeed <= 0 || mtBall->speed <= 0 || BallHolder != 0) return 0;
    return mtAngleDiff(mtBall->dir & 0xFFFFu, p.moveDir) <= kAlongAngle ? 1 : 0;
}

// angle: the person's direction to the ball. The ball rolls on away from him
// along that line, near, and no faster than he can run: he runs with it.
int taiReceiveContest(int i, uint32_t angle) {
    if (!isPerson(i)) return 0;
    const PersonRecord& p = mtPersons[i];
    const BallRecord& b = *mtBall;
    if (BallHolder != 0 || b.speed <= 0 || b.speed > p.topSpeed) return 0;
    if (!ballOnGroundNow()) return 0;
    if (p.distSqToBall > kNearSq) return 0;
    return mtAngleDiff(b.dir & 0xFFFFu, angle & 0xFFFFu) <= kAlongAngle ? 1 : 0;
}
