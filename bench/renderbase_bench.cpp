// The renderer's base per frame: the fade quad over a 640 x 480 picture (with
// a plain clear of the same picture as its baseline in the same run), the two
// frame hooks, and a 256 x 256 8-bit game texture loaded through the
// converters (a load, not a per-frame cost). Each reports its share of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/fade.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/texture/texheader.h"
#include "support/drawing.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void openPicture() {
    hostGfxReset();
    c9OpenDevice(640, 480, false);
    pcSetRenderSize(640, 480);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
}

void budget(benchmark::State& state) {
    // Seconds per iteration over the frame's, in per cent.
    state.counters["frame%"] = benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

void BM_ClearBaseline(benchmark::State& state) {
    openPicture();
    for (auto _ : state) {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET, 0xff204060u, 1.0f, 0);
        hostGfxEndScene();
    }
    budget(state);
}
BENCHMARK(BM_ClearBaseline)->Unit(benchmark::kMillisecond);

void BM_FadeQuad(benchmark::State& state) {
    openPicture();
    grFadeSetColour(0, 0, 0, 0, 0);
    grFadeSetLevel(64.0f);
    for (auto _ : state) {
        hostGfxBeginScene();
        hostGfxClear(HG_CLEAR_TARGET, 0xff204060u, 1.0f, 0);
        grFadeDraw();
        hostGfxEndScene();
    }
    budget(state);
}
BENCHMARK(BM_FadeQuad)->Unit(benchmark::kMillisecond);

void BM_FrameHooks(benchmark::State& state) {
    openPicture();
    for (auto _ : state) {
        grFrameBegin();
        grFrameEnd();
    }
    budget(state);
}
BENCHMARK(BM_FrameHooks)->Unit(benchmark::kMicrosecond);

void BM_LoadEightBitTexture(benchmark::State& state) {
    openPicture();
    std::vector<uint8_t> file(64 + 1024 + 256 * 256, 0);
    GameTextureHeader h{};
    h.magic = GAME_TEXTURE_MAGIC;
    h.totalSize = uint32_t(file.size());
    h.number = 9;
    h.paletteOffset = 64;
    h.texelOffset = 64 + 1024;
    h.width = h.height = 256;
    h.format = h.storageFormat = TEXC_8BIT;
    std::memcpy(file.data(), &h, sizeof h);
    for (size_t i = 64; i < file.size(); i++) file[i] = uint8_t(i * 7);
    TexObject* o = texObjFind(9);
    for (auto _ : state) {
        texObjLoad(o, file.data());
        benchmark::DoNotOptimize(o->texture);
    }
    texObjRelease(o);
    budget(state);
}
BENCHMARK(BM_LoadEightBitTexture)->Unit(benchmark::kMillisecond);

}  // namespace
