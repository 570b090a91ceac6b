// The chasing, marking, support and defending behaviours in the headless
// match from the kick-off on: they run for both sides, and the same seed
// gives the same behaviours, targets and random stream.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/core/ballowner.h"
#include "match/core/situation.h"
#include "support/match.h"

namespace {

struct Trace {
    std::vector<uint8_t> behaviours;
    std::vector<int32_t> targets;
    std::set<int> seen;
    uint32_t seedAfter = 0;
    uint32_t open = 0;
};

Trace play(uint32_t seed, uint32_t frames) {
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchRun run;
    Trace t;
    for (uint32_t f = 0; f < frames; f++) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) t.open++;
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            t.behaviours.push_back(p.behaviour);
            t.targets.push_back(int32_t(p.targetX));
            t.targets.push_back(int32_t(p.targetZ));
            t.seen.insert(p.behaviour);
        }
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(BehavioursInMatch, KickOffOnwardRunsTheHandlersTheSameFromTheSameSeed) {
    const Trace a = play(2024, 2400);
    EXPECT_GT(a.open, 0u) << "the kick-off leads into open play";
    // The side without the ball takes the defending shape, whose handler runs now.
    std::string seen;
    for (int b : a.seen) seen += std::to_string(b) + " ";
    EXPECT_TRUE(a.seen.count(36)) << seen;
    EXPECT_NE(aiBehaviourHandler(36), nullptr);
    const Trace b = play(2024, 2400);
    EXPECT_EQ(a.behaviours, b.behaviours);
    EXPECT_EQ(a.targets, b.targets);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
}

}  // namespace
