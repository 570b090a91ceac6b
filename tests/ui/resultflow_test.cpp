// The result flow: its states in order to the result code, the sub-screen
// codes (8 fades and goes on, 9 leaves, the others switch routines), the
// waiting dialog's two-call close and the display switches' bits.
#include "ui/resultflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/core/entrybytes.h"
#include "match/core/hud.h"
#include "matchui/menupages.h"
#include "net/transport/transport.h"
#include "matchui/result/resultview.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "sound/streams.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

int32_t gNextCode;
int gCalls;
int32_t scripted() {
    gCalls++;
    return gNextCode;
}

class ResultFlow : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysFadeReset();
        mpMenuPagesReset();
        mnResultReset();
        sndInterimReset();
        gCalls = 0;
        gNextCode = 0;
    }
};

TEST_F(ResultFlow, StatesRunInOrderToResultCodeOne) {
    std::vector<int> states;
    int32_t code = 0;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{1, 1, 0};  // the player takes End at once
    for (int frame = 0; frame < 200 && !code; frame++) {
        code = mnResultTaskMain();
        states.push_back(mnResult.state);
        sysFadeStep();
        fileQueueStep();  // the screen's resources are asked for; none are in this test's archive
    }
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 1) << "End on the post-match menu: go on";
    for (size_t i = 1; i < states.size(); i++) EXPECT_GE(states[i], states[i - 1]) << "frame " << i;
    EXPECT_EQ(states.front(), MN_RESULT_1_SOUND_WAIT);
    EXPECT_EQ(states.back(), MN_RESULT_9_DONE);
    for (int s : {MN_RESULT_5_PAGE_OPEN, MN_RESULT_6_SUB_SCREENS, MN_RESULT_7_EXIT_WAIT})
        EXPECT_NE(std::find(states.begin(), states.end(), s), states.end()) << "state " << s << " is passed";
    EXPECT_EQ(mnResultTaskMain(), 1) << "and on every later call";
    EXPECT_EQ(sysFadeState.mode, 1u) << "code 8 faded the screen out";
    EXPECT_EQ(sysFadeState.state, 2u);
}

