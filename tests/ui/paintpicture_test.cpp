// The paint canvas as a player sees it: an ellipse dragged with the shape
// tool and a fill inside it, on the zoomed view at zoom 2, beside the
// actual-size preview and the swatch. The software device's picture is the
// golden one; OpenGL stays within the tolerance.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/paintcanvas.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/paint.h"

namespace {

constexpr uint32_t kW = 512, kH = 448;
constexpr uint32_t kBackdrop = 0xff283038u;

void drawFrame() {
    sprUpdateAll();
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    sprDrawLayer1();
}

// The ellipse from canvas (4, 6) to (27, 25) in blue (4), filled from its
// middle with yellow (5), as a player drags and clicks it.
void paintTheScene() {
    paintSlotRequest(PAINT_SLOT_PALETTE, 1);
    paintSlotRequest(PAINT_SLOT_SHAPE, 1);
    paintPalSelect(4);
    paintFrame();
    paintShapeSetKind(PAINT_ELLIPSE);
    c9PaintCursorAt(4, 6);
    paintShapePress();
    for (int x : {9, 15, 21, 27}) {
        c9PaintCursorAt(x, 25);
        paintFrame();
    }
    paintShapeRelease();
    paintFrame();
    paintSlotRequest(PAINT_SLOT_SHAPE, 0);
    paintSlotRequest(PAINT_SLOT_FILL, 1);
    paintPalSelect(5);
    paintFrame();
    c9PaintCursorAt(16, 16);
    paintFillStart();
    paintFrame();
}

bool drawCanvas(std::vector<uint32_t>& picture, std::string& why) {
    c9Reset();
    memInit();
    sprReset2D();
    paintReset();
    if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(kW, kH);
    if (!c9PaintOpen(2)) return (why = "the canvas did not open"), false;
    paintTheScene();
    texFlushPending();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (hostGfxBeginScene() != HG_OK) return (why = "no scene"), false;
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, kBackdrop, 1.0f, 0);
    drawFrame();
    hostGfxEndScene();
    picture.assign(size_t(kW) * kH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), picture.data(), picture.size())) return (why = "no read"), false;
    for (uint32_t& p : picture) p |= 0xff000000u;
    paintFreeAll();
    return true;
}

uint32_t rgbOf(uint8_t index) {
    const uint8_t* c = c9PaintColours[index];
    return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

TEST(PaintPicture, AnEllipseAndAFillOnTheZoomedCanvasMatchTheGoldenPicture) {
    std::vector<uint32_t> picture;
    std::string why;
    ASSERT_TRUE(drawCanvas(picture, why)) << why;
    auto at = [&](int x, int y) { return picture[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    // Canvas pixel (x, y) at zoom 2: a 4 x 4 block from (-176, -136); its middle.
    auto zoomed = [&](int x, int y) { return at(-176 + 4 * x + 2, -136 + 4 * y + 2); };
    auto preview = [&](int x, int y) { return at(76 + x, -184 + y); };
    struct Spot {
        int x, y;
        uint8_t index;
        bool wide;  // its neighbours of its colour too: the preview's smoothing keeps it
        const char* what;
    };
    const Spot spots[] = {
        {16, 16, 5, true, "the fill in the middle"}, {4, 15, 4, false, "the outline's left end"},
        {27, 15, 4, false, "its right end"},         {15, 6, 4, false, "its top"},
        {15, 25, 4, false, "its bottom"},            {1, 1, 1, true, "the background outside"},
        {30, 30, 1, true, "the far corner"},         {5, 15, 5, false, "the fill reaches the outline"},
        {4, 6, 1, false, "the box corner is outside"},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(zoomed(s.x, s.y), rgbOf(s.index)) << s.what;
        if (s.wide) {
            EXPECT_EQ(preview(s.x, s.y), rgbOf(s.index)) << s.what << ", in the preview";
        }
    }
    // Enlarged pixels stay square: a block's four corners are one colour.
    EXPECT_EQ(at(-176 + 4 * 4, -136 + 4 * 15), at(-176 + 4 * 4 + 3, -136 + 4 * 15 + 3));
    EXPECT_EQ(at(-176 - 2, -72), kBackdrop & 0xffffffu) << "left of the canvas";
    // The swatch: cell k of its top row holds index 1 + k at actual size.
    for (int k = 0; k < 8; k++) EXPECT_EQ(at(76 + 4 * k + 1, -88 + 1), rgbOf(uint8_t(1 + k))) << "swatch " << k;
    c9ExpectGolden(picture, kW, kH, "paint_canvas_zoom2.png");
}

TEST(PaintPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    std::vector<uint32_t> soft, gl;
    std::string why;
    ASSERT_TRUE(drawCanvas(soft, why)) << why;
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const bool drawn = drawCanvas(gl, why);
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_TRUE(drawn) << why;
    c9ExpectNearSoftware(soft, gl, C9_GL_OFF_PER_MILLE, "the zoomed canvas");
}

}  // namespace
