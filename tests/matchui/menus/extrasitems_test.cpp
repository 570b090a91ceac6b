// The extras' items on their own: the stadium tour's shuffled list, its skip
// of the locked stadium both ways and the two minutes each stadium stays;
// the trophy room's shelves, its model files read only after a win; the
// music player's held and fresh presses and its two backs.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/camera/director.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/musicplayer.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/tour.h"
#include "matchui/menus/trophyroom.h"
#include "matchui/unlocks.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

class ExtrasItems : public ::testing::Test {
protected:
    uint8_t block0[1024] = {};
    uint8_t* saved = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        mmTourReset();
        mmTrophyRoomReset();
        mmMusicPlayerReset();
        sndInterimReset();
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        sysSetVideoMode(60, 0);
    }
    static void press(uint32_t dir, uint32_t button, uint32_t fresh = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        mdslDirPress[0] = fresh;
    }
    static void release() { mdslDirRepeat[0] = mdslButton[0] = mdslDirPress[0] = 0; }
    static void afterFrame() {
        release();
        fileQueueStep();
        sysFadeStep();
    }
    static int count(uint8_t kind, uint32_t id) {
        int n = 0;
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == id) n++;
        return n;
    }
    static uint8_t runner;
    static void tourFrame(uint32_t button = 0) {
        press(0, button);
        mmStadiumTour(&runner);
        mnResQueueStep();
        afterFrame();
    }
    static void tourUntilRunning() {
        for (int i = 0; i < 300 && !(mmTourWork.state == 3 && mmTourWork.step == 1); i++) tourFrame();
        ASSERT_EQ(mmTourWork.state, 3);
    }
};
uint8_t ExtrasItems::runner;

// --- the stadium tour ---

TEST_F(ExtrasItems, TourListHoldsEveryStadiumOnceForEverySeed) {
    for (uint32_t seed : {1u, 2u, 77u, 123456u}) {
        sysRandomSeedAll(seed);
        mmTourShuffle();
        std::set<int> seen(mmTourWork.list, mmTourWork.list + MM_TOUR_STADIUMS);
        EXPECT_EQ(seen.size(), size_t(MM_TOUR_STADIUMS)) << seed;
        EXPECT_EQ(*seen.rbegin(), MM_TOUR_STADIUMS - 1) << seed;
        EXPECT_NE(mmTourWork.list[mmTourWork.index], MM_TOUR_LOCKED_RECORD) << "never starts on the locked one";
    }
}

// Forwards and backwards, without unlock flag 8 the tour never reaches
// record 23; with it every stadium comes. Back from the first is the last.
// A shuffle that puts the locked stadium first starts the tour on the next.
TEST_F(ExtrasItems, TourStartsPastTheLockedStadiumWhenTheShuffleLeadsWithIt) {
    bool found = false;
    sysRandomSeedAll(1);
    for (int tour = 0; tour < 5000 && !found; tour++) {
        mmTourShuffle();  // each tour draws on from where the last left the stream
        if (mmTourWork.list[0] != MM_TOUR_LOCKED_RECORD) continue;
        found = true;
        EXPECT_EQ(mmTourWork.index, 1) << "tour " << tour;
    }
    EXPECT_TRUE(found) << "a seed leading with the locked stadium";
}

TEST_F(ExtrasItems, TourSkipsTheLockedStadiumBothWaysUntilItsFlagIsSet) {
    for (int k = 0; k < MM_TOUR_STADIUMS; k++) mmTourWork.list[k] = uint8_t(k);
    EXPECT_EQ(mmTourStep(0, -1), 34) << "previous on the first stadium: the last";
    EXPECT_EQ(mmTourStep(22, 1), 24);
    EXPECT_EQ(mmTourStep(24, -1), 22);
    EXPECT_EQ(mmTourStep(34, 1), 0);
    for (int flag : {0, 1}) {
        mmSetExtraUnlocked(MM_TOUR_LOCK_FLAG, flag);
        for (int step : {1, -1}) {
            std::set<int> seen;
            int i = 0;
            for (int n = 0; n < 2 * MM_TOUR_STADIUMS; n++) {
                i = mmTourStep(i, step);
                seen.insert(mmTourWork.list[i]);
            }
            EXPECT_EQ(seen.count(MM_TOUR_LOCKED_RECORD), size_t(flag)) << "flag " << flag << " step " << step;
            EXPECT_EQ(seen.size(), size_t(MM_TOUR_STADIUMS - 1 + flag));
        }
    }
}

