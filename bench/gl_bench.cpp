// The menu workload (full-screen layers of textured, blended 80 x 80 quads)
// and a 3D grid of transformed, textured triangles at 640 x 480 and
// 1920 x 1080, on the software and the OpenGL back ends. Each frame ends with
// the back buffer read, as a present or a capture would. "fps" per run; the
// OpenGL runs also give "overSoftware", their rate over the software one's in
// the same run. OpenGL runs are skipped where no context can be made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/host/gfx/device.h"
#include "support/drawing.h"

namespace {

using Quad2D = TestScreenVertex;
using V3 = TestSceneVertex;

struct Workload {
    uint32_t w, h;
    std::vector<Quad2D> quads;
    std::vector<V3> grid;
    std::vector<uint32_t> readBack;
};

bool openDevice(HostGfxBackendKind kind, Workload& wl) {
    hostGfxReset();
    if (hostGfxSelectBackend(kind) != kind) return false;
    c9OpenDevice(wl.w, wl.h, false);
    hostGfxSetTexture(0, c9NoiseTexture(64, 1));
    c9ScreenStates();
    c9ModulateAndBlend(HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    c9ScenePerspective();
    return true;
}

void build(Workload& wl) {
    wl.quads = c9MenuLayers(wl.w, wl.h, 2, 1.0f);
    const int n = 100;
    auto at = [](int i, int j) {
        float x = float(i) / 100.0f * 4 - 2, y = float(j) / 100.0f * 3 - 1.5f;
        float z = 4.0f - 0.5f * std::cos(x) * std::cos(y);
        return V3{x, y, z, 0xffc08040u, float(i) / 10.0f, float(j) / 10.0f};
    };
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            V3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            V3 q[6] = {a, b, c, a, c, d};
            wl.grid.insert(wl.grid.end(), q, q + 6);
        }
    wl.readBack.resize(size_t(wl.w) * wl.h);
}

void frame(Workload& wl, bool grid) {
    hostGfxBeginScene();
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    if (grid) {
        hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(wl.grid.size() / 3), wl.grid.data(), sizeof(V3));
    } else {
        hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(wl.quads.size() / 3), wl.quads.data(), sizeof(Quad2D));
    }
    hostGfxEndScene();
    hostGfxReadSurface(hostGfxBackBuffer(), wl.readBack.data(), wl.readBack.size());
    benchmark::DoNotOptimize(wl.readBack[wl.readBack.size() / 2]);
}

double softwareFps(Workload& wl, bool grid) {
    openDevice(HG_BACKEND_SOFTWARE, wl);
    const int frames = 3;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; i++) frame(wl, grid);
    return frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Arguments: width, height, back end (0 software, 1 OpenGL), workload (0 menu, 1 grid).
void BM_BackEnds(benchmark::State& state) {
    Workload wl;
    wl.w = uint32_t(state.range(0));
    wl.h = uint32_t(state.range(1));
    bool gl = state.range(2) != 0, grid = state.range(3) != 0;
    build(wl);
    double soft = gl ? softwareFps(wl, grid) : 0;
    if (!openDevice(gl ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE, wl)) {
        state.SkipWithError("no OpenGL context");
        hostGfxReset();
        return;
    }
    for (auto _ : state) frame(wl, grid);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (gl) state.counters["overSoftware"] = benchmark::Counter(double(state.iterations()) / soft, benchmark::Counter::kIsRate);
    hostGfxReset();
}
BENCHMARK(BM_BackEnds)
    ->ArgNames({"w", "h", "gl", "grid"})
    ->ArgsProduct({{640}, {480}, {0, 1}, {0, 1}})
    ->Args({1920, 1080, 0, 0})->Args({1920, 1080, 1, 0})->Args({1920, 1080, 0, 1})->Args({1920, 1080, 1, 1})
    ->UseRealTime()  // a GL driver may draw on threads of its own
    ->Unit(benchmark::kMillisecond);

}  // namespace