// The match music on stream player 1 and the crowd's stream on player 3 go
// before the result screen is set up: the screen stops, quickly, the players
// the sound layer started and does not wait on one it did not start. Music
// left playing after full time kept the main menu, which waits for player 1
// to fall idle, from ever setting up the next match.
TEST_F(ResultFlow, TheResultScreenStopsTheMatchMusicAndTheCrowdStream) {
    struct Case {
        const char* what;
        uint32_t musicFlag, crowdFlag;
    } const kCases[] = {{"both ours", 1, 1}, {"only the music ours", 1, 0}, {"only the crowd ours", 0, 1}, {"neither", 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        mnResultReset();
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndStreamSetVolume(1, 120);
        sndStreamSetVolume(3, 120);
        sndRequests.playerFlag[1] = c.musicFlag;
        sndRequests.playerFlag[3] = c.crowdFlag;
        EXPECT_EQ(sndChannelBusy(1), int(c.musicFlag));
        EXPECT_EQ(sndChannelBusy(3), int(c.crowdFlag));
        mnResultTaskMain();
        EXPECT_EQ(sndRequests.playerFlag[1], 0u);
        EXPECT_EQ(sndRequests.playerFlag[3], 0u);
        // Fade 10 of level 120: 72 sixths a tick.
        EXPECT_EQ(sndStreamChannels[1].direction, c.musicFlag ? -1 : 0) << "the music's stop";
        EXPECT_EQ(sndStreamChannels[1].step, c.musicFlag ? 72 : 0);
        EXPECT_EQ(sndStreamChannels[3].direction, c.crowdFlag ? -1 : 0) << "the crowd stream's stop";
        EXPECT_EQ(sndStreamChannels[3].step, c.crowdFlag ? 72 : 0);
        mnResultTaskMain();
        EXPECT_GT(mnResult.state, MN_RESULT_1_SOUND_WAIT) << "stopped, the players no longer hold the screen";
    }
    // Each of the four players answers for itself; numbers past them are idle.
    for (int p = 0; p < 4; p++) {
        for (uint32_t& f : sndRequests.playerFlag) f = 0;
        sndRequests.playerFlag[p] = 1;
        for (int q = 0; q < 4; q++) EXPECT_EQ(sndChannelBusy(q), q == p ? 1 : 0) << "player " << p << " started";
    }
    for (uint32_t& f : sndRequests.playerFlag) f = 0;
    EXPECT_EQ(sndChannelBusy(-1), 0);
    EXPECT_EQ(sndChannelBusy(4), 0);
}

// Every way out of the post-match menu ends the crowd's stream on player 3
// with a slow stop when the sound layer started it, and starts nothing: the
// stop id sent as a request would have started a stream of its own there.
TEST_F(ResultFlow, LeavingStopsTheCrowdStreamAndStartsNothing) {
    struct Case {
        const char* what;
        int32_t code;
        uint32_t crowdFlag;
    } const kCases[] = {{"End, crowd ours", MN_SUB_LEAVE, 1}, {"quit, crowd ours", MN_SUB_QUIT, 1},
                        {"End, crowd not ours", MN_SUB_LEAVE, 0}, {"unknown code", 42, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        mnResultReset();
        sysFadeReset();
        std::memset(sndStreamChannels, 0, sizeof sndStreamChannels);
        sndStreamSetVolume(3, 120);
        sndRequests.playerFlag[3] = c.crowdFlag;
        mnResult.sub = scripted;
        gNextCode = c.code;
        mnResultSubStep();
        ASSERT_EQ(mnResult.ended, 1);
        EXPECT_EQ(sndRequests.playerFlag[3], 0u) << "nothing was started on player 3";
        // Fade 60 of level 120: 12 sixths a tick.
        EXPECT_EQ(sndStreamChannels[3].direction, c.crowdFlag ? -1 : 0);
        EXPECT_EQ(sndStreamChannels[3].step, c.crowdFlag ? 12 : 0);
        EXPECT_EQ(sndStreamChannels[3].state, c.crowdFlag ? 2u : 0u) << "a fade-out, no start";
    }
}

// Choice 2 is the chat online and the break's substitution and team set-up
// screen offline (it opened the chat offline too, which handed back at once:
// the set-up item did nothing).
uint32_t gHookCalls;
// As the match's own hook: the overlay shown again when the screen is left.
uint32_t breakHook() {
    if (++gHookCalls < 3) return 0;
    mtHudRequest00Set(1);
    return 1;
}

TEST_F(ResultFlow, ChoiceTwoIsTheTeamSetUpOfflineAndTheChatOnline) {
    for (int isOnline : {1, 0}) {
        netInterimSetActive(isOnline);
        mnResultReset();
        mnResult.sub = scripted;
        gNextCode = MN_SUB_CHAT;
        mnResultSubStep();
        EXPECT_EQ(mnResult.sub, isOnline ? mnResultChatStep : mnResultTeamSetupStep) << "online " << isOnline;
    }
    netInterimSetActive(0);
    hudResultReset();
    BreakHook = breakHook;
    gHookCalls = 0;
    ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
    hudResultViewShow(1);
    ASSERT_TRUE(hudResultView.shown);
    gNextCode = 0;
    mnResultSubStep();
    EXPECT_EQ(gHookCalls, 1u) << "the hook runs each frame";
    EXPECT_FALSE(hudResultView.shown) << "the board stands aside for the screen";
    EXPECT_EQ(mnResult.sub, mnResultTeamSetupStep);
    mnResultSubStep();
    mnResultSubStep();
    EXPECT_EQ(gHookCalls, 3u);
    EXPECT_EQ(mnResult.sub, hudPostMatchMenuStep) << "the screen left: back to the menu";
    EXPECT_EQ(mnResult.ended, 0);
    EXPECT_EQ(mtHudGetBit(0, 1), 0) << "the overlay stays hidden under the result screen";
    // Without a hook (no match set one) the menu comes back at once.
    BreakHook = nullptr;
    mnResult.sub = mnResultTeamSetupStep;
    mnResult.subSteps = 0;
    mnResultSubStep();
    EXPECT_EQ(mnResult.sub, hudPostMatchMenuStep);
    hudResultReset();
    sprLayoutReset();
}

TEST_F(ResultFlow, SubScreenCodesSwitchRoutinesOrEndTheFlow) {
    struct Case {
        int32_t code;
        MnSubScreen next;  // null: the flow ends
        int32_t result;
    } const kCases[] = {{MN_SUB_STAY, scripted, 0},       {MN_SUB_A, hudPostMatchMenuStep, 0},
                        {MN_SUB_CHAT, mnResultTeamSetupStep, 0}, {MN_SUB_B, hudStatPagesStep, 0},
                        {MN_SUB_C, hudRatingsStep, 0},    {MN_SUB_D, hudTeamSelectStep, 0},
                        {6, hudStatPagesStep, 0},         {7, hudStatPagesStep, 0},
                        {MN_SUB_LEAVE, nullptr, 1},       {MN_SUB_QUIT, nullptr, 2},
                        {42, nullptr, 0}};
    for (const Case& c : kCases) {
        mnResultReset();
        sysFadeReset();
        mnResult.sub = scripted;
        gNextCode = c.code;
        mnResultSubStep();
        EXPECT_EQ(mnResult.ended, c.next ? 0 : 1) << "code " << c.code;
        if (c.next) {
            EXPECT_EQ(mnResult.sub, c.next) << "code " << c.code;
        }
        EXPECT_EQ(mnResult.code, c.result) << "code " << c.code;
        if (c.code == 6 || c.code == 7) {
            EXPECT_EQ(mnResult.storedCode, c.code);
        }
        EXPECT_EQ(sysFadeState.state != 0, c.code == MN_SUB_LEAVE) << "only code 8 fades, code " << c.code;
    }
    // The no-wait flag keeps code 8 from fading.
    mnResultReset();
    sysFadeReset();
    mpResultNoWaitFlag = 1;
    mnResult.sub = scripted;
    gNextCode = MN_SUB_LEAVE;
    mnResultSubStep();
    EXPECT_EQ(mnResult.code, 1);
    EXPECT_EQ(sysFadeState.state, 0u);
}

TEST_F(ResultFlow, RoutineDFlagChoosesTheFirstSubScreenAndKeepsTheScreenUncovered) {
    // Change teams is offered at the end of a single match: the display's
    // hand-over takes a frame of its own.
    const auto toPage = [] {
        for (int n = 0; n < 5 && mnResult.state < MN_RESULT_5_PAGE_OPEN; n++) mnResultTaskMain();
    };
    mpResultRoutineDFlag = 1;
    toPage();
    ASSERT_EQ(mnResult.state, MN_RESULT_5_PAGE_OPEN);
    EXPECT_EQ(mnResult.sub, hudTeamSelectStep);
    EXPECT_EQ(mpResultStepCounter, 5);
    EXPECT_EQ(sysFadeState.level, 0) << "not covered";
    mpResultRoutineDFlag = 0;
    mnResultReset();
    toPage();
    ASSERT_EQ(mnResult.state, MN_RESULT_5_PAGE_OPEN);
    EXPECT_EQ(mnResult.sub, hudPostMatchMenuStep);
    EXPECT_EQ(mpResultStepCounter, 0);
    EXPECT_EQ(sysFadeState.level, 128) << "covered at once";
}

class WaitDialog : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        layoutsBefore = sprLayoutLiveCount();
    }
    int layoutsBefore = 0;
};

