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
// Staged on seed 3 as the runner plays it (--level 0, shortest length): the
// match is walked to keeper 1's first come-out with a turn move of his run
// going, where the match's commitment test of a keeper coming out with a
// special move first answers; were the move to veto his commitment he would
// flip between ready and come-out frame after frame from there. On most
// seeds he drops back to ready within a frame of that come-out whatever the
// test answers; when a change of play has seed 1 do so, take the first seed
// from 1 up whose keeper stays out (seed 1's came out on his turn move and
// dropped back once the free kick's players kept their own places).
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
