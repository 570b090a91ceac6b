// A match frame's models through the model draw path at 640 x 480: the
// stands, pitch and goals, the ball and 23 persons from the main stand, with
// an empty frame (clear and read back alone) in the same run as the baseline.
// On the software and the OpenGL back ends ("ms" per frame; OpenGL's goal is
// under 16.7 under Mesa, the software one is tracked). OpenGL runs are
// skipped where no context can be made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "matchpicture.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

MpShot matchFrame() {
    MpShot s;
    const float eye[3] = {0, -3584, 16640};
    for (int i = 0; i < 3; i++) {
        s.eye[i] = eye[i];
        s.target[i] = 0;
    }
    s.ballAt[1] = -28.0f;
    for (int i = 0; i < 23; i++)
        s.persons.push_back({{float(i % 6) * 2000.0f - 5000.0f, 0, float(i / 6) * 1500.0f - 3000.0f}, float(i)});
    return s;
}

MpShot emptyFrame() {
    MpShot s = matchFrame();
    s.stadium = s.goals = s.ball = false;
    s.persons.clear();
    return s;
}

void frames(benchmark::State& state, bool openGl, const MpShot& shot) {
    c9Reset();
    memInit();
    if (std::string e = mpOpen(openGl); !e.empty()) {
        mpClose();
        state.SkipWithError(e.c_str());
        return;
    }
    std::vector<uint32_t> px;
    for (auto _ : state) {
        if (std::string e = mpDrawShot(shot, px); !e.empty()) {
            state.SkipWithError(e.c_str());
            break;
        }
        benchmark::DoNotOptimize(px.data());
    }
    mpClose();
    c9Reset();
}

void BM_MatchFrameSoftware(benchmark::State& s) { frames(s, false, matchFrame()); }
void BM_EmptyFrameSoftware(benchmark::State& s) { frames(s, false, emptyFrame()); }
void BM_MatchFrameOpenGl(benchmark::State& s) { frames(s, true, matchFrame()); }
void BM_EmptyFrameOpenGl(benchmark::State& s) { frames(s, true, emptyFrame()); }

BENCHMARK(BM_EmptyFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrameOpenGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFrameOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
