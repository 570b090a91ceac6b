// Software back end throughput: a 640 x 480 target filled with textured,
// blended quads (the 2D screens), and 20,000 lit triangles (a 3D scene).
// Reported as frames per second; the 2D workload must reach 60.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/device.h"

namespace {

struct Quad2D {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
struct Lit {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
};

void openDevice(HgTexture* texture) {
    hostGfxReset();
    hostGfxCreate();
    HostGfxPresentParams pp{};
    pp.backBufferWidth = 640;
    pp.backBufferHeight = 480;
    pp.backBufferFormat = HG_FMT_X8R8G8B8;
    pp.windowed = 1;
    pp.enableAutoDepthStencil = 1;
    pp.autoDepthStencilFormat = HG_FMT_D24S8;
    hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp);
    if (texture) {
        hostGfxCreateTexture(64, 64, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, texture);
        void* bits;
        uint32_t pitch;
        hostGfxLockTexture(*texture, 0, &bits, &pitch);
        auto* px = static_cast<uint32_t*>(bits);
        for (uint32_t i = 0; i < 64 * 64; i++) px[i] = (i * 2654435761u) | 0x80000000u;
        hostGfxUnlockTexture(*texture, 0);
    }
}

// 48 quads of 80 x 80 cover the target once per layer, every layer blended
// by its texels' and colour's alpha. One layer fills the target; two show overdraw.
void BM_Fill2DTexturedBlendedQuads(benchmark::State& state) {
    const int layers = int(state.range(0));
    HgTexture tex = 0;
    openDevice(&tex);
    hostGfxSetTexture(0, tex);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    std::vector<Quad2D> quads;
    for (int layer = 0; layer < layers; layer++)
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 8; x++) {
                float x0 = float(x * 80) - 0.5f, y0 = float(y * 80) - 0.5f, x1 = x0 + 80, y1 = y0 + 80;
                uint32_t c = layer ? 0x80ffffffu : 0xffffffffu;
                Quad2D q[6] = {{x0, y0, 0, 1, c, 0, 0}, {x1, y0, 0, 1, c, 1, 0}, {x1, y1, 0, 1, c, 1, 1},
                               {x0, y0, 0, 1, c, 0, 0}, {x1, y1, 0, 1, c, 1, 1}, {x0, y1, 0, 1, c, 0, 1}};
                quads.insert(quads.end(), q, q + 6);
            }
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
    HgTexture tex = 0;
    openDevice(nullptr);
    const uint32_t levels = uint32_t(state.range(2));
    hostGfxCreateTexture(64, 64, levels, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &tex);
    for (uint32_t l = 0; l < levels; l++) {
        void* bits;
        uint32_t pitch;
        hostGfxLockTexture(tex, l, &bits, &pitch);
        auto* px = static_cast<uint32_t*>(bits);
        for (uint32_t i = 0; i < (64u >> l) * (64u >> l); i++) px[i] = (i * 2654435761u) | 0x80000000u;
        hostGfxUnlockTexture(tex, l);
    }
    hostGfxSetTexture(0, tex);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, uint32_t(state.range(3)));
    hostGfxSetRenderState(HG_RS_DESTBLEND, uint32_t(state.range(4)));
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, uint32_t(state.range(0)));
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, uint32_t(state.range(1)));
    hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, levels > 1 ? HG_TEXF_LINEAR : HG_TEXF_NONE);
    std::vector<Quad2D> quads;
    for (int layer = 0; layer < 2; layer++)
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 8; x++) {
                // The first layer magnifies (64 texels over 80 pixels), the second minifies (128 over 80).
                float x0 = float(x * 80) - 0.5f, y0 = float(y * 80) - 0.5f, x1 = x0 + 80, y1 = y0 + 80;
                float s = layer ? 2.0f : 1.0f;
                uint32_t c = layer ? 0x80ffffffu : 0xffffffffu;
                Quad2D q[6] = {{x0, y0, 0, 1, c, 0, 0}, {x1, y0, 0, 1, c, s, 0}, {x1, y1, 0, 1, c, s, s},
                               {x0, y0, 0, 1, c, 0, 0}, {x1, y1, 0, 1, c, s, s}, {x0, y1, 0, 1, c, 0, s}};
                quads.insert(quads.end(), q, q + 6);
            }
    auto frame = [&] {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(quads.size() / 3), quads.data(), sizeof(Quad2D));
        hostGfxEndScene();
        benchmark::DoNotOptimize(hostGfxReadPixel(hostGfxBackBuffer(), 320, 240));
    };
    gHostGfxSoftFastPaths = false;
    const int baselineFrames = 5;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < baselineFrames; i++) frame();
    double generalFps = baselineFrames / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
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
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE);
    hostGfxSetRenderState(HG_RS_LIGHTING, 1);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_AMBIENT, 0xff202020u);
    HostGfxLight light{};
    light.type = 3;
    light.diffuse[0] = light.diffuse[1] = light.diffuse[2] = 1.0f;
    light.direction[2] = 1.0f;
    hostGfxSetLight(0, &light);
    hostGfxLightEnable(0, true);
    float proj[16] = {1.3f, 0, 0, 0, 0, 1.73f, 0, 0, 0, 0, 1.001f, 1, 0, 0, -1.001f, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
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
