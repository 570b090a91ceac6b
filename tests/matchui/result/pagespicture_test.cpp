// The scorers, bookings and substitutions pages, the ratings list and a
// player's detail drawn on the software device from the
// default data: each player's name picture at his side's edge of his part,
// with the minutes, the card and the tally beside it, and both players of
// a substitution with their shirt numbers. The pictures are
// exactly the golden ones; C9_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "database/dbtest.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/result/resultview.h"
#include "matchui/result/shotmap.h"
#include "matchui/result/statpages.h"
#include "matchui/result/ratings.h"
#include "matchui/result/detail.h"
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
#include "matchui/overlay/squadtexts.h"
#include "match/setpiece/manager/subquery.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kPitch = 0xff2e6b2au;

void frame(bool draw) { c9MenuFrame(draw); }

constexpr int kRatingsPicture = 100, kDetailPicture = 101;  ///< the ratings list and a player's detail

bool drawPage(int page, std::vector<uint32_t>& picture, std::string& why) {
    if (!c9ResultScreenStart(kW, kH, {1, 11, 13}, true, why)) return false;
    for (uint32_t side = 0; side < 2; side++)
        for (int slot = 0; slot < 32; slot++) {
            SquadParamRecord* p = mtSquadRecord(side, uint32_t(slot));
            p->rosterSlotByte = uint8_t(slot);
            static constexpr const char* kNames[16] = {"Abel",  "Brandt", "Costa", "Dias",  "Eriksen", "Fabre",
                                                       "Gomez", "Hale",   "Ivanov", "Jansen", "Kovac",   "Lund",
                                                       "Moreau", "Novak", "Ortiz",  "Petrov"};
            std::snprintf(p->name, sizeof p->name, "%s%s", kNames[slot % 16], side ? "" : "son");
        }
    mtPeriod = 1;
    hudSummary = ResultSummary{};
    if (hudSquadNamesCreate() != 1) return (why = "no name pictures"), false;
    // Scorers: side 0's slot 9 twice, slot 7 once; side 1's slot 10 once.
    hudSummary.scorerCount[0] = 2;
    hudSummary.scorerSlot[0][0] = 9, hudSummary.scorerGoals[0][0] = 2, hudSummary.scorerOrder[0][0] = 0;
    hudSummary.scorerMinutes[0][0][0] = 12, hudSummary.scorerMinutes[0][0][1] = 67;
    hudSummary.scorerSlot[0][1] = 7, hudSummary.scorerGoals[0][1] = 1, hudSummary.scorerOrder[0][1] = 1;
    hudSummary.scorerMinutes[0][1][0] = 128 + 45;
    hudSummary.scorerCount[1] = 1;
    hudSummary.scorerSlot[1][0] = 10, hudSummary.scorerGoals[1][0] = 1, hudSummary.scorerOrder[1][0] = 0;
    hudSummary.scorerMinutes[1][0][0] = 81;
    // Bookings: a caution and a sending-off for side 0, a caution for side 1.
    hudSummary.bookingCount[0] = 2;
    const uint8_t b0[2][3] = {{30, 39, 4}, {77, 37, 5}};
    std::memcpy(hudSummary.bookings[0], b0, sizeof b0);
    hudSummary.bookingCount[1] = 1;
    const uint8_t b1[3] = {55, 39, 3};
    std::memcpy(hudSummary.bookings[1][0], b1, sizeof b1);
    // Substitutions: two for side 0, one for side 1, from the team blocks.
    mtSubsDone[0] = 2;
    mtTeamBlock[0].subs[0].in = 12, mtTeamBlock[0].subs[0].out = 4;
    mtTeamBlock[0].subs[1].in = 14, mtTeamBlock[0].subs[1].out = 9;
    mtSubsDone[1] = 1;
    mtTeamBlock[1].subs[0].in = 13, mtTeamBlock[1].subs[0].out = 2;
    if (hudStatsBuild() != 0) return (why = "no statistics"), false;
    // Ratings: eleven a side, one booked, one unrated.
    hudPlayerRecords = ResultPlayerRecords{};
    for (int s = 0; s < 2; s++) {
        hudPlayerRecords.count[s] = 11;
        for (int i = 0; i < 11; i++) {
            mtTeamBlock[s].roster[i] = uint8_t(i);
            hudPlayerRecords.slot[s][i] = uint8_t(i);
            hudPlayerRecords.players[s][i].word[0] = uint32_t(12 + i / 2) | 90u << 5;
        }
    }
    hudPlayerRecords.players[1][3].word[0] = 21u | 45u << 5;
    hudPlayerRecords.players[0][2].word[6] = 1u << 12;
    if (page == kRatingsPicture || page == kDetailPicture) {
        hudRatingsReset();
        hudRatingsOpen();
        if (!hudRatings.open) return (why = "the ratings did not open"), false;
        if (page == kDetailPicture) {
            hudRatingsClose();
            hudDetailOpen(0, 2);
            if (!hudDetail.open) return (why = "the detail did not open"), false;
        }
    } else {
        hudStatPageOpen(page);
        if (!hudStatPageWork) return (why = "the page did not open"), false;
        mnItemSetString(&hudStatPageWork->items[HUD_PART_NAME], "Harbour Town");
        mnItemSetString(&hudStatPageWork->items[HUD_PART_NAME + 1], "Northfield");
    }
    for (int f = 0; f < 4; f++) frame(false);
    if (!c9MenuPicture(frame, kW, kH, kPitch, picture, why)) return false;
    hudStatPagesReset();
    hudDetailReset();
    hudRatingsReset();
    hudStatsRelease();
    hudSquadListsDestroy();
    // The substitutions go with the picture, so later tests start without them.
    for (int side = 0; side < 2; side++) {
        mtSubsDone[side] = 0;
        for (auto& sub : mtTeamBlock[side].subs) sub = {};
    }
    sprLayoutReset();
    sprResPackReset();
    return true;
}

struct PagePicture {
    int page;
    const char* golden;
};
constexpr PagePicture kPictures[] = {{HUD_PAGE_SCORERS, "scorers_page.png"}, {HUD_PAGE_BOOKINGS, "bookings_page.png"},
                                   {HUD_PAGE_SUBS, "substitutions_page.png"},
                                   {kRatingsPicture, "ratings_list.png"},
                                   {kDetailPicture, "player_detail.png"}};

TEST(PagePictures, NamePicturesStandBesideTheirMinutesAndCards) {
    for (const PagePicture& p : kPictures) {
        std::vector<uint32_t> a, b;
        std::string why;
        ASSERT_TRUE(drawPage(p.page, a, why)) << why;
        ASSERT_TRUE(drawPage(p.page, b, why)) << why;
        EXPECT_EQ(a, b) << "the same picture every run " << p.golden;
        if (const char* dir = std::getenv("C9_PAGE_PICTURES"))
            std::ofstream(std::string(dir) + "/" + p.golden, std::ios::binary) << c9PngEncode(a, kW, kH);
        c9ExpectGolden(a, kW, kH, p.golden);
    }
}

}  // namespace
