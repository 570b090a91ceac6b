// Least body until the ball's foot drag is built: a plain shift along the
// direction (angle 0 along +x, a quarter turn along -z).
#include "match/core/ballfoot.h"

#include <cmath>

void ballMoveWithFoot(BallRecord* ball, int, uint32_t dir, int32_t distance256) {
    const double a = double(dir & 0xFFFFu) * (6.283185307179586 / 65536.0);
    const double d = double(distance256) / 256.0;
    ball->pos[0] = float(ball->pos[0] + d * std::cos(a));
    ball->pos[2] = float(ball->pos[2] - d * std::sin(a));
}
