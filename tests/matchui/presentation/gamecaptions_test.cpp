// The caption panels in whole games, headless with the default data folder,
// the preset pairing started from the main menu: each panel's routines are
// watched in the panel table, which both hosts run them through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "matchui/modes/offlinematch.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudkit.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/text.h"
#include "matchui/preset.h"
#include "matchui/presenter.h"
#include "matchui/presentation/flow.h"
#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/png.h"
#include "support/reset.h"
#include "ui/nowloading.h"
#include "ui/resultflow.h"

namespace {

CaptionPanelSlot gOwn[CAP_PANELS];
// One row per opening or closing: "L8" the now-loading screen opened panel 8,
// "S1:180" the shell opened panel 1 for 180 frames, "x1" panel 1 closed.
std::vector<std::string> gLog;
// The alphas the now-loading host gave a panel, in order.
std::vector<int> gAlphas;
bool gPresentation;
// Set while the loading screen starts its presenter: its openings are "L".
bool gFromLoading;
PresenterSlot gOwnPresenter[HUD_PRESENTER_SLOTS];

char hostLetter() { return gFromLoading ? 'L' : 'S'; }

// What each panel the shell opened shows, by panel: its first texts.
std::string gShows[CAP_PANELS];
// With pictures asked for, the screen a few frames after each panel holds,
// by panel (written to C9_CAPTION_SHOTS when set, to be looked at).
bool gPictures;
int gPictureOf, gPictureWait;
constexpr int kPictureFrames = 4;
struct Picture {
    std::vector<uint32_t> px;
    uint32_t w = 0, h = 0;
};
Picture gPicture[CAP_PANELS];
void readAskedPicture() {
    if (!gPictureOf || --gPictureWait > 0) return;
    Picture& p = gPicture[gPictureOf];
    const HgSurface back = hostGfxBackBuffer();
    if (back && hostGfxSurfaceSize(back, &p.w, &p.h)) {
        p.px.resize(size_t(p.w) * p.h);
        if (!hostGfxReadSurface(back, p.px.data(), p.px.size())) p.px.clear();
        for (uint32_t& c : p.px) c |= 0xff000000u;
    }
    if (const char* dir = std::getenv("C9_CAPTION_SHOTS"); dir && !p.px.empty()) {
        std::ofstream(std::string(dir) + "/shell-panel-" + std::to_string(gPictureOf) + ".png", std::ios::binary)
            << c9PngEncode(p.px, p.w, p.h);
    }
    gPictureOf = 0;
    hostGfxSetDiscardPixels(true);
}
// The share of the picture's commonest colour, in percent.
uint32_t commonestShare(const Picture& p) {
    std::map<uint32_t, uint32_t> n;
    uint32_t most = 0;
    for (uint32_t c : p.px) most = std::max(most, ++n[c & 0xffffffu]);
    return p.px.empty() ? 100 : uint32_t(uint64_t(most) * 100 / p.px.size());
}
// How many of the match card's two emblem sprites had a picture once it held.
int gCardEmblems;
std::string textOf(int n, int slot) {
    const CapPanel* p = capPanelWork(n);
    Text2D* t = p ? capPanelText(p, slot) : nullptr;
    return t && t->string ? std::string(t->string) : std::string("<none>");
}
template <int N> void watchInit(int32_t d) {
    gLog.push_back(hostLetter() + std::to_string(N) + (hostLetter() == 'S' ? ":" + std::to_string(d) : ""));
    if (gOwn[N].init) gOwn[N].init(d);
}
// Once a panel holds (state 4, its first page for the standings), what it
// shows: the card's two team names, the conditions' temperature line, the
// group's name, the standings' first line.
template <int N> int watchUpdate() {
    const int done = gOwn[N].update ? gOwn[N].update() : 0;
    const CapPanel* p = capPanelWork(N);
    if (!gShows[N].empty() || !p || !p->open || p->state != 4) return done;
    if (gPictures && gPictureOf == 0) {
        // Drawn only for the frames of the picture: the whole game drawn is slow.
        hostGfxSetDiscardPixels(false);
        gPictureOf = N, gPictureWait = kPictureFrames;
    }
    if (N == 1) {
        gShows[N] = textOf(N, 1) + " v " + textOf(N, 2);
        // An emblem sprite without a texture draws as a white square.
        SpriteGroup* g = capPanelSprites(p);
        gCardEmblems = 0;
        for (int side = 0; side < 2; side++) {
            const Sprite2D* s = g ? sprGroupGetSprite(g, side) : nullptr;
            if (s && s->texture && s->texture->texture) gCardEmblems++;
        }
    }
    if (N == 2) gShows[N] = capConditionsTexts()->temperatureLine;
    if (N == 9) gShows[N] = textOf(N, 1);
    if (N == 10) gShows[N] = textOf(N, 1) + " " + textOf(N, 11) + " " + textOf(N, 22);
    return done;
}
template <int N> void watchExit() {
    gLog.push_back("x" + std::to_string(N));
    if (gOwn[N].exit) gOwn[N].exit();
}
template <int N> void watchAlpha(int a) {
    gAlphas.push_back(a);
    if (gOwn[N].setAlpha) gOwn[N].setAlpha(a);
}
template <int N> void watchPresenterStart(uint32_t frames) {
    gFromLoading = true;
    gOwnPresenter[N].start(frames);
    gFromLoading = false;
}
template <int N> void watch() {
    gOwn[N] = CaptionPanelTable[N];
    CaptionPanelTable[N] = CaptionPanelSlot{watchInit<N>, watchUpdate<N>, watchExit<N>, watchAlpha<N>, gOwn[N].setLayer};
    gOwnPresenter[N] = PresenterSlotTable[N];
    PresenterSlotTable[N].start = watchPresenterStart<N>;
}

// What the competitions' menus would have set up for the match: a league
// round of 14 clubs (competition type 11, a league of its own overlay style).
constexpr uint32_t kLeagueGameMode = 1;  ///< the competitions' game mode
constexpr int kLeagueType = 11, kLeagueFormat = 0, kLeagueClubs = 14;
// What the match is: a friendly, one with a league round on record, or the league's.
enum Competition { FRIENDLY, FRIENDLY_WITH_TABLE, LEAGUE, GROUP_STAGE };
Competition gCompetition;
void leagueRound() {
    cmpInterimTablesReset();
    CmpInterimTableSlot slots[kLeagueClubs];
    for (int i = 0; i < kLeagueClubs; i++) {
        slots[i] = CmpInterimTableSlot{i + 1, i};
        cmpInterimSetClub(i, CmpInterimClub{40 - 2 * i, i + 1, 0, 0, 0, 0, 0});
    }
    cmpInterimSetTable(slots, kLeagueClubs);
}

// A group competition's round (type 1, groups without knock-outs): a
// group of four clubs.
constexpr int kGroupType = 1, kGroupFormat = 2;
void groupRound() {
    constexpr uint32_t kClubs[4] = {3, 12, 5, 9};
    cmpInterimTablesReset();
    cmpInterimSetRound(1);
    for (int k = 0; k < 4; k++) {
        cmpInterimSetGroupIndex(k, k);
        cmpInterimSetGroupTeam(k, kClubs[k]);
        cmpInterimSetClub(k, CmpInterimClub{6 - 2 * k, k + 1, 0, 0, 0, 0, 0});
    }
}

void noteMode(uint32_t mode) {
    if (mode != SYS_MODE_5_MATCH_SHELL) return;
    if (gPresentation) PresentationFlag = 1;
    if (gCompetition == FRIENDLY_WITH_TABLE || gCompetition == LEAGUE) leagueRound();
    if (gCompetition == LEAGUE) {
        mtGameModeWord = kLeagueGameMode;
        cmpInterimSetCompType(kLeagueType);
        cmpInterimSetCompFormat(kLeagueFormat);
    }
    if (gCompetition == GROUP_STAGE) {
        groupRound();
        mtGameModeWord = kLeagueGameMode;
        cmpInterimSetCompType(kGroupType);
        cmpInterimSetCompFormat(kGroupFormat);
    }
}
uint32_t gMatchFrames;
void noteFrame(uint32_t) {
    readAskedPicture();
    // A few seconds of the match once the loading screen has gone.
    if (sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mnNowloadingGetState() == 1 && ++gMatchFrames > 120)
        pcPlatform.leaveLoop = 1;
}

// The pairing's match from the main menu; with a presentation before it
// when asked (the competitions' menus ask for one).
void playToKickOff(bool presentation, Competition competition = FRIENDLY, bool pictures = false) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    gPictures = pictures;
    gPictureOf = 0;
    for (Picture& p : gPicture) p = Picture{};
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};
    pcLaunch.frameLimit = 30000;
    hudResultReset();
    watch<1>(); watch<2>(); watch<3>(); watch<4>(); watch<5>(); watch<6>();
    watch<7>(); watch<8>(); watch<9>(); watch<10>(); watch<11>();
    gLog.clear();
    for (std::string& shown : gShows) shown.clear();
    gCardEmblems = -1;
    gAlphas.clear();
    gMatchFrames = 0;
    gPresentation = presentation;
    gCompetition = competition;
    sysModeObserver = noteMode;
    pcFrameObserver = noteFrame;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    capPanelsReset();
    hudPresenterSlotsReset();
    hostGfxSetDiscardPixels(true);
    gPictures = false;
}

