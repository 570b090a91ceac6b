// Least body until the ball's roll is simulated from the caller's state:
// the predicted path stands in for it. The meet point is the first path
// entry past which the ball draws no nearer to (x, z), or where it slows
// below 2048 or leaves the pitch; meetSteps counts from 1.
#include "match/actions/basic/simroll.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"

void actSimulateRoll(uint32_t, uint32_t, int32_t, int32_t x, int32_t z, int32_t, int person, int) {
    const int n = ballPathLength();
    if (n <= 1) return;
    auto d2 = [&](int i) {
        const double dx = double(mtBall->predX[i]) - x, dz = double(mtBall->predZ[i]) - z;
        return dx * dx + dz * dz;
    };
    int i = 1;
    while (i + 1 < n && d2(i + 1) < d2(i) && mtBall->predSpeed[i] >= 2048 && std::fabs(mtBall->predX[i]) < 13465.0f &&
           std::fabs(mtBall->predZ[i]) < 8729.0f)
        ++i;
    mtBall->meetSteps = i;
    mtBall->meetFrames = uint8_t(i);
    mtBall->meetX = mtBall->predX[i];
    mtBall->meetY = mtBall->predY[i];
    mtBall->meetZ = mtBall->predZ[i];
    mtPerson(uint32_t(person))->meetDir = mtBall->predDir[i];
}
