// The shot map page drawn on the software device from the default data: a
// goal built up over three legs, its lines on the half-pitch diagram once
// all of them have appeared. The picture is exactly the golden one;
// C9_WRITE_GOLDEN=1 writes it anew.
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
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/widget.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

// The same width and height start the screen, size the captured picture and encode it, so changing
// either one calls for a new golden file.
constexpr uint32_t kW = 512, kH = 448, kPitch = 0xff2e6b2au;

void frame(bool draw) { c9MenuFrame(draw); }

// Appends one shot to the log in two places that must agree: the record itself, and a reference to
// it by index in the cell of its side and segment. The minute falls inside the segment, for
// example 3 * 15 + 7 = 52. Nothing here checks room, so the caller keeps the legs and shots within
// the arrays.
void shot(ShotLog* l, int side, int segment, int slot, bool goal, std::vector<ShotLeg> legs) {
    const int n = l->total++;
    ShotRecord& r = l->records[n];
    r = ShotRecord{};
    r.minute = uint8_t(segment * 15 + 7);
    r.side = uint8_t(side);
    r.slot = uint8_t(slot);
    r.byte2 = goal;
    r.byte3 = 5;
    r.word = 14;
    r.byte4 = 1;
    r.legCount = uint8_t(legs.size());
    for (size_t j = 0; j < legs.size(); j++) r.legs[j] = legs[j];
    // Each side has eight cells in a row: side 1, segment 4 is cell 12.
    const int cell = side * 8 + segment;
    l->refs[cell][l->counts[cell]++] = ShotRef{uint8_t(slot), uint8_t(goal), n};
}

// Goes from a fresh screen to a captured picture, or returns false with the failed stage in why.
// The success path closes the page and releases statistics, layouts and packs, which lets the test
// call it twice in one process.
bool drawShotMap(std::vector<uint32_t>& picture, std::string& why) {
    if (!c9ResultScreenStart(kW, kH, {1, 11}, false, why)) return false;
    for (uint32_t side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++) {
            SquadParamRecord* p = mtSquadRecord(side, uint32_t(slot));
            p->rosterSlotByte = uint8_t(slot);
            std::snprintf(p->name, sizeof p->name, "%s %d", side ? "Rossi" : "Keller", slot + 1);
        }
    if (hudStatsBuild() != 0) return (why = "statistics"), false;
    ShotLog* l = hudStatsBuildShots();
    if (!l) return (why = "no shot log"), false;
    shot(l, 1, 0, 8, false, {});
    // Legs are stored latest first. Read backwards they join up: the pass ends at 9000, 5200 where
    // the cross begins, and the cross ends at 11800, 900 where the header begins.
    shot(l, 0, 1, 9, true,
         {{0, 9, 5, 0, 11800, 900, 12300, 600, 13465, -300},   // headed in
          {0, 5, 1, 0, 9000, 5200, 11800, 900, 11800, 900},    // from a cross
          {0, 3, 0, 0, 4000, -3000, 9000, 5200, 9000, 5200}}); // after a pass
    for (int i = 0; i < 3; i++) shot(l, 0, 3, 2 + i, false, {});
    // The third of these, slot 8, is the goal.
    for (int i = 0; i < 4; i++) shot(l, 1, 4, 6 + i, i == 2, {});
    hudStatPageOpen(HUD_PAGE_SHOTS);
    if (!hudShotMapWork) return (why = "the page did not open"), false;
    // The team names as the database would give them, whichever one earlier tests left loaded.
    mnItemSetString(&hudShotMapWork->items[HUD_SHOTMAP_NAME], "Harbour Town");
    mnItemSetString(&hudShotMapWork->items[HUD_SHOTMAP_NAME + 1], "Northfield");
    // Stops as soon as all three legs show. The limit of 480 calls keeps a page that never gets
    // there from hanging the test; the picture comparison then reports it.
    for (int f = 0; f < 8 * 60; f++) {
        hudShotMapAnimate();
        if (hudShotMapWork->shownLegs == 3) break;
    }
    for (int f = 0; f < 4; f++) frame(false);
    if (!c9MenuPicture(frame, kW, kH, kPitch, picture, why)) return false;
    hudStatPagesReset();
    hudStatsRelease();
    sprLayoutReset();
    sprResPackReset();
    return true;
}

// Drawing twice before looking at the golden file separates two kinds of failure: state leaking
// from one run into the next, and a picture that changed but is stable.
TEST(ShotMapPicture, AGoalsThreeLegsOnTheDiagramMatchTheGoldenPicture) {
    std::vector<uint32_t> a, b;
    std::string why;
    ASSERT_TRUE(drawShotMap(a, why)) << why;
    ASSERT_TRUE(drawShotMap(b, why)) << why;
    EXPECT_EQ(a, b) << "the same picture every run";
    // With the variable set, the picture is also written to that path for viewing, whether or not
    // it matches.
    if (const char* out = std::getenv("C9_SHOTMAP_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    c9ExpectGolden(a, kW, kH, "shot_map_page.png");
}

}  // namespace