// Each stadium stays 120 seconds: 7200 frames at 60, 6000 at 50; the next
// brings a random time of day, season and weather in their ranges.
TEST_F(ExtrasItems, TourStadiumStaysTwoMinutesAtEitherVideoRate) {
    for (uint32_t rate : {60u, 50u}) {
        mmTourReset();
        sysSetVideoMode(rate, 0);
        tourUntilRunning();
        const uint32_t want = 120 * rate;
        EXPECT_EQ(mmTourStadiumFrames(), want);
        for (int change = 0; change < 3; change++) {
            const uint32_t shown = mmTourWork.shown;
            uint32_t frames = mmTourWork.frames;  // the first stadium's first frame ran with the opening
            while (mmTourWork.shown == shown && frames < 2 * want) {
                tourFrame();
                frames++;
            }
            EXPECT_EQ(frames, want) << "rate " << rate << " change " << change;
            EXPECT_EQ(mtMatchSetup.stadium, mmTourWork.list[mmTourWork.index]);
            EXPECT_LE(mtMatchSetup.night, 1);
            EXPECT_LE(mtMatchSetup.winterMonth, 1);
            EXPECT_EQ(mtSetupWeather == 2, mtSetupWeather != 0 && mtMatchSetup.winterMonth == 1);
            EXPECT_FLOAT_EQ(mmTourWork.fade, 1.0f) << "a new stadium fades in";
        }
    }
}

TEST_F(ExtrasItems, TourButtonsTakeTheNextOrPreviousStadiumOnTheNextFrameAndBackLeaves) {
    tourUntilRunning();
    const int first = mmTourWork.index;
    tourFrame(MDSL_B8);
    EXPECT_EQ(mmTourWork.index, first) << "not in the frame of the press";
    tourFrame();
    EXPECT_EQ(mmTourWork.index, mmTourStep(first, 1));
    tourFrame(MDSL_B7);
    tourFrame();
    EXPECT_EQ(mmTourWork.index, first);
    tourFrame(MDSL_CONFIRM);
    tourFrame();
    EXPECT_EQ(mmTourWork.index, mmTourStep(first, 1));
    runner = EX_4_TOUR;
    tourFrame(MDSL_BACK);
    for (int i = 0; i < 300 && runner != EX_7_RESTART; i++) tourFrame();
    EXPECT_EQ(runner, EX_7_RESTART);
    EXPECT_EQ(mmTourWork.state, 0) << "the next tour starts afresh";
}

// Every stadium of the tour is its own scene: the set-up's stadium, weather
// and time of day as an empty stadium, started once its files are in and
// stopped before the next loads; the end of the camera's clip moves the tour
// on at the next frame; leaving stops the scene and its effects.
std::vector<int> gCameraModes;
void recordCameraMode(int mode) {
    gCameraModes.push_back(mode);
    CameraModeByte = uint8_t(mode);
}