std::string joined() {
    std::string s;
    for (const std::string& e : gLog) s += (s.empty() ? "" : " ") + e;
    return s;
}

}  // namespace

// A match from the menus: while it loads, the loading screen shows the side's
// line-up panel over the match picture and fades it with itself: the panel's
// alpha rises from 0, and the screen's close takes it back down to 0.
TEST(GameCaptions, TheLoadingScreenShowsTheLineupAndFadesItWithItself) {
    playToKickOff(false);
    EXPECT_EQ(joined(), "L8 x8") << "the pairing's line-up choice is not 2: side 1's panel";
    ASSERT_FALSE(gAlphas.empty());
    int most = 0;
    size_t mostAt = 0;
    for (size_t i = 0; i < gAlphas.size(); i++)
        if (gAlphas[i] > most) most = gAlphas[i], mostAt = i;
    EXPECT_GT(most, 128) << "the panel is seen";
    EXPECT_EQ(gAlphas.front(), 0) << "it comes in from nothing";
    // The screen's close takes it down with the picture, then its clean-up ends it.
    EXPECT_LT(gAlphas.back(), most / 4) << "it goes with the screen";
    for (size_t i = mostAt + 1; i < gAlphas.size(); i++) EXPECT_LE(gAlphas[i], gAlphas[i - 1]) << "at " << i;
}

