// The waiting screens' frame against the 16.7 ms budget: the now-loading
// screen displayed over black with its loading icon, and a menu of six
// kind-1 cursors on plates under a scrolling easy-help line, each updated
// and drawn on the software device from the generated data; the frames after
// the first allocate nothing (the "allocations" counter).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/nowloadingscreen.h"
#include "support/reset.h"
#include "ui/easyhelp.h"
#include "ui/text.h"

namespace {

const char* setUp(std::string& why) {
    sprLayoutReset();
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    if (c9OpenDevice(512, 448, true) != HG_OK) return "no device";
    pcSetRenderSize(512, 448);
    grProbeTexFactor();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (!c9NowloadingDataLoad(why)) return why.c_str();
    return nullptr;
}

void run(benchmark::State& state) {
    for (int f = 0; f < 4; f++) c9NowloadingFrame(true);
    texFlushPending();
    const uint32_t before = memGetHeapLiveCount(memGetCurrentHeap());
    for (auto _ : state) {
        hostGfxBeginScene();
        c9NowloadingFrame(true);
        hostGfxEndScene();
    }
    state.counters["allocations"] = double(int64_t(memGetHeapLiveCount(memGetCurrentHeap())) - int64_t(before));
    state.counters["budget_ms"] = 16.7;
}

void NowloadingDisplayedFrame(benchmark::State& state) {
    std::string why;
    if (const char* err = setUp(why)) return state.SkipWithError(err);
    if (!c9NowloadingOpen(0, why)) return state.SkipWithError(why.c_str());
    run(state);
    mnNowloadingEnd();
}
BENCHMARK(NowloadingDisplayedFrame)->Unit(benchmark::kMicrosecond);

void CursorsAndEasyHelpFrame(benchmark::State& state) {
    std::string why;
    if (const char* err = setUp(why)) return state.SkipWithError(err);
    MnPlate plates[6] = {};
    MnCursor* cursors[6] = {};
    for (int i = 0; i < 6; i++) {
        mnPlateCreate(&plates[i], 1, 12);
        const SprRect body{-200.0f, -180.0f + 56.0f * float(i), 400.0f, 48.0f};
        mnPlateSetRect(&plates[i], &body);
        cursors[i] = mnCmncsrCreate(1);
        const SprRect item{-190.0f, -172.0f + 56.0f * float(i), 380.0f, 32.0f};
        mnCmncsrSetRect(cursors[i], &item);
    }
    mnEasyHelpInitMain();
    mnEasyHelpSetString("A help line long enough to scroll along the bar at the bottom of the screen, "
                        "with a second copy following it in from the right");
    for (int f = 0; f < 80; f++) c9NowloadingFrame(false);  // past the ticker's delay: it scrolls
    run(state);
    mnEasyHelpEnd();
    for (int i = 0; i < 6; i++) {
        mnCmncsrFree(cursors[i]);
        mnPlateFree(&plates[i]);
    }
}
BENCHMARK(CursorsAndEasyHelpFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
