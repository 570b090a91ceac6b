// The curve allowance of an aim: a curving ball bends towards its curve side
// in flight, so the aim starts turned the other way, less for a tighter curve.
#include "match/camera/aireads/kickaim.h"

#include "match/core/ball.h"
#include "match/core/random.h"

namespace {
constexpr int32_t kSpinTurnBase = 896;
constexpr int32_t kSpinTurnSpread = 64;
}  // namespace

uint32_t recBallSpinAngle(uint32_t dir, int32_t k) {
    const BallRecord& b = *mtBall;
    if (b.curveCounter == 0) return dir;
    const int32_t move = (mtRandom(kSpinTurnSpread) + kSpinTurnBase) * k / int32_t(b.curveCounter);
    return (b.curveSide ? dir - uint32_t(move) : dir + uint32_t(move)) & 0xffffu;
}
