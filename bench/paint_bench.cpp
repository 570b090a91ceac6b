// The paint canvas's frame against the 16.7 ms budget: a 64 x 64 canvas at
// zoom 1 with the grid on every pixel, the pen painting its round brush as
// the cursor moves, a filled ellipse previewed, and the dirty textures
// uploaded and drawn on the software device; against the same display
// drawn with no tool running as the baseline in the same run.
#include <benchmark/benchmark.h>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/paint.h"
#include "ui/texreg.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSide = 64;
constexpr uint32_t kSource = 41300, kSwatch = 41301;

// The counter multiplies the constant by the iteration count, divides by elapsed time and inverts,
// which leaves seconds per iteration over a hundredth of a frame. An iteration of 1/600 s thus
// reads 10.
void budget(benchmark::State& state) {
    state.counters["frame%"] = benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

void texture(uint32_t id, int w, int h) {
    void* t = texCreate(nullptr, id, TEXK_8BIT, w, h);
    uint8_t* px = texGetPixelData(t);
    // Indices run 1 to 15 and index 0 is never written, so every texel lies inside the 1 to 127
    // palette range that open() sets. A 64-wide row is no multiple of 15, so the second row starts
    // at 5 and the pattern slants.
    for (int i = 0; i < w * h; i++) px[i] = uint8_t(1 + i % 15);
    uint8_t palette[1024];
    for (int i = 0; i < 256; i++) {
        // The byte casts wrap: entry 15 gives 240, 15, 105, and entry 16 starts again at 0 in the
        // first channel.
        palette[4 * i] = uint8_t(i * 16), palette[4 * i + 1] = uint8_t(255 - i * 16);
        palette[4 * i + 2] = uint8_t(i * 7), palette[4 * i + 3] = 128;
    }
    texSetPaletteLinear(t, palette);
    sprTexRegister(t);
}

void open() {
    c9Reset();
    memInit();
    sprReset2D();
    paintReset();
    c9OpenDevice(512, 448, true);
    pcSetRenderSize(512, 448);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    texture(kSource, kSide, kSide);
    texture(kSwatch, 32, 8);
    paintRegisterAll();
    const float view[4] = {-240, -200, 256, 256}, preview[4] = {60, -200, 64, 64}, swatch[4] = {60, -100, 64, 32};
    paintSetRect(PAINT_RECT_VIEW, view);
    paintSetRect(PAINT_RECT_PREVIEW, preview);
    paintSetRect(PAINT_RECT_SWATCH, swatch);
    paintSetSize(kSide, kSide);
    paintSetPaletteRange(1, 127);
    paintSetDepth(100.0f);
    paintSetTexId(PAINT_TEX_SOURCE, kSource);
    paintSetTexId(PAINT_TEX_SWATCH, kSwatch);
    paintAllocAll();
    paintStart();
    paintSetZoom(1);
    paintSetGridMode(1);
}

// The canvas steps first, so texture changes it leaves pending are flushed before the scene begins
// and show in this same frame.
void drawFrame() {
    paintFrame();
    texFlushPending();
    hostGfxBeginScene();
    sprUpdateAll();
    sprDrawLayer0();
    hostGfxEndScene();
}

void BM_CanvasShownBaseline(benchmark::State& state) {
    open();
    for (auto _ : state) drawFrame();
    budget(state);
    paintFreeAll();
}
BENCHMARK(BM_CanvasShownBaseline)->Unit(benchmark::kMillisecond);

void BM_CanvasPenAndShapePreview(benchmark::State& state) {
    open();
    paintSlotRequest(PAINT_SLOT_PEN, 1);
    paintSlotRequest(PAINT_SLOT_SHAPE, 1);
    paintPenSetBrush(2);
    paintPenSetDown(1);
    paintShapeSetKind(PAINT_ELLIPSE_FILLED);
    // Offsets are taken from the view rectangle's corner at -240, -200. The cursor is set before
    // the press, which is given no position of its own.
    const PaintPoint corner{-240 + 64, -200 + 64};
    paintSetCursor(&corner);
    paintShapePress();
    int frame = 0;
    for (auto _ : state) {
        // x moves 2 units a frame and y 2 units every third frame, so the path repeats after 192
        // frames. Frame 100 is 136 across and 130 down; offsets stay within 64 to 190, inside the
        // 256-unit view.
        const PaintPoint at{int16_t(-240 + 64 + 2 * (frame % 64)), int16_t(-200 + 64 + 2 * ((frame / 3) % 64))};
        paintSetCursor(&at);
        drawFrame();
        frame++;
    }
    budget(state);
    paintFreeAll();
}
BENCHMARK(BM_CanvasPenAndShapePreview)->Unit(benchmark::kMillisecond);

}  // namespace
