// The headless match with the ball action assignment: a loose ball in open
// play (rolling or at rest) is gone for by a side's nearest player within a
// bounded time, and the same seed plays the same frames again.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "match/ai/plans/plan.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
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
        const bool loose = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && BallHolder == 0 && BallOwner == 0;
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

// What follows a loose ball in the same kind of match: the player who wins
// it (an outfield player becoming the holder) runs the holder's plans
// (behaviour 12, a plan handler run) before he loses it, and the players off
// the ball meanwhile head for the place their move step gives them: for most
// their shape point, for a runner the end of his run and for a marker the
// point by his man, so it is the move's destination they are measured
// against, not the shape point a run or a marking job leaves behind.
struct WinTrace {
    std::vector<uint32_t> perFrame;  // the winners, their behaviours and plan runs
    uint32_t wins = 0;               // loose balls won by an outfield player who kept it 8 frames
    uint32_t winsPlanned = 0;        // of those, the winner ran a plan in behaviour 12 while he had it
    uint32_t winsInPlans = 0;        // of those, the winner was in behaviour 12 by his eighth frame
    uint32_t placeSamples = 0;       // off-ball players sampled every 30 frames of open play
    uint32_t placeClosing = 0;       // of those, nearer their move's destination than 30 frames before, or within 1024 of it
};

// Long enough for a dozen loose balls won (6000 frames gave ten, then nine
// once the percent blend of the placements kept its fractions).
constexpr uint32_t kWinFrames = 9000;

WinTrace playWins() {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    WinTrace t;
    MatchRun run;
    bool wasLoose = false;
    int winner = 0;
    uint32_t held = 0;
    bool planned = false, inPlans = false;
    float was[23][2] = {};
    uint32_t openFor = 0;
    auto plansRun = [] { return std::accumulate(std::begin(aiPlanRuns), std::end(aiPlanRuns), 0u); };
    for (uint32_t f = 0; f < kWinFrames && !run.fullTime; f++) {
        const uint32_t runsBefore = plansRun();
        c9MatchFrame(run);
        const bool open = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
        const bool loose = open && BallHolder == 0 && BallOwner == 0;
        const int h = BallHolder;
        if (wasLoose && !loose && open && h != 0 && h != 1 && h != 12) {
            winner = h;
            held = 0;
            planned = inPlans = false;
        }
        wasLoose = loose;
        if (winner) {
            if (h == winner && open) {
                held++;
                const PersonRecord& w = mtPersons[winner];
                if (w.behaviour == BEH_12_BALL_PLANS) {
                    if (held <= 8) inPlans = true;
                    if (plansRun() > runsBefore) planned = true;
                }
            } else {
                if (held >= 8) {
                    t.wins++;
                    if (planned) t.winsPlanned++;
                    if (inPlans) t.winsInPlans++;
                }
                winner = 0;
            }
        }
        openFor = open ? openFor + 1 : 0;
        if (openFor > 0 && openFor % 30 == 0) {
            for (int i = 1; i <= 22; i++) {
                const PersonRecord& p = mtPersons[i];
                const bool busy = i == 1 || i == 12 || i == h || taiSideActivePair[0][0] == i ||
                                  taiSideActivePair[0][1] == i || taiSideActivePair[1][0] == i ||
                                  taiSideActivePair[1][1] == i;
                if (!busy && openFor >= 60) {
                    const float dx = p.targetX - p.pos[0], dz = p.targetZ - p.pos[2];
                    const float ox = p.targetX - was[i][0], oz = p.targetZ - was[i][1];
                    const float now = std::sqrt(dx * dx + dz * dz), before = std::sqrt(ox * ox + oz * oz);
                    t.placeSamples++;
                    if (now < before || now < 1024.0f) t.placeClosing++;
                }
                was[i][0] = p.pos[0];
                was[i][1] = p.pos[2];
            }
        }
        uint32_t v = 2166136261u;
        for (uint32_t x : {uint32_t(winner), uint32_t(held), uint32_t(planned), uint32_t(mtPersons[h].behaviour),
                           t.placeClosing})
            v = (v ^ x) * 16777619u;
        t.perFrame.push_back(v);
    }
    return t;
}

TEST(AssignMatch, TheLooseBallsWinnerPlaysHisPlansAndTheOthersMakeForTheirPlaces) {
    const WinTrace a = playWins();
    ASSERT_GE(a.wins, 10u) << "too few loose balls won: the case is not exercised";
    EXPECT_EQ(a.winsInPlans, a.wins) << "a winner not given the holder's plans";
    // The plan dispatch holds a new holder for his reaction time: some lose
    // the ball before it runs, most do not.
    EXPECT_GE(2 * a.winsPlanned, a.wins) << a.winsPlanned << " of " << a.wins << " winners ran a plan";
    ASSERT_GE(a.placeSamples, 1000u);
    EXPECT_GE(100 * a.placeClosing, 85 * a.placeSamples)
        << a.placeClosing << " of " << a.placeSamples << " off-ball samples closed on their places";
    const WinTrace b = playWins();
    EXPECT_EQ(a.perFrame, b.perFrame) << "the same seed plays the same wins";
}

}  // namespace
