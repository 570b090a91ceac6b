// The match card and a line-up caption panel drawn on the software device
// from the generated data, once they have faded in and slid into place:
// exactly the golden pictures; OpenGL within the project's tolerance.
// C9_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/squadtexts.h"
#include "match/teamai/environment.h"
#include "modes/competition/competition.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/emblematlas.h"
#include "support/menudata.h"
#include "support/menuframe.h"
#include "support/nowloadingscreen.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "uigen.h"
#include "uilayout.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff204030u;
constexpr uint16_t kHomeTeam = 3, kAwayTeam = 12;
constexpr uint32_t kLeagueStyle = 1;  ///< a league's overlay style: its captions open the standings
constexpr uint32_t kGroupStyle = 9;   ///< a group competition's style: its captions open the group's table

class CaptionPicture : public ::testing::Test {
protected:
    bool open(std::string& why, uint32_t style = 0) {
        c9Reset();
        if (competition) competition();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        spr2DEnableAll();
        if (c9OpenDevice(kW, kH, true) != HG_OK) return (why = "no device"), false;
        pcSetRenderSize(kW, kH);
        grProbeTexFactor();
        if (!c9NowloadingDataLoad(why)) return false;
        for (const UiLayout& l : uiCaptionLayouts()) {
            const PackBytes f = uiLayoutFile(l);
            if (!sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())))
                return (why = "a caption layout was refused"), false;
        }
        for (int row : {1, 4}) {
            packs.push_back(uiTextPack(row, 0));
            if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                    memGetCurrentHeap()))
                return (why = "a text pack was refused"), false;
        }
        // The style's caption pack: the sheet the markers, plates and pictures are cut from.
        hudStyleSet(style);
        const int captionPack = int(capLoaderMenuFileNumber());
        PackBytes sheet;
        if (!uiMenuRowPack(captionPack, "/usr/share/fonts/truetype", sheet, why)) return false;
        if (!sprTexPackOnLoad(mnMenuFileId(captionPack), c9MenuHeapCopy(sheet), uint32_t(sheet.size()),
                              memGetCurrentHeap(), memGetCurrentHeap()))
            return (why = "the caption pack was refused"), false;
        dbTeamTableInit();
        if (!fixture::storeEmblemAtlases()) return (why = "the emblem atlases were refused"), false;
        mtMatchSetup.teamId[0] = kHomeTeam;
        mtMatchSetup.teamId[1] = kAwayTeam;
        hudEmblemSlotsFill();
        capLoaderStartForStyle(style);
        for (int i = 0; i < 4 && !capLoaderStep(); i++) fileCancelAll();
        if (capLoaderStep() != 1) return (why = "the caption loader did not finish"), false;
        return true;
    }
    bool draw(std::vector<uint32_t>& picture, std::string& why) {
        return c9MenuPicture([](bool draw) { c9NowloadingFrame(draw); }, kW, kH, kBackground, picture, why);
    }
    // Opens panel n and runs it until it holds (the card in state 4, the
    // line-up in its final picture).
    static void showPanel(int n, uint32_t holdState) {
        capPanelSlot(n)->init(0);
        for (int f = 0; f < 300 && capPanelWork(n)->state < holdState; f++) {
            capPanelSlot(n)->update();
            c9NowloadingFrame(false);
        }
        c9NowloadingFrame(false);
    }
    void TearDown() override {
        for (int n = 1; n < CAP_PANELS; n++)
            if (CaptionPanelTable[n].exit) CaptionPanelTable[n].exit();
        capLoaderRelease();
        hudSquadListsDestroy();
        hudTextListsDestroy();
        hudEmblemReleaseReset();
        sprLayoutReset();
        sprResPackReset();
    }
    std::vector<PackBytes> packs;
    void (*competition)() = nullptr;  ///< the competition's state, set before the emblems are chosen
};

