// The players' looks load from files while the match waits (the period's
// set-up and the kick-off re-dress everyone). However long those files take,
// and whatever the process loaded before, a seed plays the same match: the
// steps spent waiting move nothing the play reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "runtime/file.h"
#include "support/match.h"
#include "support/matchwords.h"

namespace {

struct Played {
    uint32_t words = 2166136261u;  // the words of every frame the logic stepped in, folded
    uint32_t seed = 0;             // the seed word after the last step
    uint32_t counter = 0;          // the logic's frame counter at the end
    uint32_t kickoffs = 0;
    bool operator==(const Played& o) const {
        return words == o.words && seed == o.seed && counter == o.counter && kickoffs == o.kickoffs;
    }
};

void PrintTo(const Played& p, std::ostream* os) {
    *os << "words " << std::hex << p.words << " seed " << p.seed << std::dec << " counter " << p.counter
        << " kick-offs " << p.kickoffs;
}

constexpr uint32_t kSteps = 2400;  // the first kick-off and some 35 s of open play

// Plays `seed` from the match start until the logic has taken kSteps steps.
// Each re-dressing's files come in `lateFrames` display frames late.
Played play(uint32_t seed, int lateFrames) {
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchRun run;
    Played p;
    int late = 0;
    for (uint32_t frame = 0; mtFrameCounter < kSteps && frame < 4 * kSteps; frame++) {
        if (!RedressStepPending) late = 0;
        const bool serve = !(RedressStepPending && late < lateFrames);
        if (!serve) late++;
        const uint32_t before = mtFrameCounter;
        c9MatchFrame(run, serve);
        if (mtFrameCounter != before) p.words = c9FoldMatchWords(p.words, c9MatchWords());
    }
    p.seed = mtGetRandomSeed();
    p.counter = mtFrameCounter;
    p.kickoffs = run.kickoffs;
    return p;
}

TEST(RedressWait, SeedPlaysTheSameMatchHoweverLongTheLooksTakeToLoad) {
    constexpr uint32_t kSeed = 0x5EED0001u;
    c9Reset();
    const Played first = play(kSeed, 0);
    ASSERT_EQ(first.counter, kSteps) << "the match stood still";
    ASSERT_EQ(first.kickoffs, 1u);
    struct Case {
        const char* what;
        int otherSeedFirst;  // another match played before in the same process (0: none)
        int lateFrames;
    };
    const Case cases[] = {
        {"the same again", 0, 0},
        {"files one frame late", 0, 1},
        {"files two frames late", 0, 2},
        {"files three frames late", 0, 3},
        {"files a second late", 0, 60},
        {"after another match", 1, 0},
        {"after another match, files five frames late", 2, 5},
    };
    for (const Case& c : cases) {
        c9Reset();
        if (c.otherSeedFirst) play(kSeed + uint32_t(c.otherSeedFirst), 0);
        EXPECT_EQ(play(kSeed, c.lateFrames), first) << c.what;
    }
}

// A step taken while the looks' files are still coming in is not taken: the
// frame counter (the think slots' phase), the match clock and the seed stay
// as they were until the files are in, and then play goes on.
TEST(RedressWait, StepsWaitingForTheLooksMoveNothing) {
    c9Reset();
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    for (int f = 0; f < 30; f++) c9MatchFrame(run);
    ASSERT_EQ(mtClockRunning, 1) << "the clock must run for the test to show it held";
    taiRequestRedressAll();
    ASSERT_FALSE(fileQueuesIdle()) << "the re-dressing asked for no files";
    const uint32_t counter = mtFrameCounter, ticks = mtRemainingTicks, seed = mtGetRandomSeed();
    const MatchWords words = c9MatchWords();
    for (int f = 0; f < 20; f++) c9MatchFrame(run, false);
    EXPECT_EQ(mtFrameCounter, counter);
    EXPECT_EQ(mtRemainingTicks, ticks);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    EXPECT_EQ(c9MatchWords().persons, words.persons);
    EXPECT_EQ(c9MatchWords().ball[0], words.ball[0]);
    for (int f = 0; f < 200 && !fileQueuesIdle(); f++) c9MatchFrame(run);
    ASSERT_TRUE(fileQueuesIdle());
    const uint32_t in = mtFrameCounter;
    for (int f = 0; f < 10; f++) c9MatchFrame(run);
    EXPECT_EQ(mtFrameCounter, in + 10) << "play goes on once the files are in";
}

}  // namespace
