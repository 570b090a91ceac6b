// Whether a receiver runs with the ball's speed rather than to a meet point:
// the ball rolls away from him along his line and he can keep up with it.
#include "match/teamai/pending_recvrun.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

constexpr uint32_t kAwayCone = 32;           // n/256: the ball runs on along his line to it
constexpr float kRollingHeight = 160.0f;     // on the ground, as the rolling-ball tests take it
constexpr float kRollingVertSpeed = 3760.0f;
constexpr uint32_t kNear2 = 512u * 512u;     // close enough to run up to it

}  // namespace

// angle: the person's direction to the ball.
int taiReceiveContest(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    if (BallHolder != 0 || b.speed <= 0 || b.speed > p->topSpeed) return 0;
    if (-b.pos[1] >= kRollingHeight || std::fabs(b.vertSpeed) >= kRollingVertSpeed) return 0;
    if (p->distSqToBall > kNear2) return 0;
    return mtAngleDiffAbs(b.dir & 0xFFFFu, angle & 0xFFFFu) <= kAwayCone ? 1 : 0;
}
