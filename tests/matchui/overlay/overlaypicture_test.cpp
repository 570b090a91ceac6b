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
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/radar.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "matchui/overlay/onlineelems.h"
#include "net/online/online.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"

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

// The overlay's icon sheet (menu data row 2), which the match's loading
// brings, and the overlay built again so that its sprites take it.
bool iconsIn(std::string& why) {
    PackBytes icons;
    if (!uiMenuRowPack(2, "/usr/share/fonts/truetype", icons, why)) return false;
    if (!sprTexPackOnLoad(mnMenuFileId(2), c9MenuHeapCopy(icons), uint32_t(icons.size()), memGetCurrentHeap(),
                          memGetCurrentHeap()))
        return (why = "the icon sheet was refused"), false;
    hudExit();
    hudTaskStart();
    mtHudRequest00SetAll();
    return true;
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
    // An online match's overlay built by the loader, as a match builds it,
    // with the banner, every indicator and side 0's label asked for, at the
    // mark's brightest.
    bool onlineUp(std::string& why) {
        hudExit();
        // The rest of what the loader keeps: the common, panels', result and replay panel layouts.
        if (!c9MenuLayoutsRegister({0x10201, 0x10242, 0x10204, 0x10205})) return (why = "a layout was refused"), false;
        // The online pause's words (row 3) and the pause's (row 12), in by now.
        for (int row : {3, 12}) {
            packs.push_back(uiTextPack(row, 0));
            if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                    memGetCurrentHeap()))
                return (why = "a text pack was refused"), false;
        }
        netInterimSetRole(1);  // the host: player 1, side 0
        netRestartCounter = 10;
        SideOutOfPossession[0] = 0;
        reserve[1] = 2;
        reserve[2] = 11;  // shows 9
        reserveFlip[1] = 3;
        hudResLoadStart();
        for (int steps = 0; !hudResLoadStep(); steps++)
            if (steps == 50) return (why = "the loader never finished"), false;
        if (!hudReserveBanner.alive || !hudPeerIndicators.alive) return (why = "no online pieces"), false;
        mtHudRequest00SetAll();
        frames(40);
        hudBannerPulseCounter = 0;  // the pulse carries on across matches: start it afresh
        hudBannerPulseDirection = 1;
        hudReserveBannerSet(1, 0, 0);
        for (int i : {0, 1, 2, 3}) hudPeerIndicatorSet(i, 1);
        hudControllerLabelSet(1, 1);  // online, side 0's own label
        frames(24);                   // the mark's pulse at its top; the flashes within their second
        return true;
    }
    static void onlineDown() {
        netInterimReset();
        netRestartCounter = 0;
        reserve[1] = reserve[2] = reserveFlip[1] = 0;
    }
    // A person moved by the scene's own motion record; scenesDown puts his back.
    void stage(int n, MotionCtrl* ctrl) {
        if (!staged[n]) savedMotion[n] = mtPersons[n].motion;
        staged[n] = true;
        mtPersons[n].motion = ctrl;
    }
    // The radar over a match: both elevens on three lines and the keeper in
    // their halves, the ball in the right half, pad 0 on the home side's 10.
    bool radarUp(std::string& why) {
        DisplayOptionsWord |= DISPLAY_RADAR;  // at full strength
        if (!iconsIn(why)) return false;
        // A side's ten outfield players on three lines and the keeper, mirrored for the other side.
        constexpr float kLines[11][2] = {{-12500, 0},    {-8000, -6000}, {-8000, -2000}, {-8000, 2000},
                                         {-8000, 6000},  {-3500, -6500}, {-3500, -2200}, {-3500, 2200},
                                         {-3500, 6500},  {-1500, -2500}, {-1500, 2500}};
        for (int n = 1; n <= 22; n++) {
            const int side = n <= 11 ? 0 : 1, k = (n - 1) % 11;
            mtPersons[n].team = uint8_t(side);
            mtPersons[n].pos[0] = side ? -kLines[k][0] : kLines[k][0];
            mtPersons[n].pos[2] = side ? -kLines[k][1] : kLines[k][1];
            sceneCtrl[n] = MotionCtrl{};
            sceneCtrl[n].active = 1;
            stage(n, &sceneCtrl[n]);
        }
        mtBall->pos[0] = 5000;
        mtBall->pos[2] = -3000;
        for (auto& r : PadControlRecords) r.person = 0xFF;
        PadControlRecords[0].person = 10;
        PadControlRecords[0].padSlot = 0;
        const uint8_t home[4] = {230, 40, 40, 255}, away[4] = {250, 250, 250, 255};
        hudRadarSetTeamColours(home, away);
        frames(40);
        return true;
    }
    // The controlled players' plates: pad 0's player (5) on the screen, pad
    // 1's (16) 100 units past its right edge.
    bool platesUp(std::string& why) {
        if (!iconsIn(why)) return false;
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        sysViewSetScreenDist(1000);
        const int persons[2] = {5, 16};
        const float at[2][2] = {{-60, 20}, {256 + 100, -40}};
        for (int i = 0; i < 2; i++) {
            MotionCtrl& ctrl = sceneCtrl[persons[i]];
            ctrl = MotionCtrl{};
            sceneObject[i] = EngineObject{};
            ctrl.object = &sceneObject[i];
            ctrl.active = 1;
            sceneObject[i].visible = 1;
            // The projected words for a screen point: over the depth (2) times the screen distance.
            sceneObject[i].depth = 2;
            sceneObject[i].screenX = (at[i][0] + 2048) * 2000 - 2048;
            sceneObject[i].screenY = (at[i][1] + 2048) * 2000 - 2048;
            stage(persons[i], &ctrl);
        }
        for (auto& r : PadControlRecords) r.person = 0xFF;
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].person = 5;
        PadControlRecords[1].padSlot = 1;
        PadControlRecords[1].person = 16;
        for (int i = 0; i < 40; i++) {
            hudNamePlatesRequest();
            frames(1);
        }
        return true;
    }
    void scenesDown() {
        for (int n = 0; n < MT_PERSONS; n++)
            if (staged[n]) mtPersons[n].motion = savedMotion[n];
        std::fill(std::begin(staged), std::end(staged), false);
        if (sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH) sysModeSet(0, 0);
    }
    void TearDown() override {
        scenesDown();
        if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
        hudTextListsDestroy();
        hudEmblemReleaseReset();
        hudEmblemRelease();
        sprLayoutReset();
        sprResPackReset();
    }
    std::vector<PackBytes> packs;
    MotionCtrl sceneCtrl[MT_PERSONS] = {};
    EngineObject sceneObject[2] = {};
    MotionCtrl* savedMotion[MT_PERSONS] = {};
    bool staged[MT_PERSONS] = {};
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
    enum : int { SCOREBOARD, POPUP, ONLINE, RADAR, PLATES };
    constexpr const char* kShots[5] = {"scoreboard: ", "pop-up: ", "online pieces: ", "radar: ", "plates: "};
    for (int shot = SCOREBOARD; shot <= PLATES; shot++) {
        std::vector<uint32_t> pictures[2];
        for (int gl = 0; gl < 2; gl++) {
            if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
            std::string why;
            bool opened = open(why);
            if (opened && shot == RADAR) opened = radarUp(why);  // as their golden pictures are set up
            if (opened && shot == PLATES) opened = platesUp(why);
            if (opened && shot <= ONLINE) {
                frames(40);
                if (shot == POPUP) {
                    mtHudSceneCaptionA();
                    frames(80);
                }
                if (shot == ONLINE) opened = onlineUp(why);
            }
            const bool drawn = opened && draw(pictures[gl], why);
            TearDown();
            if (shot == ONLINE) onlineDown();
            packs.clear();
            if (gl) hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
            ASSERT_TRUE(drawn) << why;
        }
        c9ExpectNearSoftware(pictures[0], pictures[1], C9_GL_OFF_PER_MILLE, kShots[shot]);
        // The radar's and the plates' own boxes by the same rule: a plate is
        // too small a part of the whole picture to break it alone.
        struct Box {
            int x, y, w, h;
        };
        constexpr Box kRadarBox = {-62, 107, 123, 92}, kPlateBoxes[2] = {{-70, -20, 20, 36}, {230, -74, 26, 48}};
        std::vector<Box> boxes;
        if (shot == RADAR) boxes = {kRadarBox};
        if (shot == PLATES) boxes = {kPlateBoxes[0], kPlateBoxes[1]};
        for (const Box& b : boxes)
            c9ExpectNearSoftware(pixelsIn(pictures[0], b.x, b.y, b.w, b.h), pixelsIn(pictures[1], b.x, b.y, b.w, b.h),
                                 C9_GL_OFF_PER_MILLE,
                                 std::string(kShots[shot]) + "the box at " + std::to_string(b.x) + ", " + std::to_string(b.y));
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


// The radar over a match: both elevens in their halves in their kits'
// colours, the ball in the right half, pad 0's marker on its player's dot.
TEST_F(OverlayPicture, RadarFollowsBothSidesAndTheBall) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    ASSERT_TRUE(radarUp(why)) << why;
    ASSERT_TRUE(mmHudSprite(RADAR_SLOT_BALL) && mmHudSprite(RADAR_SLOT_BALL)->visible);
    ASSERT_TRUE(mmHudSprite(RADAR_SLOT_PADS) && mmHudSprite(RADAR_SLOT_PADS)->visible) << "pad 0's marker";
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_RADAR_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    int red = 0, white = 0;
    for (uint32_t p : pixelsIn(a, -62, 107, 123, 92)) {
        const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
        red += r > 150 && g < 90 && b < 90;
        white += r > 200 && g > 200 && b > 200;
    }
    EXPECT_GT(red, 100) << "the home side's dots";
    EXPECT_GT(white, 100) << "the away side's dots";
    EXPECT_EQ(drawnIn(a, -200, 107, 130, 92) + drawnIn(a, 70, 107, 130, 92), 0) << "nothing beside the radar";
    expectGolden(a, "overlay_radar.png");
}

