// The seed search the whole-match tests use: it plays seeds in order, stops
// at the ones it was asked for, returns what they played and reports a range
// in which no seed shows the event.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/seedsearch.h"

namespace {

TEST(SeedSearch, StopsAtTheFirstSeedsThatShowTheEventAndReturnsTheirResults) {
    unsetenv("C9_SEED_SURVEY");  // a survey walks every range to its end
    struct Case {
        uint32_t first, last;
        size_t count;
        std::vector<uint32_t> seeds;  // found
        uint32_t played;
    } cases[] = {
        {1, 30, 1, {7}, 7},                      // the first multiple of 7
        {8, 30, 1, {14}, 7},                     // from the range's own first seed
        {1, 30, 3, {7, 14, 21}, 21},             // stops once it has its count
        {1, 20, 3, {7, 14}, 20},                 // the range holds fewer: all played
        {7, 7, 1, {7}, 1},                       // a range of one seed
        {15, 20, 1, {}, 6},                      // none shows it
        {0xFFFFFFF0u, 0xFFFFFFFFu, 1, {}, 16},   // the walk ends at the last seed there is
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> played;
        const auto found = seedsWith(
            c.first, c.last, c.count,
            [&](uint32_t seed) {
                played.push_back(seed);
                return uint64_t(seed) * 10;
            },
            // the multiples of 7 below 100
            [](uint64_t result) { return result % 70 == 0 && result != 0 && result < 1000; });
        SCOPED_TRACE(testing::Message() << found.range() << " count " << c.count);
        EXPECT_EQ(found.seeds, c.seeds);
        EXPECT_EQ(found.tried, c.played);
        EXPECT_EQ(played.size(), size_t(c.played));
        ASSERT_EQ(found.results.size(), c.seeds.size());
        for (size_t k = 0; k < c.seeds.size(); k++) EXPECT_EQ(found.results[k], uint64_t(c.seeds[k]) * 10) << "the seed's own result";
        EXPECT_EQ(found.found(), !c.seeds.empty());
        for (size_t k = 1; k < played.size(); k++) EXPECT_EQ(played[k], played[k - 1] + 1) << "seeds in order";
        if (!played.empty()) {
            EXPECT_EQ(played.front(), c.first);
        }
    }
}

TEST(SeedSearch, NamesTheRangeAndTheSeedInItsMessages) {
    unsetenv("C9_SEED_SURVEY");
    const auto none = firstSeedWith(3, 5, [](uint32_t seed) { return seed; }, [](uint32_t) { return false; });
    EXPECT_EQ(none.none(), "none of seeds 3-5 (3 played)");
    EXPECT_EQ(none.trace(), "no seed of seeds 3-5");
    const auto one = firstSeedWith(3, 5, [](uint32_t seed) { return seed; }, [](uint32_t s) { return s == 4; });
    EXPECT_EQ(one.trace(), "seed 4 of seeds 3-5");
}

}  // namespace
