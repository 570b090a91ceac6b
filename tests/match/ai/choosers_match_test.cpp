// The choosers in the headless match: both sides' outfield persons take
// behaviours the choosers hand over, the same seed giving the same choices.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <set>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"
#include "match/core/ballowner.h"
#include "match/core/situation.h"
#include "support/match.h"

namespace {

struct Trace {
    std::vector<uint8_t> behaviours;  // per frame: every person's behaviour
    std::set<int> seen[2];            // behaviours seen on the outfield of each side
    uint32_t seedAfter = 0;
    uint32_t open = 0, gate = 0, state7 = 0;
};

Trace play(uint32_t seed, uint32_t frames) {
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchRun run;
    Trace t;
    for (uint32_t f = 0; f < frames; f++) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) t.open++;
        if (aiTeamGate()) t.gate++;
        for (int i = 1; i <= 22; i++) t.state7 += mtPersons[i].actionState == ACT_7_MOVE_TO_POSITION;
        for (int i = 1; i <= 22; i++) {
            t.behaviours.push_back(mtPersons[i].behaviour);
            if (i != 1 && i != 12) t.seen[i > 11].insert(mtPersons[i].behaviour);
        }
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(ChoosersInMatch, BothSidesTakeChosenBehavioursTheSameFromTheSameSeed) {
    const Trace a = play(4711, 3000);
    // The choosers run in open play with the gate open for persons in action state 7.
    EXPECT_GT(a.gate, 0u);
    EXPECT_GT(a.state7, 0u);
    EXPECT_FALSE(a.seen[0].empty());
    EXPECT_FALSE(a.seen[1].empty());
    const Trace b = play(4711, 3000);
    EXPECT_EQ(a.behaviours, b.behaviours);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

}  // namespace
