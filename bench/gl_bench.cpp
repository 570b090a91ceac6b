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

namespace {

struct Quad2D {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
struct V3 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

struct Workload {
    uint32_t w, h;
    std::vector<Quad2D> quads;
    std::vector<V3> grid;
    std::vector<uint32_t> readBack;
};

bool openDevice(HostGfxBackendKind kind, Workload& wl) {
    hostGfxReset();
    if (hostGfxSelectBackend(kind) != kind) return false;
    hostGfxCreate();
    HostGfxPresentParams pp{};
    pp.backBufferWidth = wl.w;
    pp.backBufferHeight = wl.h;
    pp.backBufferFormat = HG_FMT_X8R8G8B8;
    pp.windowed = 1;
    hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp);
    HgTexture tex = 0;
    hostGfxCreateTexture(64, 64, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &tex);
    void* bits;
    uint32_t pitch;
    hostGfxLockTexture(tex, 0, &bits, &pitch);
    for (uint32_t i = 0; i < 64 * 64; i++) static_cast<uint32_t*>(bits)[i] = (i * 2654435761u) | 0x80000000u;
    hostGfxUnlockTexture(tex, 0);
    hostGfxSetTexture(0, tex);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    float proj[16] = {1.3f, 0, 0, 0, 0, 1.73f, 0, 0, 0, 0, 1.001f, 1, 0, 0, -1.001f, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
    return true;
}

void build(Workload& wl) {
    for (int layer = 0; layer < 2; layer++)
        for (uint32_t y = 0; y * 80 < wl.h; y++)
            for (uint32_t x = 0; x * 80 < wl.w; x++) {
                float x0 = float(x * 80) - 0.5f, y0 = float(y * 80) - 0.5f, x1 = x0 + 80, y1 = y0 + 80;
                uint32_t c = layer ? 0x80ffffffu : 0xffffffffu;
                Quad2D q[6] = {{x0, y0, 0, 1, c, 0, 0}, {x1, y0, 0, 1, c, 1, 0}, {x1, y1, 0, 1, c, 1, 1},
                               {x0, y0, 0, 1, c, 0, 0}, {x1, y1, 0, 1, c, 1, 1}, {x0, y1, 0, 1, c, 0, 1}};
                wl.quads.insert(wl.quads.end(), q, q + 6);
            }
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