TEST_F(ExtrasItems, TourLoadsEachStadiumAsAnEmptySceneAndStopsItOnLeaving) {
    gCameraModes.clear();
    CameraModeByte = 0;
    mtSetCameraModeHandler(recordCameraMode);
    tourUntilRunning();
    EXPECT_EQ(gCameraModes, std::vector<int>({24})) << "the scene camera";
    auto sceneIsTheSetUps = [](const char* when) {
        EXPECT_EQ(mmTourWork.sceneOn, 1) << when;
        EXPECT_EQ(mtSceneOptions.stadium, mmTourWork.list[mmTourWork.index]) << when;
        EXPECT_EQ(mtSceneOptions.weather, mtSetupWeather) << when;
        EXPECT_EQ(mtSceneOptions.lighting, mtMatchSetup.night) << when;
        EXPECT_EQ(mtSceneOptions.level[0] | mtSceneOptions.level[1], 0) << "no supporters " << when;
        EXPECT_EQ(mtSceneOptions.crowdCode[0], SCENE_NO_CODE) << when;
        EXPECT_EQ(mtSceneOptions.crowdCode[1], SCENE_NO_CODE) << when;
        EXPECT_EQ(mtSceneOptions.teamColour[0] | mtSceneOptions.teamColour[1], 0) << "no team colours " << when;
        EXPECT_EQ(fxSceneOptions.supporters[0] | fxSceneOptions.supporters[1], 0) << when;
        EXPECT_EQ(fxIsEnabled(), 1) << when;
    };
    sceneIsTheSetUps("the first stadium");
    for (int change = 0; change < 4; change++) {
        const int before = mmTourWork.index;
        camClipSetDone = 1;  // the stadium clip's pass has ended
        tourFrame();
        EXPECT_EQ(camClipSetDone, 0) << "the cue is taken";
        EXPECT_EQ(mmTourWork.index, before) << "not in the frame of the cue";
        tourFrame();
        EXPECT_EQ(mmTourWork.index, mmTourStep(before, 1)) << "the next stadium on the next frame";
        EXPECT_EQ(mmTourWork.sceneOn, 0) << "the last stadium's scene stopped";
        tourFrame();
        sceneIsTheSetUps("after a change");
        EXPECT_EQ(gCameraModes.size(), size_t(3 + 2 * change)) << "the plain camera, then the scene camera again";
        EXPECT_EQ(gCameraModes.end()[-2], 0);
        EXPECT_EQ(gCameraModes.back(), 24);
    }
    runner = EX_4_TOUR;
    tourFrame(MDSL_BACK);
    for (int i = 0; i < 300 && runner != EX_7_RESTART; i++) tourFrame();
    ASSERT_EQ(runner, EX_7_RESTART);
    EXPECT_EQ(mmTourWork.sceneOn, 0);
    EXPECT_EQ(fxIsEnabled(), 0) << "the scene's effects stopped";
    EXPECT_EQ(gCameraModes.back(), 0) << "the scene camera stopped";
    mtSetCameraModeHandler(nullptr);
}

// Releasing the menu resources stops the menus' pad commands: the tour
// starts them again, or its buttons would never be seen.
TEST_F(ExtrasItems, TourStartsThePadCommandsTheMenuReleaseStopped) {
    int frames = 0;
    while (mmMenuResOpen() != 1 && frames++ < 300) {
        mnResQueueStep();
        fileQueueStep();
    }
    ASSERT_EQ(preMatchResLoaded, 1u);
    Mdsl_PadInit();
    tourUntilRunning();
    EXPECT_EQ(preMatchResLoaded, 0u) << "the tour released the menu resources";
    EXPECT_EQ(mdslActive, 1u);
}

