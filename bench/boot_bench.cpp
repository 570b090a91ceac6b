// The whole program, headless, in this process: boot to the first frame
// (wanted within half a second: "goal" is 0.5 s over the time taken), and
// frames whose picture nobody sees against the same frames scaled onto the
// back buffer as a window would show them ("speedup").
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "support/paths.h"
#include "support/reset.h"

namespace {

double runSeconds(uint32_t frames, bool seen) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcLaunch.frameLimit = frames;
    pcPictureSeen = seen;
    auto t0 = std::chrono::steady_clock::now();
    int rc = WinMain(nullptr, nullptr, "", 10);
    benchmark::DoNotOptimize(rc);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BootToFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        double s = runSeconds(1, false);
        state.SetIterationTime(s);
        total += s;
    }
    double mean = total / double(state.iterations());
    state.counters["seconds"] = mean;
    state.counters["goal"] = 0.5 / mean;
}
BENCHMARK(BM_BootToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 120 frames of the attract loop, less the boot.
void BM_HeadlessFrames(benchmark::State& state) {
    const uint32_t frames = 120;
    double boot = runSeconds(1, true);
    double seen = runSeconds(frames, true) - boot;
    double total = 0;
    for (auto _ : state) {
        double s = runSeconds(frames, false) - runSeconds(1, false);
        state.SetIterationTime(s);
        total += s;
    }
    double unseen = total / double(state.iterations());
    state.counters["msPerFrame"] = unseen * 1000.0 / frames;
    state.counters["seenMsPerFrame"] = seen * 1000.0 / frames;
    state.counters["speedup"] = seen / unseen;
}
BENCHMARK(BM_HeadlessFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
