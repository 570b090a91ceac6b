// The extras: the credits roll's blocks, its end when the last block has
// left the top, a confirm that ends it early; the saved replay's set-up
// bytes checked before a replay may play; the runner's way back to the menu.
#include "matchui/menus/extras.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "save/save.h"
#include "sound/sound.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

class Extras : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        mmExtrasReset();
        sndInterimReset();
    }
    static int rollFrame(uint32_t button = 0) {
        mdslButton[0] = button;
        const int r = mmCreditsRoll();
        mdslButton[0] = 0;
        fileQueueStep();
        sysFadeStep();
        return r;
    }
    static int count(uint8_t kind, uint32_t id) {
        int n = 0;
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == id) n++;
        return n;
    }
};

TEST_F(Extras, CreditsBlocksCoverTheirTextPartsInOrderAndEndOnSequenceThirtyFive) {
    EXPECT_EQ(mmCreditsBlocks[0].sequence, 1);
    EXPECT_EQ(mmCreditsBlocks[MM_CREDITS_BLOCKS - 1].sequence, 35);
    EXPECT_EQ(mmCreditsBlocks[MM_CREDITS_BLOCKS - 1].lastPart, MM_CREDITS_PARTS - 1);
    for (int b = 0; b < MM_CREDITS_BLOCKS; b++) {
        EXPECT_LE(mmCreditsBlocks[b].firstPart, mmCreditsBlocks[b].lastPart) << b;
        EXPECT_FLOAT_EQ(mmCreditsBlockHeight(b),
                        MM_CREDITS_LINE * float(mmCreditsBlocks[b].lastPart - mmCreditsBlocks[b].firstPart + 1));
    }
    // Each text part in one block at most; the parts no block shows are the
    // three runs between the sequences left out (10, 28, 33 and 34).
    int shown[MM_CREDITS_PARTS] = {};
    for (const CreditsBlock& b : mmCreditsBlocks)
        for (int p = b.firstPart; p <= b.lastPart; p++) shown[p]++;
    std::vector<int> unshown;
    for (int p = 0; p < MM_CREDITS_PARTS; p++) {
        EXPECT_LE(shown[p], 1) << p;
        if (!shown[p]) unshown.push_back(p);
    }
    std::vector<int> want;
    for (int p = 94; p <= 102; p++) want.push_back(p);
    for (int p = 267; p <= 270; p++) want.push_back(p);
    for (int p = 288; p <= 291; p++) want.push_back(p);
    EXPECT_EQ(unshown, want);
    EXPECT_EQ(mmCreditsBlockHeight(-1), 0.0f);
    EXPECT_EQ(mmCreditsBlockHeight(MM_CREDITS_BLOCKS), 0.0f);
}

// Each block comes in below the one before once that one's bottom is on the
// screen; the roll ends on the frame the last block's top passes above the
// screen by its height, with the music stopped, the fade out and the extras
// music back.
TEST_F(Extras, RollEndsWhenTheLastBlockHasLeftTheTop) {
    const CreditsWork& w = mmCreditsWork;
    int frames = 0;
    int started = 0;
    float lastTop = 0.0f;
    bool crossFadeSeen = false;
    while (w.state != 4 && frames < 20000) {
        const int before = w.lastStarted;
        lastTop = w.top[MM_CREDITS_BLOCKS - 1];
        EXPECT_EQ(rollFrame(), 0) << "not ended at frame " << frames;
        frames++;
        if (w.state == 2) {
            EXPECT_EQ(w.live[0], 1);
            EXPECT_GT(w.top[0], -MM_SCREEN_HALF_H) << "the first block starts on the screen";
            EXPECT_LT(w.top[0] + mmCreditsBlockHeight(0), MM_SCREEN_HALF_H);
        }
        if (w.lastStarted != before && before >= 0) {
            const int b = w.lastStarted;
            started++;
            EXPECT_EQ(b, before + 1);
            EXPECT_FLOAT_EQ(w.top[b], w.top[before] + mmCreditsBlockHeight(before) + MM_CREDITS_BLOCK_GAP) << b;
            EXPECT_LT(w.top[before], MM_SCREEN_HALF_H - mmCreditsBlockHeight(before)) << b;
            if (mmCreditsBlocks[b].sequence == 16) {
                EXPECT_EQ(w.crossFade, 1);
                crossFadeSeen = true;
            }
        }
    }
    ASSERT_EQ(w.state, 4) << "the roll ended";
    EXPECT_EQ(started, MM_CREDITS_BLOCKS - 1);
    EXPECT_TRUE(crossFadeSeen);
    EXPECT_EQ(w.backdrop, 3) << "the third cross-fade has finished";
    const float h = mmCreditsBlockHeight(MM_CREDITS_BLOCKS - 1);
    EXPECT_GE(lastTop, -MM_SCREEN_HALF_H - h) << "a frame before, the last block was still on the way out";
    EXPECT_LT(lastTop - MM_CREDITS_SPEED, -MM_SCREEN_HALF_H - h);
    for (int b = 0; b < MM_CREDITS_BLOCKS; b++) EXPECT_EQ(w.live[b], 0) << b;
    EXPECT_EQ(count(SND_REQ_CALL, MM_CREDITS_MUSIC), 1);
    int done = 0;
    for (int i = 0; i < 100 && !done; i++) done = rollFrame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(count(SND_REQ_STOP, MM_CREDITS_MUSIC), 1);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 1);
    EXPECT_EQ(sysFadeState.mode, 1u) << "faded out";
}