void squadOf(int side) {
    mtSideConfig.squadSize = 23;
    static const char* kNames[11] = {"Arlo", "Brand", "Cato", "Dunn", "Egan", "Fane", "Gore", "Hale", "Ives", "Jory", "Kell"};
    for (int k = 0; k < 32; k++) {
        mtTeamBlock[side].roster[k] = uint8_t(k);
        SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(k));
        r->usable = k < 11 ? 1 : 0;
        r->unavailable = 0;
        std::snprintf(r->name, sizeof r->name, "%s", k < 11 ? kNames[k] : "");
        r->rosterSlotByte = uint8_t(k);
    }
    // A 4-4-2 on the 48 x 104 grid: depths from the own goal, widths across.
    static const uint8_t kDepth[10] = {10, 10, 10, 10, 24, 24, 24, 24, 38, 38};
    static const uint8_t kWidth[10] = {14, 40, 64, 90, 14, 40, 64, 90, 36, 68};
    uint8_t* slot = tmActiveStrategySlot(side);
    for (int k = 0; k <= 10; k++) slot[TM_SLOT_CODE + k] = uint8_t(k + 1);  // the markers' position codes
    for (int k = 1; k <= 10; k++) {
        slot[TM_SLOT_X + k] = kDepth[k - 1];
        slot[TM_SLOT_Y + k] = kWidth[k - 1];
    }
}

void expectGolden(const std::vector<uint32_t>& a, const char* name) {
    c9ExpectGolden(a, kW, kH, name);
}

TEST_F(CaptionPicture, MatchCardOfTwoTeams) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    showPanel(1, 4);
    ASSERT_EQ(capPanelWork(1)->state, 4u) << "faded in and holding";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    expectGolden(a, "caption_card.png");
}

TEST_F(CaptionPicture, LineupOfSideZeroSlidIntoPlace) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    squadOf(0);
    hudSquadNamesCreate();
    hudSquadListsCreate();
    showPanel(7, 21);
    ASSERT_EQ(capPanelWork(7)->state, 21u) << "the final picture, held";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    expectGolden(a, "caption_lineup.png");
}

// The stadium view's two panels after the card: the match's conditions (a
// warm day, a light wind from the left with its arrow) and a league round's
// standings (its first page of ten of twelve clubs, the heading in the
// league style's colour).
TEST_F(CaptionPicture, ConditionsOfAWarmDayWithALightWind) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    MatchEnvironment.temperature = 21.0f;
    MatchEnvironment.value2 = 64.0f;
    MatchEnvironment.windStrength = 40;
    MatchEnvironment.windX = 1;
    MatchEnvironment.windZ = 0;
    showPanel(2, 4);
    ASSERT_EQ(capPanelWork(2)->state, 4u) << "faded in and holding";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    expectGolden(a, "caption_conditions.png");
}

// A league round of twelve clubs, the points falling by three a place.
void leagueRound() {
    constexpr int kClubs = 12;
    CmpInterimTableSlot slots[kClubs];
    for (int i = 0; i < kClubs; i++) {
        slots[i] = CmpInterimTableSlot{i + 1, i};
        cmpInterimSetClub(i, CmpInterimClub{34 - 3 * i, i + 1, 0, 0, 0, 0, 0});
    }
    cmpInterimSetTable(slots, kClubs);
}

TEST_F(CaptionPicture, StandingsFirstPageOfALeagueRound) {
    std::string why;
    ASSERT_TRUE(open(why, kLeagueStyle)) << why;
    leagueRound();
    showPanel(10, 4);
    ASSERT_NE(capPanelWork(10)->open, nullptr) << "the league style opens the standings";
    ASSERT_EQ(capPanelWork(10)->state, 4u) << "the first page, held";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    expectGolden(a, "caption_standings.png");
}

