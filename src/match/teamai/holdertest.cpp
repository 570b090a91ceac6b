// The holder test before a challenge from the front: the ball must be at the
// holder's feet, on the ground and within the reach he takes a ball from.
#include "match/teamai/holdertest.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"

namespace {

constexpr float kFeetHeight = -64.0f;  // the ball's centre no higher than the shin
constexpr uint32_t kFeetReach = 160;   // the reach a standing player takes the ball from

}  // namespace

int taiHolderOnBall(int person) {
    if (BallHolder == 0 || BallHolder >= MT_PERSONS || BallHolder == uint32_t(person)) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    if (mtBall->pos[1] < kFeetHeight) return 0;
    return h->ballDist < kFeetReach ? 1 : 0;
}
