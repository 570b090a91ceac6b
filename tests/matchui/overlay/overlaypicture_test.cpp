// The match overlay drawn on the software device from the generated data:
// the scoreboard at 2-1 with the clock at 55:05, then the score pop-up over
// it; exactly the golden pictures. C9_WRITE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/scoreboard.h"
#include "matchui/overlay/scorepopup.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/kickorder.h"
#include "matchui/result/kickorderview.h"
#include "match/control/padcontrol.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/emblematlas.h"
#include "support/menuframe.h"
#include "support/nowloadingscreen.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/text.h"
#include "ui/menufileid.h"
#include "ui/texreg.h"
#include "ui/textpack.h"
#include "matchui/overlay/playercard.h"
#include "matchui/modes/hudrecord.h"
#include "match/core/person.h"
#include "match/camera/records/stats.h"
#include "support/records.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff306040u;
constexpr uint32_t kStyle0Layout = 0x101F5;
constexpr uint16_t kHomeTeam = 3, kAwayTeam = 12;  ///< two sides of unlike emblems

// The clock at minute:second of period p (60 frames a second, the shortest match).
void clockAt(int p, int minute, int second) {
    mtSetPeriod(uint8_t(p));
    recStartPeriod(p);
    const uint32_t units = uint32_t(minute * 60 + second) * 60;  // F units a game second
    const uint32_t played = (units + 17) / 18;                    // 18 units a frame
    mtRemainingTicks = recClock.periodTicks - played;
}

class OverlayPicture : public ::testing::Test {
protected:
    bool open(std::string& why) {
        if (!c9MenuPictureStart(kW, kH, why)) return false;
        if (!c9NowloadingDataLoad(why)) return false;
        if (!c9MenuLayoutsRegister({kStyle0Layout})) return (why = "the style layout was refused"), false;
        // The period names on language row 1, the overlay's own texts in pack 11.
        for (int row : {1, 11}) {
            packs.push_back(uiTextPack(row, 0));
            if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                    memGetCurrentHeap()))
                return (why = "a text pack was refused"), false;
        }
        // The game has its built-in teams' names by now: both sides are named,
        // and the match's loading has the emblem pictures in.
        dbTeamTableInit();
        if (!fixture::storeEmblemAtlases()) return (why = "the emblem atlases were refused"), false;
        mtMatchSetup.teamId[0] = kHomeTeam;
        mtMatchSetup.teamId[1] = kAwayTeam;
        hudDigitListsCreate();
        hudEmblemSlotsFill();  // the load sequence's lists step, before the task
        mtHudClearAll();
        mtGameModeWord = 0;
        mtFramesPerSecond = 60;
        mtMatchLength = 0;
        DisplayOptionsWord = DISPLAY_CLOCK | DISPLAY_SCORE;
        recTeams[0].goals = 2;
        recTeams[1].goals = 1;
        clockAt(1, 10, 5);
        hudTaskStart();
        mtHudRequest00SetAll();  // display options applied, then shown
        return true;
    }
    bool draw(std::vector<uint32_t>& picture, std::string& why) {
        return c9MenuPicture([](bool draw) { c9NowloadingFrame(draw); }, kW, kH, kBackground, picture, why);
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) c9NowloadingFrame(false);
    }
    void TearDown() override {
        if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
        hudTextListsDestroy();
        hudEmblemReleaseReset();
        hudEmblemRelease();
        sprLayoutReset();
        sprResPackReset();
    }
    std::vector<PackBytes> packs;
};

void expectGolden(const std::vector<uint32_t>& a, const char* name) {
    c9ExpectGolden(a, kW, kH, name);
}

// Pixels of the picture unlike the background inside a screen rectangle.
int drawnIn(const std::vector<uint32_t>& p, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) n += (p[size_t(j + 224) * kW + size_t(i + 256)] | 0xff000000u) != kBackground;
    return n;
}

// Distinct colours inside a screen rectangle: a quad without its picture has one.
size_t coloursIn(const std::vector<uint32_t>& p, int x, int y, int w, int h) {
    std::vector<uint32_t> seen;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) seen.push_back(p[size_t(j + 224) * kW + size_t(i + 256)] | 0xff000000u);
    std::sort(seen.begin(), seen.end());
    return size_t(std::unique(seen.begin(), seen.end()) - seen.begin());
}
std::vector<uint32_t> pixelsIn(const std::vector<uint32_t>& p, int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) out.push_back(p[size_t(j + 224) * kW + size_t(i + 256)]);
    return out;
}

TEST_F(OverlayPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    for (int popup = 0; popup < 2; popup++) {
        std::vector<uint32_t> pictures[2];
        for (int gl = 0; gl < 2; gl++) {
            if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
            std::string why;
            const bool opened = open(why);
            if (opened) {
                frames(40);
                if (popup) {
                    mtHudSceneCaptionA();
                    frames(80);
                }
            }
            const bool drawn = opened && draw(pictures[gl], why);
            TearDown();
            packs.clear();
            if (gl) hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
            ASSERT_TRUE(drawn) << why;
        }
        c9ExpectNearSoftware(pictures[0], pictures[1], C9_GL_OFF_PER_MILLE, popup ? "pop-up" : "scoreboard");
    }
}

