// The road a player walks, headless, with the keyboard: the logos, the title
// and its prompt, the title menu, the side, team, kit and settings screens,
// and mode 5 with the chosen teams and the keyboard on the first side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/match.h"
#include "matchui/menus/logotitle.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/titlemenu.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/teamselect.h"

namespace {

// Keyboard key codes of the keys the road presses.
constexpr uint8_t kSpace = 0x39, kCross = 0x2d, kRight = 0xcd, kDown = 0xd0;
constexpr uint32_t kGap = 24;  // frames between two presses: every screen is waiting by then

HostScriptDevice* gKeyboard;
std::vector<uint8_t> gPlan;
size_t gNext;
uint32_t gTitleFrame, gMenuFrame, gMode5Frame, gFrames;
uint16_t gTeamsAtMode5[2];
int8_t gKeyboardSideAtMode5;
uint32_t gLogoFramesSeen;
bool gMarked[3];  // teams 0..2 seen marked (decided) in a team grid

void noteMode(uint32_t mode) {
    if (mode == SYS_MODE_5_MATCH_SHELL && !gMode5Frame) {
        gMode5Frame = gFrames;
        gTeamsAtMode5[0] = mtMatchSetup.teamId[0];
        gTeamsAtMode5[1] = mtMatchSetup.teamId[1];
        gKeyboardSideAtMode5 = mmPadSides[0].side;
        pcPlatform.leaveLoop = 1;
    }
}

// Once the title waits for a press, key i of the plan is held down for two
// frames from kGap x i frames later on.
void observe(uint32_t n) {
    gFrames = n;
    if (!gKeyboard) return;
    if (sysModeGet(0) == SYS_MODE_2_DB_START) gLogoFramesSeen++;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    for (int side = 0; side < 2; side++)
        if (const TeamSelectWork* g = mmTeamSelectGrid(side))
            for (const TsRegion& r : g->regions)
                for (int c = 0; c < MN_TS_CELLS; c++)
                    if (r.marks[c] == 1 && r.codes[c] < 3) gMarked[r.codes[c]] = true;
    if (!gTitleFrame && sysModeGet(0) == SYS_MODE_3_ATTRACT && mmTitleRecord.step == 2) gTitleFrame = n;
    if (!gTitleFrame) return;
    // Start on the title; the rest once the title menu takes input.
    if (!gMenuFrame && sysModeGet(0) == SYS_MODE_4_MAIN_MENU && mmTitleState == TM_2_INPUT) gMenuFrame = n;
    const uint32_t since = gMenuFrame ? n - gMenuFrame + kGap : n - gTitleFrame;
    const size_t i = since / kGap;
    if (!gMenuFrame && i > 0) return;
    if (i < gPlan.size() && since % kGap < 2) {
        gKeyboard->keys[gPlan[i]] = 0x80;
        gNext = i + 1;
    }
}

}  // namespace

TEST(PlayerRoad, LogosTitleMenusAndSelectionScreensLeadToModeFiveWithTheChosenTeams) {
    C9_LONG_CLAIM();
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    // Start; the match kind and its first entry; the sides as they stand
    // (the keyboard home); side 0 takes the second team of the first
    // region, side 1 the third; the kits; the settings.
    gPlan = {kSpace, kCross, kCross, kCross, kCross, kRight, kCross, kCross, kRight, kRight, kCross, kCross, kCross};
    gNext = 0;
    gTitleFrame = gMenuFrame = gMode5Frame = gFrames = gLogoFramesSeen = 0;
    gMarked[0] = gMarked[1] = gMarked[2] = false;
    pcLaunch.frameLimit = 6000;
    sysModeObserver = noteMode;
    pcFrameObserver = observe;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    // Three logos of 180 frames, their fades, and the presses ignored.
    EXPECT_GE(gLogoFramesSeen, 3u * MM_LOGO_FRAMES);
    ASSERT_GT(gTitleFrame, 0u) << "the title's prompt blinked";
    ASSERT_GT(gMode5Frame, 0u) << "stopped at pre-match state " << PreMatchState << ", single-match step "
                               << mmSingleMatchSub << ", presses " << gNext;
    EXPECT_EQ(gTeamsAtMode5[0], 1);
    EXPECT_EQ(gTeamsAtMode5[1], 2);
    // Each side's decide marked its team in the grid (the grid's answer 2).
    EXPECT_TRUE(gMarked[1]) << "side 0's team decided";
    EXPECT_TRUE(gMarked[2]) << "side 1's team decided";
    EXPECT_FALSE(gMarked[0]) << "the cursor's first team was passed over";
    EXPECT_EQ(gKeyboardSideAtMode5, MM_SIDE_FIRST) << "the keyboard plays for the first side";
    EXPECT_EQ(mtGameModeWord, 0u);
}
