// One refresh of the ball's predicted path (224 integration steps), as every
// live frame of open play runs it, for a ball in flight with curve and spin.
#include <benchmark/benchmark.h>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "runtime/motion.h"

namespace {

void BM_PredictPath224(benchmark::State& state) {
    sysMotionBankReset();
    mtMatchStateReset();
    ballReset();
    ballKickWithCurve(5, 3000, 24000, 24);
    mtBall->curveCounter = 40;
    mtBall->curveSide = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ballPredictPath(BALL_PREDICT_STEPS));
        benchmark::DoNotOptimize(mtBall->predX[BALL_PREDICT_STEPS - 1]);
    }
}
BENCHMARK(BM_PredictPath224);

}  // namespace