TEST_F(Extras, ConfirmInTheFirstFramesEndsTheRollAndStillRestartsTheMusic) {
    for (int i = 0; i < 50 && mmCreditsWork.state != 2; i++) rollFrame();
    ASSERT_EQ(mmCreditsWork.state, 2) << "fading in";
    rollFrame(MDSL_CONFIRM);
    EXPECT_EQ(mmCreditsWork.state, 4);
    int done = 0, frames = 0;
    for (; frames < 100 && !done; frames++) done = rollFrame();
    EXPECT_EQ(done, 1);
    EXPECT_GE(frames, 8) << "the fade out ran";
    EXPECT_EQ(count(SND_REQ_CALL, MM_SOUND_CONFIRM), 1);
    EXPECT_EQ(count(SND_REQ_CALL, MM_EXTRAS_MUSIC), 1);
    EXPECT_EQ(mmCreditsWork.state, 0) << "the next roll starts from its load";
}

// Every set-up byte a saved replay writes is checked against its range.
TEST_F(Extras, ReplaySetUpBytesOutsideTheirRangesAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)();
    };
    const Case kCases[] = {
        {"fits", [] {}},
        {"team", [] { mtMatchSetup.teamId[1] = 244; }},
        {"team", [] { mtMatchSetup.teamId[0] = 0xffff; }},
        {"stadium", [] { mtMatchSetup.stadium = 35; }},
        {"ball", [] { mtSetupBall = 8; }},
        {"weather", [] { mtSetupWeather = 3; }},
        {"time", [] { mtMatchSetup.night = 2; }},
        {"season", [] { mtMatchSetup.winterMonth = 7; }},
        {"side", [] { mtMatchSetup.crowd[0] = 4; }},
        {"side", [] { mtMatchSetup.crowd[1] = 3; }},
    };
    for (const Case& c : kCases) {
        mtMatchSetup = MatchSetupRecord{};
        mtMatchSetup.teamId[0] = 243;
        mtMatchSetup.teamId[1] = 12;
        mtMatchSetup.stadium = 34;
        mtMatchSetup.night = mtMatchSetup.winterMonth = 1;
        mtMatchSetup.crowd[0] = 3;
        mtMatchSetup.crowd[1] = 2;
        mtSetupBall = 7;
        mtSetupWeather = 2;
        c.spoil();
        const bool fits = std::string(c.what) == "fits";
        EXPECT_EQ(mmReplaySetupRefusal() == nullptr, fits) << c.what;
    }
}

// The replay item: the load is save operation 7; a replay whose set-up bytes
// fit leaves for the match, a spoilt one is refused and the runner goes back
// to the menu with the options' game word.
TEST_F(Extras, RunnerPlaysAFittingReplayAndRefusesASpoiltOne) {
    for (bool spoilt : {false, true}) {
        mmExtrasReset();
        matchSubItem = EX_ITEM_REPLAY;
        mmMainMenuSubState = MM_MAIN_2_RUN;
        mtGameModeWord = 6;
        mtMatchSetup = MatchSetupRecord{};
        mtSetupBall = mtSetupWeather = 0;
        mtMatchSetup.stadium = spoilt ? 200 : 3;
        svInterimSetResult(5);
        uint32_t r = 0;
        for (int frames = 0; frames < 500 && !r; frames++) {
            r = mmExtrasRunner();
            fileQueueStep();
            sysFadeStep();
        }
        EXPECT_EQ(svInterimLastOperation(), 7u) << spoilt;
        EXPECT_EQ(mmReplayRefusals, spoilt ? 1u : 0u);
        if (spoilt) {
            EXPECT_EQ(r, 1u) << "back to the menu";
            EXPECT_EQ(mtGameModeWord, 6u);
            EXPECT_EQ(mmMainMenuSubState, MM_MAIN_2_RUN) << "no match is started";
        } else {
            EXPECT_EQ(r, 2u);
            EXPECT_EQ(mmMainMenuSubState, MM_MAIN_7_TO_MATCH);
        }
    }
    // No replay chosen (the save service answers 1): back to the menu, nothing refused.
    mmExtrasReset();
    mmMainMenuSubState = MM_MAIN_2_RUN;
    svInterimSetResult(1);
    uint32_t r = 0;
    for (int frames = 0; frames < 500 && !r; frames++) {
        r = mmExtrasRunner();
        fileQueueStep();
        sysFadeStep();
    }
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(mmReplayRefusals, 0u);
    EXPECT_EQ(mmMainMenuSubState, MM_MAIN_2_RUN);
}

// The credits item of the runner: the fade, the roll, and state 7 putting the
// flow back at the title.
TEST_F(Extras, RunnerPlaysTheCreditsAndReturnsToTheMenu) {
    matchSubItem = EX_ITEM_CREDITS;
    mmSetPreMatchState(PMS_13_OPTIONS);
    uint32_t r = 0;
    int frames = 0;
    bool rolled = false;
    for (; frames < 20000 && !r; frames++) {
        mdslButton[0] = mmCreditsWork.state == 3 ? MDSL_BACK : 0;
        rolled |= mmExtrasState == EX_5_CREDITS;
        r = mmExtrasRunner();
        mdslButton[0] = 0;
        fileQueueStep();
        sysFadeStep();
    }
    EXPECT_EQ(r, 1u);
    EXPECT_TRUE(rolled);
    EXPECT_EQ(mmExtrasState, EX_0_START);
    EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU));
    EXPECT_EQ(count(SND_REQ_STOP, MM_EXTRAS_MUSIC), 1) << "the extras music gives way to the credits'";
}

}  // namespace