// A match with the presentation before it: the loading screen still shows
// its line-up while the shell loads; the shell's script (the short script 5
// of a stadium-0 ground) opens the match card for half the stadium view's
// caption time as the stadium view sets up, the loading screen closes at its
// fade-in (and lets go of the caption data the shell holds too), the
// conditions follow once the card has gone and stay until the stadium view
// ends, then the notice of the group scene for half its time.
TEST(GameCaptions, TheShellShowsTheCardThenTheConditionsThenTheNotice) {
    playToKickOff(true);
    EXPECT_EQ(joined(), "L8 S1:180 x8 x1 S2:0 x2 S3:90 x3");
    EXPECT_EQ(capLoaderWork(), nullptr) << "the shell's tear-down let go of the caption data";
    // The shell's overlay load fills the emblem slots after the menus have let
    // go of the emblem atlases: it loads them over the fill.
    EXPECT_EQ(gCardEmblems, 2) << "both emblems have their pictures";
}

// A league match with the presentation before it: the stadium view shows the
// match card, then the conditions for the view's caption time, then the
// league's standings for the rest of the view; the notice of the group scene
// follows. The standings' rows are the round's table, two pages of it.
TEST(GameCaptions, ALeagueMatchShowsTheCardTheConditionsThenTheStandings) {
    playToKickOff(true, LEAGUE);
    EXPECT_EQ(joined(), "L8 S1:180 x8 x1 S2:360 x2 S10:400 x10 S3:90 x3") << "the standings for the 400 frames left";
    EXPECT_EQ(capStandingsWork().rowCount, kLeagueClubs);
    EXPECT_EQ(capStandingsWork().framesPerPage, 160) << "two pages share the 320 frames between the fades";
    EXPECT_EQ(capStandingsWork().firstRow, 20) << "both pages were shown before it faded out";
    // What each showed: the two teams, the day's temperature, the table's first club.
    EXPECT_EQ(gShows[1], std::string(hudTeamNameById(mtMatchSetup.teamId[0])) + " v " +
                             hudTeamNameById(mtMatchSetup.teamId[1]));
    EXPECT_EQ(gCardEmblems, 2) << "both emblems have their pictures";
    EXPECT_NE(gShows[2].find(" C"), std::string::npos) << gShows[2];
    EXPECT_EQ(gShows[10], std::string("1 ") + hudTeamNameById(1) + " 40");
    EXPECT_EQ(capLoaderWork(), nullptr);
}

// A group competition's match: the group's table takes the standings' turn.
TEST(GameCaptions, AGroupMatchShowsTheCardTheConditionsThenTheGroupsTable) {
    playToKickOff(true, GROUP_STAGE);
    EXPECT_EQ(joined(), "L8 S1:180 x8 x1 S2:360 x2 S9:400 x9 S3:90 x3");
    EXPECT_EQ(capGroupRows()[1].teamId, 12u) << "the group's second club";
    EXPECT_EQ(gShows[9].rfind("Group ", 0), 0u) << gShows[9];
}

// A single friendly: its overlay style (caption kind 0) opens no table, so the
// conditions stay up to the stadium view's end even with a league round on
// record: the Parts give a friendly the card and the conditions only.
TEST(GameCaptions, AFriendlyShowsNoTableEvenWithALeagueRoundOnRecord) {
    playToKickOff(true, FRIENDLY_WITH_TABLE);
    EXPECT_EQ(joined(), "L8 S1:180 x8 x1 S2:0 x2 S3:90 x3");
}

// The league match's pre-match sequence drawn: the card, the conditions and
// the standings each reach the screen in turn over the stadium view.
TEST(GameCaptions, ALeagueMatchsShellSequenceIsDrawnInTurn) {
    playToKickOff(true, LEAGUE, true);
    EXPECT_EQ(joined(), "L8 S1:180 x8 x1 S2:360 x2 S10:400 x10 S3:90 x3");
    EXPECT_EQ(gCardEmblems, 2);
    for (int n : {1, 2, 10}) {
        ASSERT_FALSE(gPicture[n].px.empty()) << "panel " << n << " was drawn";
        EXPECT_LT(commonestShare(gPicture[n]), 90u) << "panel " << n << ": a varied picture";
    }
    EXPECT_NE(gPicture[1].px, gPicture[2].px);
    EXPECT_NE(gPicture[2].px, gPicture[10].px);
}
