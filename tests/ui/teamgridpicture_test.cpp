// The team selection grid drawn on the software device from the default
// data: the team panel of a region with both side cursors, one team marked.
// The picture is exactly the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/glnear.h"
#include "support/drawing.h"
#include "support/golden.h"
#include "support/menuframe.h"
#include "support/reset.h"
#include "support/teamgridscreen.h"
#include "ui/cursor.h"
#include "ui/text.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff182246u;

// Starts from a full reset on every call, because the tests run it more than once in one process
// and compare the results. On failure it returns false with the reason in why, and the picture
// must not be used.
bool drawGrid(std::vector<uint32_t>& picture, std::string& why) {
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    dbTeamTableInit();
    if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    if (!c9TeamGridDataLoad(why)) return false;
    c9TeamGridFrame(false);
    TeamSelectWork* g = c9TeamGridOpen(0);
    if (!g) return (why = "the grid did not open"), false;
    // The picture has to be the same on every run, so nothing in it may depend on how far a cursor
    // or arrow animation has got.
    mnTsSetCursorMotion(g, 0);  // cursors held, arrows still
    mnPadEvInject(0, PADEV_PRESS, 5);  // into the first region
    c9TeamGridFrame(false);
    mnPadEvInject(0, PADEV_REPEAT, PADEV_RIGHT);
    c9TeamGridFrame(false);
    mnPadEvInject(0, PADEV_PRESS, 5);  // team 1 marked
    c9TeamGridFrame(false);
    // The last frame's result must be the mark. Otherwise the presses went somewhere else and the
    // picture would show another state.
    if (c9TeamGrid.last != MN_TS_MARKED) return (why = "no team was marked"), false;
    // Side 1 is moved onto a team of the region that side 0 has entered, since a side's cursor is
    // shown only while its region is on the team panel.
    mnTsMoveCursorToCode(g, 1, 12);
    for (int f = 0; f < 4; f++) c9TeamGridFrame(false);
    if (!g->sideCursors[0]->visible || !g->sideCursors[1]->visible) return (why = "a side cursor is hidden"), false;
    if (!c9MenuPicture([](bool draw) { c9TeamGridFrame(draw); }, kW, kH, kBackground, picture, why)) return false;
    c9TeamGridClose();
    sprLayoutReset();
    return true;
}

TEST(TeamGridPicture, BothSideCursorsOnTheTeamPanelMatchTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawGrid(a, why)) << why;
    ASSERT_TRUE(drawGrid(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    // When the variable is set, its value is the path that the PNG is written to. The comparison
    // below runs either way.
    if (const char* out = std::getenv("C9_TEAMGRID_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    // Takes coordinates from the middle of the screen and drops the alpha byte. For example
    // at(200, 150) reads column 456 of row 374, and at(-200, -120) reads column 56 of row 104.
    auto at = [&](int x, int y) { return a[size_t(y + 224) * kW + size_t(x + 256)] & 0xffffffu; };
    EXPECT_EQ(at(200, 150), kBackground & 0xffffffu) << "the background beside the grid";
    EXPECT_NE(at(-200, -120), kBackground & 0xffffffu) << "the team panel is drawn";
    c9ExpectGolden(a, kW, kH, "team_grid_cursors.png");
}

// Hands over the drawing function rather than a picture, so the same scene can be drawn again for
// the comparison.
TEST(TeamGridPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    c9ExpectOpenGlNearSoftware(drawGrid);
}

}  // namespace
