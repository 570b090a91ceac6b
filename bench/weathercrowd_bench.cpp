// The weather and crowd parts of the stadium's effects frame in a rainy night
// match of the generated stadium: rain and snow, the flashes, the banner, the
// side flags and ribbons, the corner flag, both ends' flare smoke and the
// floodlights' glare, created, stepped and drawn as the draw list's entries
// run them (the scene step and passes A, B and C), against their 1 ms share
// of the frame. The device takes every draw but fills no pixels, as a
// graphics card would take them. The baseline in the same run is the same
// frame with none of these parts created (the stadium's layers, boards and
// nets alone); their cost is the difference. The create run puts all of them
// up and takes them down again once an iteration. The all-parts runs add the
// celebration parts (splash rings and clods, fireworks, paper, streamers, the
// confetti cannon, the spark fountains and the pitch panels) at full flow,
// every one of the 17 parts up at once, against the same 1 ms.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "render/renderer.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/confetti.h"
#include "render/panels.h"
#include "render/smoke.h"
#include "render/splash.h"
#include "render/view/frame.h"
#include "runtime/drawlist.h"
#include "runtime/file.h"
#include "runtime/view.h"
#include "scenegen.h"
#include "support/archive.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

constexpr double kBudgetMs = 1.0;  // these parts' share of a 16.7 ms frame
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr uint32_t kWeatherCrowdParts = FX_PART_CORNER_FLAG | FX_PART_SIDE_FLAGS | FX_PART_RIBBONS | FX_PART_BANNER |
                                        FX_PART_SMOKE | FX_PART_RAIN | FX_PART_FLARE | FX_PART_FLASHES | FX_PART_SNOW;

void budget(benchmark::State& state) {
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["frame%"] = benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

// The rainy night match's scene with both sides' supporters, its parts all
// taken down; the view across the -x end towards a floodlight.
bool startScene() {
    c9Reset();
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    if (fileMountLangArchive(0, 0, 1) != 1 || fileMountWait() != 1 || pcGfxStart(nullptr, nullptr) != 0 ||
        pcScreenStart() != 0)
        return false;
    sysDrawListInit();
    mtMatchSetup.stadium = 5;
    mtMatchSetup.night = 1;
    mtMatchSetup.crowd[0] = 3;
    mtMatchSetup.supportMode = 0;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    mtSceneOptions.weather = 1;
    fxSceneOptions.steadyRain = 1;
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
    fxDestroyAllParts();
    sysViewInitCopies();
    grProbeCaps();
    sysViewSetTarget(-16500.0f, -1200.0f, -500.0f);
    sysViewSetEye(-5000.0f, -2200.0f, 5000.0f);
    sysViewSetScreenDist(560.0f);
    sysViewFrame();
    fxSetEnabled(1);  // as the kick-off leaves the effects' master switch
    hostGfxSetDiscardPixels(true);
    return true;
}

void partsUp() {
    fxCreateParts(kWeatherCrowdParts);
    fxRestartStandParts();
    fxCreateParts(FX_PART_BANNER);
    fxEnableParts(kWeatherCrowdParts);
    fxSmokeSetEnds(1, 1);
    fxSmokeRequestPrewarm();
}

void stopScene() {
    hostGfxSetDiscardPixels(false);
    mtSceneStopMatch();
}

void effectsFrames(benchmark::State& state, bool parts) {
    if (!startScene()) {
        state.SkipWithError("no data or no device");
        return;
    }
    if (parts) partsUp();
    uint32_t draws = 0;
    for (auto _ : state) {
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
    stopScene();
    budget(state);
}

void BM_StadiumWithoutWeatherCrowdBaseline(benchmark::State& state) { effectsFrames(state, false); }
void BM_WeatherCrowdPartsFrame(benchmark::State& state) { effectsFrames(state, true); }

// The step alone: the scene step with and without the parts (its own baseline).
void stepFrames(benchmark::State& state, bool parts) {
    if (!startScene()) {
        state.SkipWithError("no data or no device");
        return;
    }
    if (parts) partsUp();
    for (auto _ : state) fxStep();
    stopScene();
    budget(state);
}
void BM_SceneStepWithoutWeatherCrowdBaseline(benchmark::State& state) { stepFrames(state, false); }
void BM_WeatherCrowdPartsStep(benchmark::State& state) { stepFrames(state, true); }

void BM_WeatherCrowdPartsCreateAndDestroy(benchmark::State& state) {
    if (!startScene()) {
        state.SkipWithError("no data or no device");
        return;
    }
    for (auto _ : state) {
        partsUp();
        fxStep();  // the first step places what the create left to it
        fxDestroyParts(kWeatherCrowdParts);
    }
    stopScene();
    budget(state);
}

// Every part up at once: the weather and crowd parts, then the celebration
// parts started as their scenes start them, the ball splashing and throwing
// turf every frame, and the first 400 steps run so the paper, the confetti
// and the sparks are at full flow.
void allPartsUp() {
    partsUp();
    constexpr uint32_t kCelebration = FX_PART_SPLASH | FX_PART_CLODS | FX_PART_FIREWORKS | FX_PART_PAPER |
                                      FX_PART_STREAMERS | FX_PART_CONFETTI | FX_PART_SPARKS | FX_PART_PANELS;
    fxCreateParts(kCelebration);
    fxEnableParts(kCelebration);
    const float up[3] = {0, -20, 0}, centre[3] = {0, -2, 250}, right[3] = {200, -2, 250}, left[3] = {-200, -2, 250};
    fxFountainStart(0, 50, centre, up, 18, 0.93f);
    fxFountainStart(1, 40, right, up, 10, 0.93f);
    fxFountainStart(2, 40, left, up, 10, 0.93f);
    const float aim[3] = {0, -11, 10};
    fxConfettiFire(1.5f, centre, aim, 40, 1.0f, 0.95f);
    fxPanelsSetCount(2);
    const float a[4] = {-2500, -1000, 2000, 2000}, b[4] = {500, -1000, 2000, 2000};
    fxPanelSetRect(0, a);
    fxPanelSetRect(1, b);
    fxPanelSetTexture(0, FX_SPLASH_TEXTURE);
    fxPanelSetTexture(1, FX_SPLASH_TEXTURE);
    fxPanelsSetAlpha(128);
    for (int f = 0; f < 400; f++) fxStep();
}
void ballOnTheGround() {
    const float at[3] = {-9000.0f, 0.0f, 0.0f}, dir[3] = {0.6f, 0.0f, 0.8f};
    fxSpawnBallSplash(at, dir, 1.0f);
    fxSpawnTurfClod(at, dir);
}

void BM_AllPartsStep(benchmark::State& state) {
    if (!startScene()) {
        state.SkipWithError("no data or no device");
        return;
    }
    allPartsUp();
    for (auto _ : state) {
        ballOnTheGround();
        fxStep();
    }
    state.counters["created"] = double(__builtin_popcount(fxMasks.created));
    stopScene();
    budget(state);
}

void BM_AllPartsFrame(benchmark::State& state) {
    if (!startScene()) {
        state.SkipWithError("no data or no device");
        return;
    }
    allPartsUp();
    uint32_t draws = 0;
    for (auto _ : state) {
        ballOnTheGround();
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
    stopScene();
    budget(state);
}

BENCHMARK(BM_StadiumWithoutWeatherCrowdBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeatherCrowdPartsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneStepWithoutWeatherCrowdBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeatherCrowdPartsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeatherCrowdPartsCreateAndDestroy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPartsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPartsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
