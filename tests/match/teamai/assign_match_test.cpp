// The headless match with the ball action assignment: a loose ball in open
// play (rolling or at rest) is gone for by a side's nearest player within a
// bounded time, and the same seed plays the same frames again.
#include <gtest/gtest.h>

#include <vector>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

constexpr uint32_t kFrames = 6000;
constexpr uint32_t kContestFrames = 300;  // five seconds before somebody goes for a loose ball
constexpr uint32_t kNear2 = 192 * 192;  // a player at the ball (squared)

struct LooseTrace {
    std::vector<uint32_t> perFrame;  // a fold of the ball and the persons' states
    uint32_t looseSpells = 0;        // spells of a loose ball in open play
    uint32_t longestUncontested = 0; // frames of the longest spell nobody is at or goes for the ball
    uint32_t seedAfter = 0;
};

LooseTrace play() {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    LooseTrace t;
    MatchRun run;
    uint32_t spell = 0;
    bool wasLoose = false;
    for (uint32_t f = 0; f < kFrames && !run.fullTime; f++) {
        c9MatchFrame(run);
        uint32_t h = 2166136261u;
        for (uint32_t v : {uint32_t(int32_t(mtBall->pos[0])), uint32_t(int32_t(mtBall->pos[2])),
                           uint32_t(BallHolder)})
            h = (h ^ v) * 16777619u;
        uint32_t nearest = UINT32_MAX;
        int closest[2] = {0, 0};  // each side's person nearest the ball
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            h = (h ^ p.actionState) * 16777619u;
            if (p.distSqToBall < nearest) nearest = p.distSqToBall;
            int& c = closest[i <= 11 ? 0 : 1];
            if (c == 0 || p.distSqToBall < mtPersons[c].distSqToBall) c = i;
        }
        // Going for the ball: the receive run, the chase and the close-down.
        bool contested = false;
        for (int c : closest) {
            const uint8_t st = mtPersons[c].actionState;
            if (st == 27 || st == 15 || st == 22) contested = true;
        }
        t.perFrame.push_back(h);
        const bool loose = mtGetSeqState(1) == 1 && BallHolder == 0 && BallOwner == 0;
        if (loose && !wasLoose) t.looseSpells++;
        wasLoose = loose;
        if (loose && nearest > kNear2 && !contested) {
            spell++;
            if (spell > t.longestUncontested) t.longestUncontested = spell;
        } else {
            spell = 0;
        }
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(AssignMatch, TheMatchWithLooseBallsReplaysBySeed) {
    const LooseTrace a = play();
    EXPECT_EQ(a.perFrame.size(), kFrames) << "the match stopped early";
    EXPECT_GE(a.looseSpells, 1u) << "the ball was never loose: the case is not exercised";
    const LooseTrace b = play();
    EXPECT_EQ(a.perFrame, b.perFrame);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

// After a throw-in the other side's nearest player jogged (7.23) into the
// run's stop (1.24) with the ball off to his side: the side-on stop 276 was
// started at its section's end, where it also ended, and handed him to the
// stand at 4096, which the stop counts as standing: he glided on with his
// feet still and the ball lay 359 frames with nobody going for it.
TEST(AssignMatch, LooseBallIsContested) {
    const LooseTrace a = play();
    EXPECT_LE(a.longestUncontested, kContestFrames) << "a loose ball lay with nobody going for it";
}

}  // namespace
