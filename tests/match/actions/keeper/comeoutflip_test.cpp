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
// Staged on seed 3 as the runner plays it (--level 0, shortest length): at
// frame 5352 keeper 1 comes out of ready with a turn move of his run going;
// at 5353 comes the match's first commitment test of a keeper coming out
// with a special move, so the play up to it does not hang on the test's
// answer; were the move to veto his commitment there he would flip between
// ready and come-out frame after frame from 5353 (seed 12, frame 3145
// before his loose-ball threat was picked by the ball; seed 28, frame 4216
// -> 18088 since the team step applies the formation's run cells every step,
// and at 4216 he is no longer coming out; seed 28 -> 3 once a pass receiver's
// run kept his own meet step: on 28 his first turn move that meets the test
// comes at 8021 and he drops back to ready within a frame whatever it
// answers; seed 3's 5352 -> 7158 once the side with the ball was told by
// the possession bytes everywhere: his first come-out there with a turn
// move going).
constexpr uint32_t kSeed = 3;
constexpr uint32_t kWatch = 15;  // frames he is watched from then on

// Once he comes out through his own turn move he stays out: he used to lose
// his commitment to that move, drop back to ready (motion 283) and come out
// again (288) on every frame. The match is walked to his first come-out with
// a turn move going, wherever the play puts it.
TEST(ComeOutTurn, HisOwnTurnMoveKeepsHimComingOut) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(kSeed);
    MatchRun run;
    const PersonRecord& k = mtPersons[kKeeper];
    while (!run.fullTime && !(k.actionState == GK_157_COME_OUT && k.specialMove != 0)) c9MatchFrame(run);
    ASSERT_FALSE(run.fullTime) << "no come-out with a turn move going on seed " << kSeed;
    for (uint32_t i = 1; i <= kWatch; ++i) {
        c9MatchFrame(run);
        EXPECT_EQ(k.actionState, GK_157_COME_OUT) << "frame " << run.frames;
    }
}

}  // namespace
