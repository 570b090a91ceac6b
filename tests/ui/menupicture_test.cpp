// The menu test screen drawn on the software device from the default data:
// the header, a nine-piece frame, a bar, the labels and a three-entry guide.
// The picture is exactly the golden one. C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/pad.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/glnear.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/menuframe.h"
#include "support/menuscreen.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff182246u;

// With keep the screen stays open and its data loaded.
bool drawMenu(std::vector<uint32_t>& picture, std::string& why, bool keep = false) {
    if (!c9MenuPictureStart(kW, kH, why)) return false;
    if (!c9MenuDataLoad(why)) return false;
    mnBtnGuideInit();
    c9MenuHeaderShow();
    c9MenuScreenFrame(false);  // the dispatcher's first step
    if (!c9MenuScreenOpen()) return (why = "the screen did not open"), false;
    mnPadEvInject(0, PADEV_REPEAT, PADEV_DOWN);  // the highlight on the second item
    for (int f = 0; f < 6; f++) c9MenuScreenFrame(false);
    for (int i = 0; i < 3; i++) {
        uint8_t c[4];
        sprTextGetColour(mnBtnGuideSlots[i].labelText, c);
        if (mnBtnGuideSlots[i].alpha != 255 || c[3] != 255) return (why = "the guide has not faded in"), false;
    }
    if (!c9MenuPicture(c9MenuScreenFrame, kW, kH, kBackground, picture, why)) return false;
    if (keep) return true;
    c9MenuScreenClose();
    mnBtnGuideTerm();
    sprLayoutReset();  // the definitions and their instances
    return true;
}

TEST(MenuPicture, TheTestScreenMatchesTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawMenu(a, why)) << why;
    ASSERT_TRUE(drawMenu(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    if (const char* out = std::getenv("C9_MENU_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_EQ(at(-250, 150), kBackground & 0xffffffu) << "the background beside the frame";
    EXPECT_NE(at(-150, -110), kBackground & 0xffffffu) << "the frame's top-left corner is drawn";
    c9ExpectGolden(a, kW, kH, "menu_screen.png");
}

TEST(MenuPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware([](std::vector<uint32_t>& p, std::string& why) { return drawMenu(p, why); });
}

// Allocations made so far in every open heap.
uint64_t allocations() {
    uint64_t n = 0;
    for (int h = 0; h < kHeapCount; h++)
        if (memHeaps.heaps[h] && memIsHeapOpen(h)) n += memHeaps.heaps[h]->totalCount;
    return n;
}

TEST(MenuPicture, AStaticScreenAllocatesNothingAfterItsFirstFrames) {
    std::vector<uint32_t> picture;
    std::string why;
    ASSERT_TRUE(drawMenu(picture, why, true)) << why;  // faded in, drawn once
    ASSERT_NE(mnBtnGuideBar(), nullptr);
    const uint64_t before = allocations();
    for (int f = 0; f < 5; f++) c9MenuScreenFrame(true);
    EXPECT_EQ(allocations(), before);
    c9MenuScreenClose();
    mnBtnGuideTerm();
    sprLayoutReset();
}

}  // namespace