TEST_F(WaitDialog, CloseOnAnOpenDialogOnlyRequestsTheCloseASecondCallFrees) {
    ASSERT_EQ(mnWaitOpen(), 1);
    ASSERT_NE(mnWaitWork, nullptr);
    EXPECT_EQ(mnWaitStatus->closed, 1) << "it starts hidden";
    EXPECT_GT(mnWaitWork->page.objectCount, 0);
    const int32_t mode = 1;
    EXPECT_EQ(mnWaitSetMode(0, &mode), 3);
    EXPECT_EQ(mnWaitStatus->closed, 0);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnWaitWork->page, 0)), 1);
    EXPECT_EQ(mnWaitClose(), 0);
    ASSERT_NE(mnWaitWork, nullptr) << "the first call only requests the close";
    EXPECT_EQ(mnWaitStatus->closed, 1);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnWaitWork->page, 0)), 0);
    EXPECT_EQ(mnWaitClose(), 0);
    EXPECT_EQ(mnWaitWork, nullptr) << "the second frees it";
    EXPECT_EQ(mnWaitStatus, nullptr);
    EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore);
    EXPECT_EQ(mnWaitClose(), 1) << "without a dialog it ends the pause level it opened";
}

TEST_F(WaitDialog, ModeThreeHidesAndTheCursorFollowsTheListRows) {
    ASSERT_EQ(mnWaitOpen(), 1);
    const int32_t show = 2, hide = 3;
    mnWaitSetMode(0, &show);
    EXPECT_EQ(mnWaitStatus->closed, 0);
    mnWaitSetMode(0, &hide);
    EXPECT_EQ(mnWaitStatus->closed, 1);
    mpWaitByte = 0;
    EXPECT_EQ(mnWaitFrame(0, nullptr), 3) << "mode 3 completes once the wait byte is 0";
    mpWaitByte = 1;
    EXPECT_EQ(mnWaitFrame(0, nullptr), 0);
    mnWaitSetCursorRow(2);
    SprRect r{};
    mnCmncsrGetRect(mnWaitWork->cursor, &r);
    EXPECT_FLOAT_EQ(r.y, mnWaitWork->list[1] + 2 * mnWaitWork->list[3]);
    EXPECT_EQ(mnWaitClose(), 0);
    EXPECT_EQ(mnWaitWork, nullptr) << "already closed: freed at once";
}

TEST(HudSwitches, EachElementKeepsItsBitAndBitOneRemembersSixOrSeven) {
    mnHudSwitches = 0;
    mnHudShowElement(0, 1);
    mnHudShowElement(4, 1);
    EXPECT_EQ(mnHudSwitches, 0x11);
    mnHudShowElement(7, 1);
    EXPECT_EQ(mnHudSwitches & 0x82, 0x82) << "7 set last";
    mnHudShowElement(6, 1);
    EXPECT_EQ(mnHudSwitches & 0x2, 0) << "6 set last";
    mnHudShowElement(4, 0);
    EXPECT_EQ(mnHudSwitches & 0x10, 0);
    mnHudShowElement(1, 1);
    mnHudShowElement(10, 1);
    EXPECT_EQ(mnHudSwitches & ~0x3FF, 0) << "no element 10";
}

}  // namespace