// The controlled players' plates over a match: pad 0's over its player on
// the screen, pad 1's stuck to the right edge with its arrow, its player
// 100 units past it.
TEST_F(OverlayPicture, PlatesStandOverTheirPlayersAndAtTheEdge) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    ASSERT_TRUE(platesUp(why)) << why;
    ASSERT_TRUE(mmHudSprite(HUD_PLATE_LABEL_SPRITE) && mmHudSprite(HUD_PLATE_LABEL_SPRITE)->visible);
    ASSERT_EQ(hudPlates.plate[1].arrow, PLATE_ARROW_RIGHT);
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_PLATES_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    EXPECT_GT(drawnIn(a, -66, -10, 12, 30), 20) << "pad 0's plate over its player";
    EXPECT_GT(drawnIn(a, 236, -70, 20, 40), 20) << "pad 1's at the right edge";
    EXPECT_EQ(drawnIn(a, -40, -80, 200, 60), 0) << "nothing between them";
    expectGolden(a, "overlay_plates.png");
}

// An online match's overlay with its own pieces shown: the reservation
// banner with its mark above the left panel's place, both players' counts
// with their flashes between the clock and the notices, and side 0's
// controller label at the top right. The loader builds the overlay, as a
// match does, so the label has the style's layout.
TEST_F(OverlayPicture, OnlinePiecesOverThePitch) {
    std::string why;
    ASSERT_TRUE(open(why)) << why;
    ASSERT_TRUE(onlineUp(why)) << why;
    ASSERT_EQ(hudReserveBanner.markAlpha, 230);
    ASSERT_EQ(hudControllerLabel.appliedFlags & 1u, 1u);
    std::vector<uint32_t> a;
    ASSERT_TRUE(draw(a, why)) << why;
    if (const char* out = std::getenv("C9_ONLINE_PICTURE")) std::ofstream(out, std::ios::binary) << c9PngEncode(a, kW, kH);
    // No panel's plate or mark beside it: the banner stands down on the gauge row's top.
    ASSERT_EQ(hudReserveBanner.anchorStep, 3);
    EXPECT_GT(drawnIn(a, -248, 152, 170, 44), 170 * 44 * 9 / 10) << "the banner at the left panel's place";
    EXPECT_GT(coloursIn(a, -244, 152, 50, 22), 2u) << "its heading";
    EXPECT_GT(drawnIn(a, -248, 126, 170, 22), 170 * 22 * 9 / 10) << "its mark above it";
    EXPECT_GT(coloursIn(a, -244, 126, 60, 22), 2u) << "the mark's words";
    EXPECT_EQ(drawnIn(a, 78, 104, 170, 70), 0) << "nothing at the right panel's";
    EXPECT_GT(coloursIn(a, -34, -210, 20, 20), 2u) << "the left count on its box";
    EXPECT_GT(coloursIn(a, 4, -210, 20, 20), 2u) << "the right count on its box";
    EXPECT_GT(drawnIn(a, 152, -184, 44, 24), 44 * 24 * 9 / 10) << "side 0's controller label";
    EXPECT_GT(coloursIn(a, 160, -182, 28, 20), 4u) << "its words";
    EXPECT_EQ(drawnIn(a, 200, -184, 44, 24), 0) << "no label for side 1";
    expectGolden(a, "overlay_online.png");
    hudExit();
    onlineDown();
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
