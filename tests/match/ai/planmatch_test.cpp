// The headless match: computer ball holders run their plans frame by frame,
// and a second match from the same start plays the same plans.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "match/ai/plan.h"
#include "match/ai/plans.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

struct PlanTrace {
    std::vector<uint32_t> runsPerFrame;  // plan handler runs up to each frame
    uint32_t perPlan[19]{};
    uint32_t seedAfter = 0;
};

PlanTrace playFrames(uint32_t frames) {
    c9MatchStart(0, 1);
    // No pad is attached: the control bytes make every player the computer's,
    // as the match's controller deal does (the harness does not run it).
    taiSetPersonsCtrlMode();
    uint32_t start[19];
    std::memcpy(start, aiPlanRuns, sizeof start);
    PlanTrace t;
    MatchRun run;
    for (uint32_t f = 0; f < frames && !run.fullTime; f++) {
        c9MatchFrame(run);
        uint32_t sum = 0;
        for (int k = 0; k < 19; k++) sum += aiPlanRuns[k] - start[k];
        t.runsPerFrame.push_back(sum);
    }
    for (int k = 0; k < 19; k++) t.perPlan[k] = aiPlanRuns[k] - start[k];
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(PlanMatch, ComputerHoldersRunPlansAndReplayBySeed) {
    const PlanTrace a = playFrames(6000);
    const uint32_t total = a.runsPerFrame.empty() ? 0 : a.runsPerFrame.back();
    EXPECT_GT(total, 0u) << "no computer ball holder ran a plan";
    const PlanTrace b = playFrames(6000);
    EXPECT_EQ(a.runsPerFrame, b.runsPerFrame);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
    for (int k = 0; k < 19; k++) EXPECT_EQ(a.perPlan[k], b.perPlan[k]) << "plan " << k;
    EXPECT_EQ(a.perPlan[0] + a.perPlan[16], 0u) << "0 and 16 have no handler";
}

}  // namespace
