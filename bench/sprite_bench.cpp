// The 2D library per frame: 500 sprites in 20 groups, half of them moved each
// frame, updated and drawn through the sprite back end (the update pass, the
// layer walk and the device calls), against the same 500 quads handed to the
// device directly as the baseline in the same run. The sprites are 2 x 2
// pixels, so the rasteriser's share stays small and the library's shows.
// Each reports its share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kGroups = 20, kPerGroup = 25;

void budget(benchmark::State& state) {
    state.counters["frame%"] = benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

void open() {
    c9Reset();
    memInit();
    sprReset2D();
    c9OpenDevice(512, 448, true);
    pcSetRenderSize(512, 448);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
}

void BM_DeviceQuadsBaseline(benchmark::State& state) {
    open();
    std::vector<TestScreenVertex> quads(size_t(kGroups) * kPerGroup * 4);
    for (int i = 0; i < kGroups * kPerGroup; i++) {
        const float x = float(i % 100) * 5, y = float(i / 100) * 5;
        c9QuadCorners(&quads[size_t(i) * 4], x, y, x + 2, y + 2, 0.5f, 0xffffffffu, 1);
    }
    c9ScreenStates();
    for (auto _ : state) {
        hostGfxBeginScene();
        for (int i = 0; i < kGroups * kPerGroup; i++)
            hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, &quads[size_t(i) * 4], sizeof(TestScreenVertex));
        hostGfxEndScene();
    }
    budget(state);
}
BENCHMARK(BM_DeviceQuadsBaseline)->Unit(benchmark::kMillisecond);

void BM_SpriteGroupsHalfDirty(benchmark::State& state) {
    open();
    std::vector<Sprite2D*> sprites;
    const uint8_t white[4] = {255, 255, 255, 255};
    for (int g = 0; g < kGroups; g++) {
        SpriteGroup* group = sprGroupCreate();
        for (int i = 0; i < kPerGroup; i++) {
            Sprite2D* s = sprGroupAddSprite(group);
            const int n = g * kPerGroup + i;
            const SprRect r{float(n % 100) * 5 - 256, float(n / 100) * 5 - 224, 2, 2};
            sprSetCornerPositions(s, &r);
            sprSetColour(s, white);
            sprites.push_back(s);
        }
    }
    int frame = 0;
    for (auto _ : state) {
        // Every other sprite moves by a pixel and back.
        const float at[4] = {float(frame & 1), 0, 0, 0};
        for (size_t i = 0; i < sprites.size(); i += 2) sprSetPosition(sprites[i], at);
        frame++;
        hostGfxBeginScene();
        sprUpdateAll();
        sprDrawLayer0();
        hostGfxEndScene();
    }
    budget(state);
}
BENCHMARK(BM_SpriteGroupsHalfDirty)->Unit(benchmark::kMillisecond);

}  // namespace
