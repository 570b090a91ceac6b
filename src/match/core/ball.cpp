// The ball record's storage.
#include "match/core/ball.h"

#include <cstring>

#include "runtime/objmodel.h"

namespace {
BallRecord gBall;
}
BallRecord* const mtBall = &gBall;

// The active flag is the first byte of the render object: whether it is drawn.
BallRecord* ballSetActive(int flag) {
    if (gBall.model) gBall.model->drawn = flag ? 1 : 0;
    return &gBall;
}

void ballReset() { std::memset(&gBall, 0, sizeof gBall); }
