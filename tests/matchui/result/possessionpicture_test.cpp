// The possession page drawn on the software device from the default data:
// the second segment of a half with its zone bars and ball-presence cells.
// The picture is exactly the golden one; C9_WRITE_GOLDEN=1 writes it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/dbtest.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/result/resultview.h"
#include "matchui/result/shotmap.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/menuframe.h"
#include "support/resultscreen.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/arrow.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/widget.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kPitch = 0xff2e6b2au;

void frame(bool draw) { c9MenuFrame(draw); }

// Returns false with the reason in why when a step fails. A full run ends by releasing the pages,
// statistics, layouts and packs, because the test draws twice in one process.
bool drawPossession(std::vector<uint32_t>& picture, std::string& why) {
    if (!c9ResultScreenStart(kW, kH, {1, 11}, true, why)) return false;
    for (uint32_t side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++) {
            SquadParamRecord* p = mtSquadRecord(side, uint32_t(slot));
            p->rosterSlotByte = uint8_t(slot);
            std::snprintf(p->name, sizeof p->name, "%s %d", side ? "Rossi" : "Keller", slot + 1);
        }
    mtPeriod = 0;
    // Cleared first, so that the page shows just the figures set below and nothing from an earlier
    // test.
    hudSummary = ResultSummary{};
    hudSummary.possession = 54;
    // Side 0's share in percent for each segment; side 1 gets the rest, so 58, 47 and 61 stand
    // against 42, 53 and 39.
    const int segment[3] = {58, 47, 61};
    for (int n = 0; n < 3; n++) {
        hudSummary.possessionSegment[0][n] = uint8_t(segment[n]);
        hudSummary.possessionSegment[1][n] = uint8_t(100 - segment[n]);
        // A different height for each bar: segment 1 gets 23, 35, 47, 59, 71 and 83. The largest
        // value, 86, stays below 100.
        for (int z = 0; z < 6; z++) hudSummary.possessionZone[0][n][z] = uint8_t(20 + 12 * z + 3 * n);
        // The remainder spreads the cells over 0 to 10 in a fixed pattern: segment 1, lane 2, zone
        // 3 gives (14 + 15 + 1) % 11 = 8.
        for (int lane = 0; lane < 8; lane++)
            for (int z = 0; z < 6; z++) hudSummary.ballPresence[n][lane][z] = uint8_t((lane * 7 + z * 5 + n) % 11);
    }
    hudStatPageOpen(HUD_PAGE_POSSESSION);
    if (!hudStatPageWork) return (why = "the page did not open"), false;
    // The team names can be written only now, since the items belong to the page just opened.
    mnItemSetString(&hudStatPageWork->items[HUD_PART_NAME], "Harbour Town");
    mnItemSetString(&hudStatPageWork->items[HUD_PART_NAME + 1], "Northfield");
    // Calls the page's own move directly, without a pad event, to reach the second segment.
    hudPossessionPageRight(0, 2, 0, 0);
    for (int f = 0; f < 4; f++) frame(false);
    if (!c9MenuPicture(frame, kW, kH, kPitch, picture, why)) return false;
    hudStatPagesReset();
    hudStatsRelease();
    sprLayoutReset();
    sprResPackReset();
    return true;
}

// Drawing twice shows that nothing left over from the first run changes the second. The optional
// PNG is written before the golden comparison, so it is there to look at even when that fails.
TEST(PossessionPicture, ASegmentsZoneBarsAndPresenceMatchTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawPossession(a, why)) << why;
    ASSERT_TRUE(drawPossession(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    if (const char* out = std::getenv("C9_POSSESSION_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9ExpectGolden(a, kW, kH, "possession_page.png");
}

}  // namespace
