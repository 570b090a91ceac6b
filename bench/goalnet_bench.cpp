// One goal-net step as a frame with the ball in the net runs it: the ball's
// pushes on the faces and one relaxation of the 239 points and 413 springs.
#include <benchmark/benchmark.h>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/goalnet.h"
#include "match/core/match.h"
#include "runtime/motion.h"

namespace {

void BM_GoalNetStep(benchmark::State& state) {
    sysMotionBankReset();
    mtMatchStateReset();
    mtGoalStateReset();
    ballReset();
    mtGoalInit();
    // A shot into the back of the net, held there so every step pushes.
    ballPlace(13500.0f, 100.0f);
    mtBall->pos[1] = -100.0f;
    mtBall->speed = 6000;
    mtBall->state = BALL_FLIGHT;
    for (int f = 0; f < 25; f++) {
        ballUpdateInPlay();
        mtGoalFrameStep();
    }
    for (auto _ : state) {
        mtGoal.restRequest = 0;  // keep the net deformed: no reset between steps
        mtGoalFrameStep();
        benchmark::DoNotOptimize(mtNet.points[60].v[0]);
    }
}
BENCHMARK(BM_GoalNetStep);

void BM_GoalNetRelax(benchmark::State& state) {
    sysMotionBankReset();
    mtMatchStateReset();
    mtGoalStateReset();
    mtGoalInit();
    mtNet.points[60].v[0] += 80.0f;  // one point pulled out: every step has springs to work
    for (auto _ : state) benchmark::DoNotOptimize(mtNetRelax(0, 1.0f));
}
BENCHMARK(BM_GoalNetRelax);

}  // namespace