// The year and capacity lines: "label " then the pack's format through the
// bounded formatter, so a pack text with a stray %s prints no pointer; a
// stadium without a capacity hides the third line.
TEST_F(ExtrasItems, TourTextsFormatThePackTextsWithTheBoundedFormatter) {
    const PackBytes pack = fixture::packFile({fixture::groupFile(
        0x12c, {{0x50, 0, "Opened"}, {0x51, 0, "in %d %s"}, {0x52, 0, "Seats"}, {0x53, 0, "%d people"}})});
    ASSERT_NE(sprResPackRegister(0x1077b, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
    for (int k = 0; k < MM_TOUR_STADIUMS; k++) mmTourWork.list[k] = uint8_t(k);
    mmTourWork.index = 2;  // record 2: row 0, 115000 seats, 1957
    mmStadiumTourTexts();
    EXPECT_EQ(std::string(mmTourWork.text[1]), "Opened in 1957 %s");
    EXPECT_EQ(std::string(mmTourWork.text[2]), "Seats 115000 people");
    EXPECT_EQ(mmTourWork.capacityShown, 1);
    mmTourWork.index = 0;  // record 0: row 34, no capacity
    mmStadiumTourTexts();
    EXPECT_EQ(mmTourWork.capacityShown, 0);
    EXPECT_EQ(std::string(mmTourWork.text[2]), "");
}

// --- the trophy room ---

int roomFrame(uint32_t dir = 0, uint32_t button = 0) {
    mdslDirRepeat[0] = dir;
    mdslButton[0] = button;
    const int r = mmTrophyRoom();
    mdslDirRepeat[0] = mdslButton[0] = 0;
    fileQueueStep();
    sysFadeStep();
    return r;
}

TEST_F(ExtrasItems, TrophyRoomWithoutAWinReadsNoModelAndItsShelvesJump) {
    for (int i = 0; i < 100 && mmTrophyWork.state != 2; i++) roomFrame();
    ASSERT_EQ(mmTrophyWork.state, 2);
    EXPECT_EQ(mmTrophyFilesRequested, 0u) << "no trophy won: no model file";
    EXPECT_EQ(mmTrophyWork.modelsAsked, 0);
    EXPECT_EQ(mmTrophyWork.sceneOn, 0);
    struct Move {
        int from;
        uint32_t dir;
        int to;
    };
    const Move kMoves[] = {{7, MDSL_DOWN, 0}, {16, MDSL_DOWN, 5}, {3, MDSL_DOWN, 12}, {3, MDSL_UP, 12},
                           {12, MDSL_UP, 3},  {6, MDSL_UP, 0},    {18, MDSL_DOWN, 5}, {15, MDSL_UP, 5},
                           {0, MDSL_LEFT, 18}, {18, MDSL_RIGHT, 0}, {8, MDSL_RIGHT, 9}, {5, MDSL_DOWN, 14}};
    for (const Move& m : kMoves) {
        mmTrophyWork.cursor = int8_t(m.from);
        sndInterimReset();
        roomFrame(m.dir);
        EXPECT_EQ(mmTrophyWork.cursor, m.to) << "from " << m.from;
        EXPECT_EQ(count(SND_REQ_CALL, MM_SOUND_CURSOR), 1);
    }
    int left = 0;
    for (int i = 0; i < 100 && !left; i++) left = roomFrame(0, i == 0 ? MDSL_BACK : 0);
    EXPECT_EQ(left, 1);
}

// A trophy with a club's bit shows the club only when that bit is won too;
// a won trophy asks for both model files.
TEST_F(ExtrasItems, TrophyRoomShowsTheClubOnlyWithItsExtraBit) {
    SystemUnlocks u{};
    mmUnlocksRead(&u);
    u.competitionWins = 1u << 6 | 1u << 7 | 0x200000;  // trophy 7's club bit, not trophy 6's
    mmUnlocksWrite(u);
    for (int i = 0; i < 100 && mmTrophyWork.state != 2; i++) roomFrame();
    EXPECT_EQ(mmTrophyFilesRequested, 2u);
    mmTrophyWork.cursor = 6;
    mmTrophyRoomSelect(0);
    EXPECT_EQ(mmTrophyWork.clubShown, 0) << "trophy 6 won without its club";
    mmTrophyWork.cursor = 7;
    mmTrophyRoomSelect(0);
    EXPECT_EQ(mmTrophyWork.clubShown, 1);
    mmTrophyWork.cursor = 0;
    mmTrophyRoomSelect(0);
    EXPECT_EQ(mmTrophyWork.clubShown, 0) << "a trophy without a club";
    const float before = mmTrophyWork.angle;
    roomFrame();
    EXPECT_NEAR(mmTrophyWork.angle - before, MM_TROPHY_TURN, 1e-4f);
}

// Each trophy's name from its custom name (or its text), and the club only
// on the seven trophies that carry a club's bit, named by its own custom name.
TEST_F(ExtrasItems, TrophyNamesAndClubsComeFromTheirCustomNames) {
    static uint8_t names[84 * 28] = {};
    for (int n = 0; n < 28; n++) std::snprintf(reinterpret_cast<char*>(names + 84 * n + 21), 40, "Name %d", n);
    uint8_t* savedNames = dbBlocks.block[4];
    dbBlocks.block[4] = names;
    SystemUnlocks u{};
    mmUnlocksRead(&u);
    u.competitionWins = 0x3ffffffu;  // every trophy and every club bit
    mmUnlocksWrite(u);
    for (int i = 0; i < 100 && mmTrophyWork.state != 2; i++) roomFrame();
    const int kName[MM_TROPHIES] = {18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6, -1, 24, -1, 25, 26, 27};
    for (int t = 0; t < MM_TROPHIES; t++) {
        mmTrophyWork.cursor = int8_t(t);
        mmTrophyRoomSelect(0);
        const std::string want = kName[t] < 0 ? "Trophy " + std::to_string(t + 1) : "Name " + std::to_string(kName[t]);
        EXPECT_EQ(std::string(mmTrophyWork.name), want) << t;
        const bool club = t >= 6 && t <= 12;
        EXPECT_EQ(mmTrophyWork.clubShown, club ? 1 : 0) << t;
        if (club) {
            EXPECT_EQ(std::string(mmTrophyWork.club), "Name " + std::to_string(t + 5)) << t;
        }
    }
    dbBlocks.block[4] = savedNames;
}

TEST_F(ExtrasItems, TrophyShelfJumpTableAndItsEdges) {
    const int kWant[MM_TROPHIES] = {9, 10, 11, 12, 13, 14, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5, 5};
    for (int i = 0; i < MM_TROPHIES; i++) EXPECT_EQ(mmTrophyShelfJump(i), kWant[i]) << i;
    EXPECT_EQ(mmTrophyShelfJump(-1), 0);
    EXPECT_EQ(mmTrophyShelfJump(MM_TROPHIES), 0);
}

// --- the music player ---

int playerFrame(uint32_t dir = 0, uint32_t button = 0, uint32_t fresh = 0) {
    mdslDirRepeat[0] = dir;
    mdslButton[0] = button;
    mdslDirPress[0] = fresh;
    const int r = mmMusicPlayerScreen();
    mdslDirRepeat[0] = mdslButton[0] = mdslDirPress[0] = 0;
    return r;
}

TEST_F(ExtrasItems, MusicPlayerStopsAtTheLastTrackWhenHeldAndWrapsOnANewPress) {
    playerFrame();
    EXPECT_EQ(count(SND_REQ_STOP, MM_EXTRAS_MUSIC), 1) << "the menu music stops";
    playerFrame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    for (int i = 0; i < 40; i++) playerFrame(MDSL_RIGHT);
    EXPECT_EQ(mmMusicPlayerWork.track, 16u) << "held: stops at the last";
    playerFrame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    EXPECT_EQ(mmMusicPlayerWork.track, 0u) << "a new press wraps";
    playerFrame(MDSL_LEFT);
    EXPECT_EQ(mmMusicPlayerWork.track, 0u) << "held left stops at the first";
    playerFrame(MDSL_LEFT, 0, MDSL_PRESS_LEFT);
    EXPECT_EQ(mmMusicPlayerWork.track, 16u);
    EXPECT_EQ(count(SND_REQ_CALL, MM_SOUND_VALUE), 18) << "one sound for each move, none for a held stop";
}

TEST_F(ExtrasItems, MusicPlayerConfirmPlaysOnceAndTheFirstBackOnlyStopsTheTrack) {
    playerFrame();
    playerFrame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    playerFrame(0, MDSL_CONFIRM);
    playerFrame();  // the start waits on the stream player, then plays
    ASSERT_EQ(mmMusicPlayerWork.playing, 1);
    EXPECT_EQ(count(SND_REQ_CALL, mmMusicTracks[1]), 1);
    EXPECT_EQ(mmGuidePreset, 1) << "the guide of a track playing";
    playerFrame(0, MDSL_CONFIRM);
    playerFrame();
    EXPECT_EQ(count(SND_REQ_CALL, mmMusicTracks[1]), 1) << "confirm on the track playing does nothing";
    // Another track: the one playing stops before it starts.
    playerFrame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    EXPECT_EQ(mmGuidePreset, 2) << "the chosen track is not the one playing";
    playerFrame(0, MDSL_CONFIRM);
    playerFrame();
    EXPECT_EQ(count(SND_REQ_STOP, mmMusicTracks[1]), 1);
    EXPECT_EQ(count(SND_REQ_CALL, mmMusicTracks[2]), 1);
    EXPECT_EQ(mmMusicPlayerWork.playingId, mmMusicTracks[2]);
    playerFrame(MDSL_LEFT, 0, MDSL_PRESS_LEFT);
    playerFrame(0, MDSL_CONFIRM);
    playerFrame();
    ASSERT_EQ(mmMusicPlayerWork.playingId, mmMusicTracks[1]);
    sndInterimReset();
    playerFrame(MDSL_LEFT, 0, MDSL_PRESS_LEFT);
    EXPECT_EQ(count(SND_REQ_CALL, MM_SOUND_VALUE), 0) << "no move sound while a track plays";
    playerFrame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    EXPECT_EQ(playerFrame(0, MDSL_BACK), 0) << "the first back stops the track";
    EXPECT_EQ(mmMusicPlayerWork.playing, 0);
    EXPECT_EQ(mmGuidePreset, 2);
    EXPECT_GE(count(SND_REQ_STOP, mmMusicTracks[1]), 1);
    int closed = playerFrame(0, MDSL_BACK);
    for (int i = 0; i < 10 && !closed; i++) closed = playerFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 1) << "the menu music again";
    EXPECT_STREQ(mmPanelRowValueText(0), "") << "the track's counter leaves with the player";
}

}  // namespace
