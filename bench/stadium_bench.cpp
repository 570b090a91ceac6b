// The generated stadium's effects frame as a match frame runs it: the scene
// step and the three draw passes (the layers of the pitch, stands and goals,
// the boards and both goal nets) from the broadcast camera over the pitch,
// against its 2 ms share of the frame. The CPU's part is measured with the
// device taking every draw but filling no pixels, as a graphics card would
// take them; the software rasteriser's fill is measured beside it. The
// baseline in the same run is the same frame with the effects' master switch
// off (the frame's present, clear, begin and end, and the passes called with
// nothing stepped or drawn); the stadium's cost is the difference.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "render/renderer.h"
#include "render/view/frame.h"
#include "render/scenefx.h"
#include "render/texture/texheader.h"
#include "runtime/drawlist.h"
#include "runtime/file.h"
#include "runtime/view.h"
#include "scenegen.h"
#include "support/archive.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

constexpr double kBudgetMs = 2.0;  // the stadium's share of a 16.7 ms frame
constexpr double kFrameSeconds = 1.0 / 60.0;

void budget(benchmark::State& state) {
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["frame%"] = benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

enum StadiumRun { SWITCHED_OFF, CPU_ONLY, SOFTWARE_PIXELS };

void stadiumFrames(benchmark::State& state, StadiumRun run) {
    c9Reset();  // each run starts the device and the match afresh
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    if (fileMountLangArchive(0, 0, 1) != 1 || fileMountWait() != 1 || pcGfxStart(nullptr, nullptr) != 0 ||
        pcScreenStart() != 0) {
        state.SkipWithError("no data or no device");
        return;
    }
    sysDrawListInit();
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
    sysViewInitCopies();  // as the boot does: the renderer takes the frame's copy of the view
    grProbeCaps();
    // The kick-off picture's view: the whole bowl, both goals and the far stand in sight.
    sysViewSetTarget(0.0f, -1200.0f, 3000.0f);
    sysViewSetEye(0.0f, -5000.0f, -12500.0f);
    sysViewSetScreenDist(200.0f);
    sysViewFrame();
    fxSetEnabled(run == SWITCHED_OFF ? 0 : 1);
    hostGfxSetDiscardPixels(run != SOFTWARE_PIXELS);
    uint32_t draws = 0;
    for (auto _ : state) {
        // The frame's own begin and end around the stadium's entries, as the draw list runs them.
        pcPresent(0);
        pcClearScreen();
        grFrameBegin();
        fxStep();
        fxDrawPassA();
        fxDrawPassB();
        fxDrawPassC();
        draws += grFrameCounters.drawCalls;
        grFrameEnd();
    }
    state.counters["draw_calls"] = double(draws) / double(state.iterations());
    hostGfxSetDiscardPixels(false);
    fxSetEnabled(1);
    mtSceneStopMatch();
    budget(state);
}

void BM_StadiumSwitchedOffBaseline(benchmark::State& state) { stadiumFrames(state, SWITCHED_OFF); }
void BM_StadiumEffectsFrame(benchmark::State& state) { stadiumFrames(state, CPU_ONLY); }
void BM_StadiumEffectsFrameSoftwarePixels(benchmark::State& state) { stadiumFrames(state, SOFTWARE_PIXELS); }
BENCHMARK(BM_StadiumSwitchedOffBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StadiumEffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StadiumEffectsFrameSoftwarePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
