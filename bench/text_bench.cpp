// Text on the 2D screen: 2000 glyphs in 40 texts moved and drawn each frame
// (the budget is 1 ms), and 1000 new glyphs placed in one frame, whose pages
// reach the device once each at the frame's upload.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

constexpr int kFont = 3;

bool setUp() {
    c9Reset();
    memInit();
    sprReset2D();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    const std::vector<uint8_t> f = fixture::latinFont();
    if (!sprTextFontStore(kFont, fixture::heapCopy(f), uint32_t(f.size()))) return false;
    if (c9OpenDevice(512, 448, false) != HG_OK) return false;
    pcSetRenderSize(512, 448);
    grProbeTexFactor();
    return true;
}

void MovedAndDrawn2000Glyphs(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no device");
        return;
    }
    std::vector<Text2D*> texts;
    const std::string line(50, 'A');  // 40 texts of 50 glyphs
    for (int i = 0; i < 40; i++) {
        const float pos[3] = {-250.0f, -220.0f + 10.0f * float(i), 100.0f};
        texts.push_back(sprTextCreateManual(kFont, pos, line.c_str()));
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 100.0f ? 0.0f : x + 1.0f;
        hostGfxBeginScene();
        for (Text2D* t : texts) {
            sprTextSetPosition(t, -250.0f + x, t->position[1]);
            sprTextUpdateShown(t);
            sprTextDraw(t);
        }
        hostGfxEndScene();
    }
    for (Text2D* t : texts) sprTextDestroy(t);
}
BENCHMARK(MovedAndDrawn2000Glyphs)->Unit(benchmark::kMicrosecond);

void ThousandNewGlyphsInOneFrame(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no device");
        return;
    }
    std::vector<std::string> strings;
    for (int i = 0; i < 20; i++) strings.push_back(std::string(50, "ABT "[i % 4]));
    for (auto _ : state) {
        // Each round's glyphs are new: the pages went with the last round's texts.
        std::vector<Text2D*> texts;
        for (const std::string& s : strings) texts.push_back(sprTextCreateManual(kFont, nullptr, s.c_str()));
        texFlushPending();
        state.counters["pages"] = sprGlyphPageLiveCount();
        for (Text2D* t : texts) sprTextDestroy(t);
    }
}
BENCHMARK(ThousandNewGlyphsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
