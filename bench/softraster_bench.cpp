// Software back end throughput: a 640 x 480 target filled with textured,
// blended quads (the 2D screens), and 20,000 lit triangles (a 3D scene).
// Reported as frames per second; the 2D workload must reach 60.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cmath>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/device.h"
#include "support/drawing.h"

namespace {

using Quad2D = TestScreenVertex;
using Lit = TestLitVertex;

void openDevice(HgTexture* texture) {
    hostGfxReset();
    c9OpenDevice(640, 480, true);
    if (texture) *texture = c9NoiseTexture(64, 1);
}

// 48 quads of 80 x 80 cover the target once per layer, every layer blended
// by its texels' and colour's alpha. One layer fills the target; two show overdraw.
void BM_Fill2DTexturedBlendedQuads(benchmark::State& state) {
    const int layers = int(state.range(0));
    HgTexture tex = 0;
    openDevice(&tex);
    hostGfxSetTexture(0, tex);
    c9ScreenStates();
    c9ModulateAndBlend(HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    std::vector<Quad2D> quads = c9MenuLayers(640, 480, layers, 1.0f);
    for (auto _ : state) {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(quads.size() / 3), quads.data(), sizeof(Quad2D));
        hostGfxEndScene();
        benchmark::DoNotOptimize(hostGfxReadPixel(hostGfxBackBuffer(), 320, 240));
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Fill2DTexturedBlendedQuads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The menu workload (one layer of 80 x 80 quads over the whole target, then a
// half-transparent second layer) with each filter and blend combination the
// screens use. Reports frames per second against the 60 wanted ("goal") and
// against the same frames drawn with the per-pixel general path ("speedup").
// Arguments: min filter, mag filter, texture levels, source blend, dest blend.
void BM_Menu2DFilterAndBlend(benchmark::State& state) {
    openDevice(nullptr);
    const uint32_t levels = uint32_t(state.range(2));
    hostGfxSetTexture(0, c9NoiseTexture(64, levels));
    c9ScreenStates();
    c9ModulateAndBlend(uint32_t(state.range(3)), uint32_t(state.range(4)));
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, uint32_t(state.range(0)));
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, uint32_t(state.range(1)));
    hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, levels > 1 ? HG_TEXF_LINEAR : HG_TEXF_NONE);
    // The first layer magnifies (64 texels over 80 pixels), the second minifies (128 over 80).
    std::vector<Quad2D> quads = c9MenuLayers(640, 480, 2, 2.0f);
    auto frame = [&] {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(quads.size() / 3), quads.data(), sizeof(Quad2D));
        hostGfxEndScene();
        benchmark::DoNotOptimize(hostGfxReadPixel(hostGfxBackBuffer(), 320, 240));
    };
    gHostGfxSoftFastPaths = false;
    const int baselineFrames = 5;
    // Processor time, as the benchmark's own rate counters take it: other
    // work on a shared machine then slows neither side of the ratio.
    std::clock_t t0 = std::clock();
    for (int i = 0; i < baselineFrames; i++) frame();
    double generalFps = baselineFrames / (double(std::clock() - t0) / CLOCKS_PER_SEC);
    gHostGfxSoftFastPaths = true;
    for (auto _ : state) frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["generalFps"] = generalFps;
    state.counters["goal"] = benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["speedup"] = benchmark::Counter(double(state.iterations()) / generalFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Menu2DFilterAndBlend)
    ->ArgNames({"min", "mag", "levels", "src", "dst"})
    ->Args({HG_TEXF_POINT, HG_TEXF_POINT, 1, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA})
    ->Args({HG_TEXF_POINT, HG_TEXF_LINEAR, 1, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA})
    ->Args({HG_TEXF_LINEAR, HG_TEXF_LINEAR, 1, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA})
    ->Args({HG_TEXF_LINEAR, HG_TEXF_LINEAR, 7, HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA})
    ->Args({HG_TEXF_LINEAR, HG_TEXF_LINEAR, 1, HG_BLEND_SRCALPHA, HG_BLEND_ONE})
    ->Args({HG_TEXF_POINT, HG_TEXF_LINEAR, 1, HG_BLEND_ONE, HG_BLEND_ONE})
    ->Unit(benchmark::kMillisecond);

// A 100 x 100 grid of cells (two triangles each) on a sphere-like bump, one light.
void BM_TwentyThousandLitTriangles(benchmark::State& state) {
    openDevice(nullptr);
    c9LitSceneStates();
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    std::vector<Lit> tris;
    const int n = 100;
    auto at = [](int i, int j) {
        float x = float(i) / 100.0f * 4 - 2, y = float(j) / 100.0f * 3 - 1.5f;
        float z = 4.0f - 0.5f * std::cos(x) * std::cos(y);
        return Lit{x, y, z, -std::sin(x) * 0.5f, -std::sin(y) * 0.5f, -1.0f, 0xffc08040u};
    };
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            Lit a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            Lit q[6] = {a, b, c, a, c, d};
            tris.insert(tris.end(), q, q + 6);
        }
    for (auto _ : state) {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(tris.size() / 3), tris.data(), sizeof(Lit));
        hostGfxEndScene();
        benchmark::DoNotOptimize(hostGfxReadPixel(hostGfxBackBuffer(), 320, 240));
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(tris.size() / 3);
}
BENCHMARK(BM_TwentyThousandLitTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
