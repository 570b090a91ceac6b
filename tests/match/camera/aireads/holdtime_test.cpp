#include <gtest/gtest.h>

#include <vector>

#include "match/camera/aireads/aiflags.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

// One open-play step: the two out-of-possession bytes (team 0, team 1) as
// the ball's touches leave them, and the hold counter after the step.
struct HoldStep {
    uint8_t out0, out1;
    uint8_t hold;
};
struct HoldCase {
    const char* what;
    uint8_t startHold, startTeam;
    std::vector<HoldStep> steps;
};

const HoldCase kHoldCases[] = {
    {"team 0 keeps the ball: one more each step", 0, kHoldTimeNoTeam, {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}}},
    {"team 1 keeps it", 40, 1, {{1, 0, 41}, {1, 0, 42}}},
    {"the ball changes hands: from 0 again, this step counted", 90, 0, {{1, 0, 1}, {1, 0, 2}, {0, 1, 1}}},
    {"nobody in possession (kick-off bytes): no count", 30, 0, {{0, 0, 0}, {0, 0, 0}, {0, 1, 1}}},
    {"both out of possession: no count either", 30, 1, {{1, 1, 0}, {1, 0, 1}}},
    {"a long possession stops at 255", 254, 0, {{0, 1, 255}, {0, 1, 255}, {0, 1, 255}}},
};

TEST(HoldTime, CountsThePossessionsOpenPlaySteps) {
    // The lane step of open play keeps the counter.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtLaneHold = 0;
    for (const HoldCase& c : kHoldCases) {
        aiHoldTime = c.startHold;
        HoldTimeTeam = c.startTeam;
        for (size_t i = 0; i < c.steps.size(); i++) {
            SideOutOfPossession[0] = c.steps[i].out0;
            SideOutOfPossession[1] = c.steps[i].out1;
            recUpdateLaneFlags();
            EXPECT_EQ(aiHoldTime, c.steps[i].hold) << c.what << ", step " << i;
        }
    }
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
}

// In a played match the open-play step keeps the counter: possessions run
// past the early phase the attack codes keep (60 frames) and past the 192
// frames after which the own-half codes give way, and every change of the
// ball's team starts it again.
TEST(HoldTime, OpenPlayOfAMatchCountsAndRestarts) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run, 64, 65)) << "open play";
    uint32_t longest = 0, restarts = 0, openFrames = 0;
    uint8_t last = aiHoldTime;
    for (int f = 0; f < 6000 && !run.fullTime; f++) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) continue;
        openFrames++;
        if (aiHoldTime > longest) longest = aiHoldTime;
        if (aiHoldTime < last) restarts++;
        last = aiHoldTime;
    }
    ASSERT_GT(openFrames, 1000u);
    EXPECT_GT(longest, uint32_t(taiFramesToSteps(192))) << "a possession outlasts the own-half codes";
    EXPECT_GT(restarts, 3u) << "the ball changes hands";
}

// The team step keeps the records' play flags through a played match: the
// open space around the ball player comes and goes, and the play-case
// countdown runs while the play stands deep in a defending side's half.
// (The draws run from seed 1 after the kick-off: on the seed the kick-off
// left, once the play flags were wired and the period-end scene played, the
// ball never stood deep and central in a defending side's half in the whole
// match, so the countdown never ran; 39 of seeds 1-40 serve, 23 not.)
TEST(PlayFlags, TheTeamStepKeepsThemThroughAMatch) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run, 64, 65)) << "open play";
    mtSetRandomSeed(1);
    uint32_t openFrames = 0, space = 0, countdown = 0;
    for (int f = 0; f < 200000 && !run.fullTime; f++) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) continue;
        openFrames++;
        if (aiOpenSpace) space++;
        if (aiCaseCountdown) countdown++;
    }
    ASSERT_GT(openFrames, 1000u);
    EXPECT_GT(space, 0u) << "the ball player finds space";
    EXPECT_LT(space, openFrames) << "and loses it";
    EXPECT_GT(countdown, 0u) << "the play-case countdown runs";
}

}  // namespace
