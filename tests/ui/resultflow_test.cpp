// The result flow: its states in order to the result code, the sub-screen
// codes (8 fades and goes on, 9 leaves, the others switch routines), the
// waiting dialog's two-call close and the display switches' bits.
#include "ui/resultflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "matchui/menupages.h"
#include "matchui/result/resultview.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "sound/sound.h"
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

TEST_F(ResultFlow, SubScreenCodesSwitchRoutinesOrEndTheFlow) {
    struct Case {
        int32_t code;
        MnSubScreen next;  // null: the flow ends
        int32_t result;
    } const kCases[] = {{MN_SUB_STAY, scripted, 0},       {MN_SUB_A, hudPostMatchMenuStep, 0},
                        {MN_SUB_CHAT, mnResultChatStep, 0}, {MN_SUB_B, hudStatPagesStep, 0},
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
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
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
