// The headless match with the restart, positioning and line-run behaviours
// registered: it plays on from the kick-off, the behaviours are handed out
// and run, and a second match from the same start plays the same frames.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

constexpr std::array<int, 24> kOurs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16,
                                       18, 20, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33};

struct BehTrace {
    std::vector<uint32_t> perFrame;  // a fold of the persons' behaviours, steps and targets
    std::array<uint32_t, 58> framesIn{};  // person-frames spent in each behaviour
    uint32_t seedAfter = 0;
    uint32_t kickoffs = 0;
    bool fullTime = false;
};

BehTrace playFrames(uint32_t frames) {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    BehTrace t;
    MatchRun run;
    for (uint32_t f = 0; f < frames && !run.fullTime; f++) {
        c9MatchFrame(run);
        uint32_t h = 2166136261u;
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            t.framesIn[p.behaviour % 58]++;
            for (uint32_t v : {uint32_t(p.behaviour), uint32_t(p.behaviourSub), uint32_t(int32_t(p.targetX)),
                               uint32_t(int32_t(p.targetZ))})
                h = (h ^ v) * 16777619u;
        }
        t.perFrame.push_back(h);
    }
    t.seedAfter = mtGetRandomSeed();
    t.fullTime = run.fullTime;
    t.kickoffs = run.kickoffs;
    return t;
}

TEST(BehaviourMatch, RegisteredBehavioursRunFromTheKickOffAndReplayBySeed) {
    for (int b : kOurs) EXPECT_NE(aiBehaviourHandler(b), nullptr) << "behaviour " << b;
    const BehTrace a = playFrames(3000);
    EXPECT_EQ(a.perFrame.size(), 3000u) << "the match stopped early";
    EXPECT_GE(a.kickoffs, 1u) << "no kick-off was played";
    uint32_t ours = 0;
    for (int b : kOurs) ours += a.framesIn[size_t(b)];
    EXPECT_GT(ours, 0u) << "none of the behaviours was handed out";
    EXPECT_GT(a.framesIn[8], 0u) << "the basic in-possession shape never ran";
    const BehTrace b = playFrames(3000);
    EXPECT_EQ(a.perFrame, b.perFrame);
    EXPECT_EQ(a.seedAfter, b.seedAfter);
    EXPECT_EQ(a.framesIn, b.framesIn);
}

}  // namespace