TEST_F(OverlayPicture, ScoreboardAtTwoOneWithTheClockAt5505) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    frames(40);  // the overlay fades in by 32 a frame
    ASSERT_EQ(hudScoreboardShownStep(), 1) << "score and clock, ends changed";
    ASSERT_STREQ(hudScoreboardText(3), "55");
    ASSERT_STREQ(hudScoreboardText(4), "05");
    std::vector<uint32_t> a, b;
    ASSERT_TRUE(draw(a, why)) << why;
    frames(1);
    ASSERT_TRUE(draw(b, why)) << why;
    EXPECT_EQ(a, b) << "a still clock draws the same picture every frame";
    if (const char* out = std::getenv("C9_OVERLAY_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, -244, -212, 112, 28), 1000) << "the score box in the top-left corner";
    EXPECT_GT(drawnIn(a, -130, -212, 92, 28), 1000) << "the clock box beside it";
    EXPECT_EQ(drawnIn(a, -200, 0, 400, 100), 0) << "nothing over the pitch above the radar";
    EXPECT_GT(drawnIn(a, -62, 107, 123, 92), 5000) << "the radar at the bottom middle";
    EXPECT_EQ(drawnIn(a, -200, 107, 130, 92) + drawnIn(a, 70, 107, 130, 92), 0) << "nothing beside the radar";
    // The emblem boxes beside the score: each team's own picture.
    EXPECT_GT(coloursIn(a, -238, -208, 20, 20), 2u) << "the home emblem is a picture";
    EXPECT_GT(coloursIn(a, -158, -208, 20, 20), 2u) << "the away emblem is a picture";
    EXPECT_NE(pixelsIn(a, -238, -208, 20, 20), pixelsIn(a, -158, -208, 20, 20)) << "two teams, two emblems";
    expectGolden(a, "overlay_scoreboard.png");
}

TEST_F(OverlayPicture, ScorePopupAtRestOverThePitch) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    frames(40);
    mtHudSceneCaptionA();  // the goal scene's request
    for (int i = 0; i < 120 && hudScorePopupStep() != 4; i++) frames(1);
    ASSERT_EQ(hudScorePopupStep(), 4) << "slid in and held";
    frames(30);  // the slide has come to rest
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_POPUP_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, -140, 110, 280, 62), 4000) << "the box at rest";
    EXPECT_EQ(drawnIn(a, -244, -212, 112, 28), 0) << "the scoreboard stands aside while it shows";
    expectGolden(a, "overlay_popup.png");
}

// A notice at the top right: its plate and its words in the dark ink on it
// (a plate without its words is only the plate's own colour over the pitch).
TEST_F(OverlayPicture, NoticeShowsItsWordsOnItsPlate) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    frames(40);
    mtHudRequest20Set(4);  // a direct free kick
    mtHudRequest20Mark();
    frames(20);  // faded in
    ASSERT_EQ(hudNoticeAIsShowing(4), 1);
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_NOTICE_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, 44, -212, 200, 24), 4000) << "the plate";
    int ink = 0;
    for (uint32_t p : pixelsIn(a, 44, -212, 200, 24)) {
        const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
        ink += b > r + 10 && b > g + 10;
    }
    EXPECT_GT(ink, 100) << "the words in their ink";
    EXPECT_EQ(drawnIn(a, 44, -186, 200, 30), 0) << "nothing under the plate";
    expectGolden(a, "overlay_notice.png");
}

// A substitution caption of two over the pitch: both boxes drawn at the
// bottom left, the names and numbers of the players in them.
TEST_F(OverlayPicture, SubstitutionCaptionOfTwoOverThePitch) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    for (int side = 0; side < 2; side++) {
        std::snprintf(mtSquad[side * 32 + 3].name, sizeof mtSquad[0].name, "%s", side ? "BAKER" : "ADAMS");
        std::snprintf(mtSquad[side * 32 + 14].name, sizeof mtSquad[0].name, "%s", side ? "DAVIS" : "CLARK");
        mtSquad[side * 32 + 3].rosterSlotByte = 7;
        mtSquad[side * 32 + 14].rosterSlotByte = 14;
    }
    frames(40);
    const uint32_t sides[2] = {0, 1}, outs[2] = {3, 3}, ins[2] = {14, 14};
    mtHudListCaption(2, sides, outs, ins);
    frames(40);  // built, faded in and held
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_SUBS_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, -244, 100, 290, 52), 8000) << "the first substitution's box";
    EXPECT_GT(drawnIn(a, -244, 158, 290, 52), 8000) << "the second's below it";
    EXPECT_EQ(drawnIn(a, 60, 100, 180, 110), 0) << "nothing beside them";
    for (int side = 0; side < 2; side++) {
        std::snprintf(mtSquad[side * 32 + 3].name, sizeof mtSquad[0].name, "%s", "");
        std::snprintf(mtSquad[side * 32 + 14].name, sizeof mtSquad[0].name, "%s", "");
    }
}

