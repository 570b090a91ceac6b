// The goal-mouth test read straight off the ball's present position.
#include "match/teamai/pending_airstrike.h"

#include "match/core/ball.h"

int taiIsBallOverGoalMouth() {
    const float* b = mtBall->pos;
    const float x = b[0] < 0.0f ? -b[0] : b[0], z = b[2] < 0.0f ? -b[2] : b[2];
    return x > 13320.0f && z <= 1024.0f && b[1] <= -592.0f ? 1 : 0;
}
