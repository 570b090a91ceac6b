// Least bodies of the replay display until replay playback is built: the
// display steps do nothing, a replay shows the ball where it is, and the
// weather leaves the light as it is (1).
#include "match/camera/replay/replay.h"

#include <cstring>

#include "match/core/ball.h"


// Without playback the ball record is what a replay shows.
void rpReplayBallPoint(float out[3]) { std::memcpy(out, mtBall->pos, sizeof(float) * 3); }
void rpDisplayInit() {}
void rpDisplayStep() {}
float recWeatherLightFactor() { return 1.0f; }

void rpDisplayInterimReset() {
    rpCursor = ReplayCursor{};
    rpRing = ReplayRing{};
    for (ReplayFrame& f : rpRing.frames) f.ballX = RP_EMPTY_X;
    rpShowing = 0;
}

