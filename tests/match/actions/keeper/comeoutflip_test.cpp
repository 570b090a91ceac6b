// A keeper's come-out on a seeded match: the turn moves of his own run must
// not throw him back to ready and out again frame after frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

constexpr int kKeeper = 1;
// Staged on seed 28 as the runner plays it (--level 0, shortest length): at
// frame 18088 keeper 1 comes out of ready with a turn move of his run going
// (seed 12, frame 3145 before his loose-ball threat was picked by the ball;
// frame 4216 -> 18088 since the team step applies the formation's run cells
// every step, and at 4216 he is no longer coming out).
constexpr uint32_t kSeed = 28;
constexpr uint32_t kOut = 18088;
constexpr uint32_t kWatch = 15;  // frames he is watched from then on

// Once he comes out through his own turn move he stays out: he used to lose
// his commitment to that move, drop back to ready (motion 283) and come out
// again (288) on every frame.
TEST(ComeOutTurn, HisOwnTurnMoveKeepsHimComingOut) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(kSeed);
    MatchRun run;
    while (run.frames < kOut && !run.fullTime) c9MatchFrame(run);
    const PersonRecord& k = mtPersons[kKeeper];
    ASSERT_EQ(run.frames, kOut);
    ASSERT_EQ(k.actionState, 157) << "the come-out the seed was staged on";
    ASSERT_NE(k.specialMove, 0) << "his run's turn move";
    for (uint32_t i = 1; i <= kWatch; ++i) {
        c9MatchFrame(run);
        EXPECT_EQ(k.actionState, 157) << "frame " << run.frames;
    }
}

}  // namespace
