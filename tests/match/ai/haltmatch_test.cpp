// A halt raised in open play: the computer's players off the ball stop in
// behaviour 57 and the held state, the ball player keeps playing, and all of
// them take up play again when the halt lifts; the same start replays the
// same frames and leaves the same seed word.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/common/heldplay.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/teamai/stoppage.h"
#include "support/match.h"

namespace {

constexpr int kAfterFrames = 60;
// Set once play is open: from the match's own seed a side's first active
// person is among the halted. Side 0's first active person (10), the only
// outfield player of his side not halted, takes the still ball at frame 45
// on every seed from 1 to 600, and while somebody holds the ball the other
// side's first active person is halted too (19), so the halt ends before he
// takes it: lengths 22 to 46 serve (before 22 not all of the others have
// thought yet), and it takes the middle of them.
constexpr int kHaltFrames = 34;
constexpr uint32_t kHaltSeed = 2;

struct HaltRun {
    bool openPlay = false;
    std::vector<uint32_t> perFrame;  // a fold of every person's behaviour, state and step
    int haltedAtEnd = 0;             // persons in behaviour 57 on the last halted frame
    int heldAtEnd = 0;               // of them in the held state
    int haltedAfter = 0;             // still in 57 once the halt has lifted
    uint32_t seedAfter = 0;
};

uint32_t fold() {
    uint32_t h = 2166136261u;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        for (uint32_t v : {uint32_t(p.behaviour), uint32_t(p.actionState), uint32_t(p.actionStep)})
            h = (h ^ v) * 16777619u;
    }
    return h;
}

HaltRun playHalt(uint32_t seed) {
    HaltRun r;
    MatchRun run;
    r.openPlay = c9StillOpenPlay(run);
    if (!r.openPlay) return r;
    mtSetRandomSeed(seed);
    stoppageArmed = 1;
    stoppagePhase = 2;
    for (int f = 0; f < kHaltFrames && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        c9MatchFrame(run);
        r.perFrame.push_back(fold());
    }
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        if (p.behaviour == BEH_57_HALT) {
            r.haltedAtEnd++;
            if (p.actionState == ACT_84_HOLD_PLAY) r.heldAtEnd++;
        }
    }
    stoppageArmed = stoppagePhase = 0;
    for (int f = 0; f < kAfterFrames; f++) {
        c9MatchFrame(run);
        r.perFrame.push_back(fold());
    }
    for (int i = 1; i <= 22; i++) r.haltedAfter += mtPersons[i].behaviour == BEH_57_HALT;
    r.seedAfter = mtGetRandomSeed();
    return r;
}

TEST(HaltMatch, OffTheBallPlayersStandWhileTheHaltHoldsAndReplayBySeed) {
    const HaltRun a = playHalt(kHaltSeed);
    ASSERT_TRUE(a.openPlay) << "open play never came";
    ASSERT_EQ(a.perFrame.size(), size_t(kHaltFrames + kAfterFrames)) << "play stopped during the halt";
    // The twenty outfield players but each side's first active person, who
    // plays on after the pass; the keepers run their own states.
    EXPECT_EQ(a.haltedAtEnd, 18);
    EXPECT_EQ(a.heldAtEnd, a.haltedAtEnd) << "a halted player left the held state";
    EXPECT_EQ(a.haltedAfter, 0) << "the halt outlived its flag";
    const HaltRun b = playHalt(kHaltSeed);
    EXPECT_EQ(a.perFrame, b.perFrame);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

}  // namespace
