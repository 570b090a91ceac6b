// A menu screen's frame against its budget of 1 ms: 20 layouts of 30 drawn
// parts, the button guide and a 50-node widget tree, updated and drawn on the
// software device; and a static screen, whose frames after the first
// allocate nothing (the "allocations" counter).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "pack.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/fixturefont.h"
#include "support/menuscreen.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"

namespace {

constexpr uint32_t kLayoutId = 0x7777;

const char* setUp() {
    sprLayoutReset();  // a run before this one left its definition (freed before the heaps go)
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    const std::vector<uint8_t> f = fixture::latinFont();
    if (!sprTextFontStore(C9_MENU_FONT, fixture::heapCopy(f), uint32_t(f.size()))) return "no font";
    if (c9OpenDevice(512, 448, true) != HG_OK) return "no device";
    pcSetRenderSize(512, 448);
    grProbeTexFactor();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    // A layout of 30 small plain quads.
    UiLayout l{kLayoutId, {"common_wind"}, {}, {}, {}};
    UiLayoutState s;
    for (int i = 0; i < 30; i++)
        s.quads.push_back(UiLayoutQuad{0, float(-200 + 12 * i), -100.0f, 10.0f, 10.0f, 0, 0, 1, 1, 200, 100, 50, 128,
                                       false, false, false});
    l.states = {s};
    l.seqs = {{{{0, 60}}, false}};
    const PackBytes b = uiLayoutFile(l);
    auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
    std::memcpy(p, b.data(), b.size());
    LayoutDef* def = sprLayoutDefRegister(kLayoutId, p, uint32_t(b.size()));
    if (!def) return "the layout was refused";
    for (int i = 0; i < 20; i++) {
        Layout2D* inst = sprLayoutCreate(def);
        sprLayoutSetVisible(inst, 1);
        const float pos[4] = {0.0f, float(10 * i), float(200 + i), 1.0f};
        sprLayoutSetPosition(inst, pos);
    }
    mnBtnGuideInit();
    c9MenuScreenFrame(false);
    if (!c9MenuScreenOpen()) return "the screen did not open";
    // 50 nodes: the screen's root, window, 4 labels and bar, and 43 more labels in panels.
    Widget2D* panel = sprPanelCreate(c9Menu.window);
    sprWidgetSetVisible(panel, 1);
    const float margins[2] = {0.0f, 0.0f};
    for (int i = 0; i < 42; i++) {
        Widget2D* w = sprLabelCreate(panel, C9_MENU_FONT, margins, "AB");
        const float r[4] = {float(4 * (i % 10)), float(4 * (i / 10)), 40.0f, 10.0f};
        sprWidgetSetRect(w, r, nullptr);
    }
    return nullptr;
}

void MenuScreenFrame(benchmark::State& state) {
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    for (int f = 0; f < 8; f++) c9MenuScreenFrame(false);  // the guide faded in, the pages built
    // One drawn frame first: the draw layers size their sort arrays on the first walk.
    hostGfxBeginScene();
    c9MenuScreenFrame(true);
    hostGfxEndScene();
    texFlushPending();
    const uint32_t before = memGetHeapLiveCount(memGetCurrentHeap());
    for (auto _ : state) {
        hostGfxBeginScene();
        c9MenuScreenFrame(true);
        hostGfxEndScene();
    }
    state.counters["allocations"] = double(int64_t(memGetHeapLiveCount(memGetCurrentHeap())) - int64_t(before));
    state.counters["widgets"] = sprWidgetLiveCount();
    c9MenuScreenClose();
    mnBtnGuideTerm();
}
BENCHMARK(MenuScreenFrame)->Unit(benchmark::kMicrosecond);

// The same screen's update alone (tasks, pad events and the 2D pass), without the drawing.
void MenuScreenUpdate(benchmark::State& state) {
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    for (int f = 0; f < 8; f++) c9MenuScreenFrame(false);
    for (auto _ : state) {
        c9MenuScreenFrame(false);
    }
    c9MenuScreenClose();
    mnBtnGuideTerm();
}
BENCHMARK(MenuScreenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