// A group of four in a group competition (type 1, format 2): the clubs'
// records, their emblems at the heads of the rows and columns, and the
// results of the first leg played so far.
void groupStage() {
    constexpr uint16_t kClubs[4] = {kHomeTeam, kAwayTeam, 5, 9};
    cmpInterimSetCompType(1);
    cmpInterimSetCompFormat(2);
    cmpInterimSetRound(1);
    for (int k = 0; k < 4; k++) {
        cmpInterimSetGroupIndex(k, k);
        cmpInterimSetGroupTeam(k, kClubs[k]);
    }
    cmpInterimSetClub(0, CmpInterimClub{7, 1, 2, 0, 1, 5, 2});
    cmpInterimSetClub(1, CmpInterimClub{4, 2, 1, 1, 1, 3, 3});
    cmpInterimSetClub(2, CmpInterimClub{3, 3, 1, 2, 0, 2, 4});
    cmpInterimSetClub(3, CmpInterimClub{1, 4, 0, 2, 1, 1, 2});
    cmpInterimSetLegs(1);
    // Each result from both sides: 1 the row team won, 2 it lost, 3 a draw.
    auto result = [](int a, int b, int mark) {
        cmpInterimSetPairResult(a, b, 0, mark);
        cmpInterimSetPairResult(b, a, 0, mark == 3 ? 3 : 3 - mark);
    };
    result(0, 1, 3);
    result(0, 2, 1);
    result(0, 3, 1);
    result(1, 2, 1);
    result(1, 3, 2);
    result(2, 3, 3);
}

TEST_F(CaptionPicture, GroupTableOfFourWithTheirResults) {
    competition = groupStage;
    std::string why;
    ASSERT_TRUE(open(why, kGroupStyle)) << why;
    showPanel(9, 4);
    ASSERT_NE(capPanelWork(9)->open, nullptr) << "the group style opens the group's table";
    ASSERT_EQ(capPanelWork(9)->state, 4u) << "faded in and holding";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    expectGolden(a, "caption_grouptable.png");
}

TEST_F(CaptionPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    for (int panel : {1, 7, 10}) {
        std::vector<uint32_t> pictures[2];
        for (int gl = 0; gl < 2; gl++) {
            if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
            std::string why;
            const bool opened = open(why, panel == 10 ? kLeagueStyle : 0);
            if (opened) {
                if (panel == 7) {
                    squadOf(0);
                    hudSquadNamesCreate();
                    hudSquadListsCreate();
                }
                if (panel == 10) leagueRound();
                showPanel(panel, panel == 7 ? 21 : 4);
            }
            const bool drawn = opened && draw(pictures[gl], why);
            TearDown();
            packs.clear();
            if (gl) hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
            ASSERT_TRUE(drawn) << why;
        }
        c9ExpectNearSoftware(pictures[0], pictures[1], C9_GL_OFF_PER_MILLE, "panel " + std::to_string(panel));
    }
}

}  // namespace

// The emblems stand at their own parts, in their own colours: the card's
// state changes while it fades in, and the layout must not put both emblems
// back at the anchor part; the fade gives the corners whole colours.
TEST_F(CaptionPicture, MatchCardEmblemsKeepTheirPartsThroughTheLayoutsSteps) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    showPanel(1, 4);
    const CapPanel* p = capPanelWork(1);
    SpriteGroup* g = capPanelSprites(p);
    ASSERT_NE(g, nullptr);
    for (uint32_t side = 0; side < 2; side++) {
        Sprite2D* s = sprGroupGetSprite(g, int(side));
        ASSERT_NE(s, nullptr);
        float part[4] = {0, 0, 0, 0}, at[4] = {0, 0, 0, 0};
        ASSERT_NE(sprLayoutGetPartRect(p->layouts[0], side, part), nullptr);
        sprGetPosition(s, at);
        EXPECT_EQ(at[0] + s->corners[0].x, part[0]) << "side " << side;
        EXPECT_EQ(at[1] + s->corners[0].y, part[1]) << "side " << side;
        EXPECT_EQ(s->corners[3].x - s->corners[0].x, part[2]) << "side " << side;
        EXPECT_NE(s->texture, nullptr) << "side " << side;
        EXPECT_EQ(s->visible, 1) << "side " << side;
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(std::vector<uint8_t>(s->colours[c], s->colours[c] + 4), (std::vector<uint8_t>{255, 255, 255, 255}))
                << "faded in: the emblem in its own colours, opaque; side " << side << " corner " << c;
    }
}
