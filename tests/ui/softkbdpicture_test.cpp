// The software keyboard drawn on the software device from the default data:
// page 0 with a name in the field and the grid cursor on "H". The picture is
// exactly the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/glnear.h"
#include "support/menuframe.h"
#include "support/softkbdscreen.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/drawlayer.h"
#include "ui/keyinput.h"
#include "ui/softkbd.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Draws the software keyboard into a pixel buffer twice, checks that both runs agree and compares
// the first with a stored golden image; a second test hands the same drawing function to the
// OpenGL comparison. drawKeyboard builds its state from a reset and clears the text edit, the
// layout and the fake clock before it succeeds, so it can be called repeatedly. Failures come back
// as false with the reason in why.
constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff182246u;

bool drawKeyboard(std::vector<uint32_t>& picture, std::string& why) {
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    // The clock is pinned at one second, so whatever reads it sees the same moment in both runs.
    hostFakeClock.on = true;
    hostFakeClock.nowNs = 1000000000ull;
    if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    if (!c9SoftKbdDataLoad(why)) return false;
    c9SoftKbdOpen("Calvora FC");
    // Seven steps right must end on grid column 8, which is checked below before a picture is
    // taken.
    for (int i = 0; i < 7; i++) txtInputPost(TXT_EV_PAD_RIGHT, 0, 1);   // the cursor on "H"
    mnCmncsrSetMode(txtEditObjects.cursor, MN_CURSOR_HELD);
    if (txtEdit.gridCol != 8) return (why = "the cursor did not reach H"), false;
    for (int f = 0; f < 4; f++) c9SoftKbdFrame(false);
    if (!c9MenuPicture([](bool draw) { c9SoftKbdFrame(draw); }, kW, kH, kBackground, picture, why)) return false;
    txtEditReset();
    sprLayoutReset();
    hostFakeClock = HostFakeClock{};
    return true;
}

TEST(SoftKbdPicture, PageZeroWithTheCursorOnAKeyMatchesTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawKeyboard(a, why)) << why;
    ASSERT_TRUE(drawKeyboard(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    // Written before the golden comparison, so the picture can be looked at even when that
    // comparison fails.
    if (const char* out = std::getenv("C9_SOFTKBD_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    size_t drawn = 0;
    // The mask drops the top byte, so a pixel differing only there is not counted. More than 22937
    // of the 229376 pixels must differ.
    for (uint32_t p : a) drawn += (p & 0xffffffu) != (kBackground & 0xffffffu);
    EXPECT_GT(drawn, size_t(kW) * kH / 10) << "the keyboard covers a good part of the screen";
    c9ExpectGolden(a, kW, kH, "softkbd_page0.png");
}

TEST(SoftKbdPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawKeyboard);
}

}  // namespace
