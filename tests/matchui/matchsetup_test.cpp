// The match presentation's sound stop and automatic save after a match.
#include <gtest/gtest.h>

#include "commentary/lifecycle.h"
#include "match/core/seqstate.h"
#include "matchui/matchflow.h"
#include "save/save.h"
#include "sound/crowd.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "support/reset.h"

namespace {

class MatchSetupSteps : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void TearDown() override {
        // The save service's stand-in keeps the last operation it was asked: none again for the next case.
        svRequest(0, 0);
        svInterimSetAutoSaveDue(0);
        c9Reset();
    }
};

// The commentary ends first, then the crowd and the fade-out; called again,
// only the last step repeats: nothing restarted is stopped again and the
// fade starts once.
TEST_F(MatchSetupSteps, SoundStopEndsCommentaryCrowdAndFadesOnce) {
    cmtStart();
    crowdSetUp();
    ASSERT_EQ(cmtRunning(), 1);
    ASSERT_EQ(crowdIsSetUp(), 1);
    mtSetSeqState(SEQ_1_SITUATION, 2);  // clears level 2
    sndRequests.fadeDirection = 0;
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(cmtRunning(), 0);
    EXPECT_EQ(crowdIsSetUp(), 0);
    EXPECT_EQ(sndRequests.fadeDirection, -1);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);

    cmtStart();
    sndRequests.fadeDirection = 0;
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(cmtRunning(), 1) << "the commentary's stop is not repeated";
    EXPECT_EQ(sndRequests.fadeDirection, 0) << "the fade-out starts once";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);
    cmtStop();
}

TEST_F(MatchSetupSteps, SoundStopOutsideItsStepsStartsAgain) {
    mtSetSeqState(SEQ_2_STEP, 2);
    EXPECT_EQ(mpMatchSoundStop(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    mtSetSeqState(SEQ_2_STEP, 7);
    EXPECT_EQ(mpMatchSoundStop(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0);
}

TEST_F(MatchSetupSteps, AutoSaveWithoutASaveDueCompletesOnTheSecondCall) {
    svInterimSetAutoSaveDue(0);
    mtSetSeqState(SEQ_1_SITUATION, 0);
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(mpAutoSaveStep(), 1);
    EXPECT_EQ(svInterimLastOperation(), 0u);
}

TEST_F(MatchSetupSteps, AutoSaveDueSavesTheSystemDataThenCompletes) {
    svInterimSetAutoSaveDue(1);
    mtSetSeqState(SEQ_1_SITUATION, 0);
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(svInterimLastOperation(), 0u) << "the request waits for the next call";
    EXPECT_EQ(mpAutoSaveStep(), 0);
    EXPECT_EQ(svInterimLastOperation(), 44u);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 2);
    EXPECT_EQ(mpAutoSaveStep(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 3);
}

}  // namespace
