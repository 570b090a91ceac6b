// A dialog window with a title, a body line and three options, drawn on the
// software device from the default data, the second option selected. The
// picture is exactly the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/glnear.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/golden.h"
#include "support/menuframe.h"
#include "support/reset.h"
#include "ui/dialog.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

// The top byte of kBackground is masked off wherever a pixel is compared, so those tests look at
// the low 24 bits, 0x182246.
constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff182246u;

void frame(bool draw) { c9MenuFrame(draw); }

// Builds the whole scene again from the picture start and the data load, so two calls can be
// compared. On failure it returns false with the reason in why. The caller should use picture
// after a true return.
bool drawDialog(std::vector<uint32_t>& picture, std::string& why) {
    if (!c9MenuPictureStart(kW, kH, why)) return false;
    if (!c9MenuDataLoad(why)) return false;
    sprFrameTextureSelect(20000);  // the window frames' corners, as the boot picks them
    MnDialog* d = mnDlgCreateDefault();
    if (!d) return (why = "no window"), false;
    MnDlgContent c{};
    c.title = MnDlgEntry{MN_DLG_STRING, "SAVE", 0};
    c.lines[0] = MnDlgEntry{MN_DLG_STRING, "Save the game now?", 0};
    const char* options[3] = {"Yes", "No", "Later"};
    for (int i = 0; i < 3; i++) c.options[i] = MnDlgEntry{MN_DLG_STRING, options[i], 0};
    mnDlgFrameShow(d, 1);
    mnDlgLoadPage(d, &c);
    mnDlgOpen(d);
    // Options count from 0, so 1 selects "No".
    mnDlgSetOption(d, 1);
    // The window opens over several updates. Sixteen rounds without drawing let it reach
    // MN_DLG_OPEN, which is checked before the picture is taken.
    for (int f = 0; f < 16; f++) {
        mnDlgUpdate(d);
        frame(false);
    }
    if (mnDlgGetStatus(d) != MN_DLG_OPEN) return (why = "the window did not open"), false;
    // The dialog must still exist here, because this call runs the frames that draw it; it is
    // freed afterwards.
    if (!c9MenuPicture(frame, kW, kH, kBackground, picture, why)) return false;
    mnDlgFree(d);
    return true;
}

TEST(DialogPicture, ThreeOptionsWithTheSecondSelectedMatchTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawDialog(a, why)) << why;
    ASSERT_TRUE(drawDialog(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    if (const char* out = std::getenv("C9_DIALOG_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    // Takes coordinates from the screen's centre, x from -256 to 255 and y from -224 to 223, and
    // finds the pixel in the row-major picture: (0, 0) is index 224 * 512 + 256 = 114944.
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_NE(at(0, 0), kBackground & 0xffffffu) << "the window is drawn in the middle";
    EXPECT_NE(at(-200, 0) & 0xffffffu, at(0, 0)) << "beside the window it is darker";
    c9ExpectGolden(a, kW, kH, "dialog_three_options.png");
}

TEST(DialogPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawDialog);
}

}  // namespace
