// The camera a frame against the frame it films: the director running the
// side camera (type 2) over open play on the headless match, the stand
// camera (type 7), and the logic frame alone as the baseline of the run.
#include <benchmark/benchmark.h>

#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "support/match.h"

namespace {

struct Play {
    MatchRun run;
    void start(uint8_t type) {
        c9MatchStart(0, 1);
        while (!(mtGetSeqState(0) == 4 && mtGetSeqState(1) != 0) && run.frames < 20000) c9MatchFrame(run);
        CameraTypeOption = type;
        CameraModeByte = 3;
    }
};

void BM_LogicFrame(benchmark::State& state) {
    Play p;
    p.start(2);
    for (auto _ : state) c9MatchFrame(p.run);
}
BENCHMARK(BM_LogicFrame);

void cameraFrames(benchmark::State& state, uint8_t type) {
    Play p;
    p.start(type);
    uint32_t n = 0;
    for (auto _ : state) {
        // The match moves on now and then, outside the timing, so the camera
        // films play rather than one still frame.
        if ((++n & 63) == 0) {
            state.PauseTiming();
            c9MatchFrame(p.run);
            CameraModeByte = 3;
            state.ResumeTiming();
        }
        camSceneModeStep();
    }
}
void BM_DirectorSideCamera(benchmark::State& state) { cameraFrames(state, 2); }
void BM_DirectorStandCamera(benchmark::State& state) { cameraFrames(state, 7); }
BENCHMARK(BM_DirectorSideCamera);
BENCHMARK(BM_DirectorStandCamera);

}  // namespace
