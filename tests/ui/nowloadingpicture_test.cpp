// The now-loading screen displayed with its loading icon, and a kind-1
// cursor on a plate, drawn on the software device from the generated data:
// exactly the golden pictures. C9_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/menuframe.h"
#include "support/nowloadingscreen.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

// Each test passes an opener to draw, which runs it between loading the data and rendering one
// picture on the selected device. The picture is then probed at single pixels through at and
// compared whole, either with a golden file or with the same screen drawn by the other backend.
// Openers that put up the cursor plate leave its closing to the test.
constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff306040u;

// Stops at the first step that fails and returns false; callers stream why into their assertion.
// The reset calls after the picture let one test call this twice.
bool draw(const std::function<bool(std::string&)>& open, std::vector<uint32_t>& picture, std::string& why) {
    if (!c9MenuPictureStart(kW, kH, why)) return false;
    if (!c9NowloadingDataLoad(why)) return false;
    if (!open(why)) return false;
    if (!c9MenuPicture([](bool draw) { c9NowloadingFrame(draw); }, kW, kH, kBackground, picture, why)) return false;
    mnNowloadingEnd();
    sprLayoutReset();
    sprResPackReset();
    return true;
}

void expectGolden(const std::vector<uint32_t>& a, const char* name) {
    c9ExpectGolden(a, kW, kH, name);
}

// Takes coordinates from the picture's centre, x from -256 to 255 and y from -224 to 223. For
// example (0, -100) reads index 124 * 512 + 256 = 63744. The mask drops the top byte, so compare
// with a 24-bit colour.
uint32_t at(const std::vector<uint32_t>& p, int x, int y) { return p[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; }

TEST(NowloadingPicture, DisplayedOverBlackWithTheLoadingIcon) {
    std::vector<uint32_t> a, b;
    std::string why;
    const auto open = [](std::string& w) { return c9NowloadingOpen(90, w); };
    ASSERT_TRUE(draw(open, a, why)) << why;
    ASSERT_TRUE(draw(open, b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    if (const char* out = std::getenv("C9_NOWLOADING_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_EQ(at(a, 0, -100), 0u) << "the screen faded to black behind the layouts";
    int lit = 0;  // the icon's pieces in the bottom-left corner
    // The box is 46 by 46, 2116 pixels, of which more than 500 must not be black.
    for (int y = 161; y < 207; y++)
        for (int x = -239; x < -193; x++) lit += at(a, x, y) != 0;
    EXPECT_GT(lit, 500) << "the icon in the bottom-left corner";
    expectGolden(a, "nowloading_displayed.png");
}

TEST(NowloadingPicture, AKind1CursorOnAPlate) {
    std::vector<uint32_t> a;
    std::string why;
    const auto open = [](std::string&) { return c9CursorPlateOpen(20); };
    ASSERT_TRUE(draw(open, a, why)) << why;
    if (const char* out = std::getenv("C9_CURSOR_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9CursorPlateClose();
    EXPECT_EQ(at(a, -250, 200), kBackground & 0xffffffu);
    EXPECT_NE(at(a, -140, -50), kBackground & 0xffffffu) << "the plate";
    expectGolden(a, "cursor_on_plate.png");
}

TEST(NowloadingPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    // The order matters: the loop closes the plate for index 1 only.
    const std::function<bool(std::string&)> screens[2] = {[](std::string& w) { return c9NowloadingOpen(90, w); },
                                                          [](std::string&) { return c9CursorPlateOpen(20); }};
    for (int n = 0; n < 2; n++) {
        std::vector<uint32_t> soft, gl;
        std::string why;
        ASSERT_TRUE(draw(screens[n], soft, why)) << why;
        if (n == 1) c9CursorPlateClose();
        if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
        // The result is kept rather than asserted at once, because a failed ASSERT leaves the test
        // and would skip the switch back to software.
        const bool drawn = draw(screens[n], gl, why);
        hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
        ASSERT_TRUE(drawn) << why;
        if (n == 1) c9CursorPlateClose();
        c9ExpectNearSoftware(soft, gl, C9_GL_OFF_PER_MILLE, "screen " + std::to_string(n));
    }
}

}  // namespace
