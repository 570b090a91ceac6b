// A sub-menu with a child drawn on the software device from the default
// data: the root list of four items with its cursor on the second, and the
// child opened from it, titled with that item, while the root fades to the
// background. The picture is exactly the golden one; C9_WRITE_GOLDEN=1
// writes it anew.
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
#include "ui/cursor.h"
#include "ui/submenu.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff182246u;

void frame(bool draw) { c9MenuFrame(draw); }

bool drawMenus(std::vector<uint32_t>& picture, std::string& why) {
    if (!c9MenuPictureStart(kW, kH, why)) return false;
    if (!c9MenuDataLoad(why)) return false;
    const char* const items[] = {"Kick Off", "Team Select", "Options", "Records"};
    SubMenuWork* root = mnSubMenuSetItems(nullptr, items, nullptr, 4);
    if (!root) return (why = "no root sub-menu"), false;
    mnSubMenuSetCursorStill(root, 1);
    mnSubMenuSetCursor(root, 1);
    for (int f = 0; f < 12; f++) frame(false);
    if (root->state != MN_SUBMENU_ACTIVE) return (why = "the root did not open"), false;
    const char* const sides[] = {"Home", "Away"};
    SubMenuWork* child = mnSubMenuCreate(root);
    if (!child || mnSubMenuSetItems(child, sides, nullptr, 2) != child) return (why = "no child"), false;
    mnSubMenuSetCursorStill(child, 1);
    mnSubMenuSetPosition(child, -150.0f, -120.0f);
    // Two frames in: the root half way to the background, the child opening.
    for (int f = 0; f < 2; f++) frame(false);
    if (root->state != MN_SUBMENU_TO_BACK || child->state != MN_SUBMENU_OPENING)
        return (why = "not between the two"), false;
    if (!(child->flags & MN_SUBMENU_TITLED)) return (why = "the child has no title"), false;
    if (!c9MenuPicture(frame, kW, kH, kBackground, picture, why)) return false;
    mnSubMenuClose(nullptr);
    sprLayoutReset();
    return true;
}

TEST(SubMenuPicture, ASubMenuWithAChildMatchesTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawMenus(a, why)) << why;
    ASSERT_TRUE(drawMenus(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    if (const char* out = std::getenv("C9_SUBMENU_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_EQ(at(200, 150), kBackground & 0xffffffu) << "the background away from the menus";
    int drawn = 0;
    for (uint32_t p : a) drawn += (p & 0xffffffu) != (kBackground & 0xffffffu);
    EXPECT_GT(drawn, 2000) << "both menus leave their plates on the picture";
    c9ExpectGolden(a, kW, kH, "submenu_with_child.png");
}

TEST(SubMenuPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawMenus);
}

}  // namespace