// The player card at a booking over the pitch: its box at the left middle
// with the player's number, name, age and height, his goals row, his two
// cautions and the side's emblem; nothing beside it.
TEST_F(OverlayPicture, PlayerCardAtABookingOverThePitch) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    // The overlay's icon sheet (menu data row 2) comes with the match's loading.
    PackBytes icons;
    ASSERT_TRUE(uiMenuRowPack(2, "/usr/share/fonts/truetype", icons, why)) << why;
    ASSERT_TRUE(sprTexPackOnLoad(mnMenuFileId(2), c9MenuHeapCopy(icons), uint32_t(icons.size()), memGetCurrentHeap(),
                                 memGetCurrentHeap()));
    hudExit();
    hudTaskStart();
    mtHudRequest00SetAll();
    mtPersons[9].team = 1;
    mtPersons[9].squadSlot = 4;
    mtPersons[9].formationPos = 3;
    SquadParamRecord& r = mtSquad[32 + 4];
    std::snprintf(r.name, sizeof r.name, "%s", "FOSTER");
    r.rosterSlotByte = 10;
    r.ability[9] = 10u << 2 | 35u << 14;
    r.yellowCards = 2;
    recStatsInit();
    recTestSetGoals(1, 4, 1);
    frames(40);
    mtHudNameCaption(9);
    frames(40);  // faded in and held
    ASSERT_EQ(hudCardView().state, 4);
    ASSERT_NE(mmHudTexture(0), nullptr) << "the overlay's icon picture";
    for (int n = HUD_CARD_SPRITE_EMBLEM; n <= HUD_CARD_SPRITE_CARD_B; n++) EXPECT_EQ(hudCardSpriteVisible(n), 1) << "sprite " << n;
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_CARD_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, -244, 20, 210, 94), 12000) << "the card's box";
    EXPECT_EQ(drawnIn(a, -20, 20, 200, 94), 0) << "nothing beside it";
    expectGolden(a, "overlay_card.png");
    r.name[0] = 0;
    r.yellowCards = 0;
    r.ability[9] = 0;
    recStatsInit();
}

// The kicker-order screen over the pitch: the title bar, both sides' panels
// of eleven named rows, the cursor frame on the first row of the side the
// keyboard plays, and that side's footer below its panel.
TEST_F(OverlayPicture, KickerOrderScreenOverThePitch) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    // The game has its label font from the boot and the overlay's icon sheet
    // (menu data row 2) from the match's loading.
    PackBytes font, icons;
    ASSERT_TRUE(uiFontBuild(*uiFontRow(KICK_VIEW_FONT), "/usr/share/fonts/truetype", {}, font, why)) << why;
    ASSERT_EQ(sprTextFontStore(KICK_VIEW_FONT, c9MenuHeapCopy(font), uint32_t(font.size())), 1);
    ASSERT_TRUE(uiMenuRowPack(2, "/usr/share/fonts/truetype", icons, why)) << why;
    ASSERT_TRUE(sprTexPackOnLoad(mnMenuFileId(2), c9MenuHeapCopy(icons), uint32_t(icons.size()), memGetCurrentHeap(),
                                 memGetCurrentHeap()));
    static const char* const kNames[11] = {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS", "FOSTER",
                                           "GREEN", "HUGHES", "IRVING", "JONES", "KING"};
    for (int side = 0; side < 2; side++)
        for (int n = 0; n < 11; n++) {
            SquadParamRecord& p = mtSquad[side * 32 + mtTeamBlock[side].roster[n]];
            std::snprintf(p.name, sizeof p.name, "%s", kNames[n]);
            p.rosterSlotByte = uint8_t(n);
            p.usable = 1;
        }
    mtSquad[mtTeamBlock[0].roster[4]].yellowCards = 1;
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    frames(40);
    kickOrderReset();
    kickOrderOpen();
    kickOrderDone();  // the first frame shows the cursor
    frames(2);
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_KICKORDER_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    for (int side = 0; side < 2; side++) {
        const int x = int(KICK_VIEW_PANEL_X[side]);
        EXPECT_GT(drawnIn(a, x, int(KICK_VIEW_PANEL_Y), 236, 243), 236 * 243 * 9 / 10) << "side " << side << "'s panel";
        // A name row holds the panel's colour and the letters' own.
        EXPECT_GT(coloursIn(a, x + 82, int(KICK_VIEW_PANEL_Y) + 3 * 22 + 3, 60, 16), 2u) << "side " << side << "'s names";
    }
    EXPECT_GT(drawnIn(a, -248, int(KICK_VIEW_FOOTER_Y), 236, 24), 236 * 24 * 9 / 10) << "the keyboard side's footer";
    EXPECT_EQ(drawnIn(a, 12, int(KICK_VIEW_FOOTER_Y), 236, 24), 0) << "no footer for the computer's side";
    EXPECT_NE(pixelsIn(a, -246, int(KICK_VIEW_PANEL_Y) + 2, 20, 18), pixelsIn(a, 14, int(KICK_VIEW_PANEL_Y) + 2, 20, 18))
        << "the cursor frame on side 0's first row only";
    kickOrderClose();
    hudSquadListsDestroy();
    expectGolden(a, "kickorder_screen.png");
}

}  // namespace
