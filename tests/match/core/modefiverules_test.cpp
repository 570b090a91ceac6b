/*
 * Checks the rules of game mode 5, which depend on the mode word, a sub-mode and the words stored
 * for that sub-mode. The fixture clears the shared mtMode5 record and enters the mode, the tests
 * fill the record through the setters or directly, and the rule queries are then read back. Both
 * setters and queries look at mtGameModeWord first, so a test that leaves the mode must enter it
 * again before it can see what was stored.
 */
#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/core/modefiverules.h"

namespace {

struct ModeFive : ::testing::Test {
    void SetUp() override {
        mtMode5 = {};
        mtGameModeWord = 5;
    }
    // The mode word is global, so it goes back to 0 for the tests that follow.
    void TearDown() override { mtGameModeWord = 0; }
};

TEST_F(ModeFive, OutsideGameModeFiveNothingRuns) {
    mtMode5SetSubMode(0);
    mtMode5SetSubKind(0);
    mtMode5SetFoulFlag(1);
    mtMode5SetOffsideFlag(1);
    mtMode5SetRestartFlag(1);
    mtMode5SetSpecialTask(1);
    // The flags were raised inside the mode, so the refusals below come from the mode word and not
    // from an empty record.
    mtGameModeWord = 0;
    // 5 is the answer outside the mode; it matches none of the sub-modes asked about below.
    EXPECT_EQ(mtMode5SubMode(), 5u);
    EXPECT_EQ(mtMode5SubKind(), 5u);
    EXPECT_FALSE(mtMode5IsSub0() || mtMode5IsSub1() || mtMode5IsSub2() || mtMode5IsSub4());
    EXPECT_FALSE(mtMode5IsSub0Kind0());
    EXPECT_FALSE(mtMode5FoulAllowed() || mtMode5TaskTest() || mtMode5RestartAllowed() || mtMode5AdvantageAllowed());
    EXPECT_FALSE(mtMode5IsSpecialTask());
    // Setters of the sub-mode words are refused outside the mode too.
    mtMode5SetSubMode(2);
    mtGameModeWord = 5;
    EXPECT_EQ(mtMode5SubMode(), 0u);
}

TEST_F(ModeFive, RuleChecksBySubMode) {
    struct Case {
        uint32_t subMode, subKind, task, item, flag;
        int foul, offside, restart, advantage;
    };
    // In sub-mode 0 the flag decides three of the rules, and only for kind 0. In sub-mode 1 the
    // task decides: 6 allows all four, 7 only foul and restart, and 3 nothing even with the flag
    // up. In sub-mode 2 the item picks foul (20) or offside (35).
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 6, 0, 0, 1, 1, 1, 1}, {1, 0, 7, 0, 0, 1, 0, 1, 0}, {1, 0, 3, 0, 1, 0, 0, 0, 0},
        {2, 0, 0, 20, 0, 1, 0, 1, 0}, {2, 0, 0, 35, 0, 0, 1, 1, 0}, {2, 0, 0, 5, 0, 0, 0, 1, 0},
        {3, 0, 6, 20, 1, 0, 0, 0, 0}, {4, 0, 0, 0, 1, 1, 1, 1, 1}, {4, 0, 0, 0, 0, 0, 0, 0, 1},
        {7, 0, 6, 20, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mtMode5 = {};
        mtMode5.subMode = c.subMode;
        mtMode5.subKind = c.subKind;
        mtMode5.task = c.task;
        mtMode5.item = c.item;
        mtMode5.foulFlag = mtMode5.offsideFlag = mtMode5.restartFlag = c.flag;
        SCOPED_TRACE(::testing::Message() << "sub " << c.subMode << " kind " << c.subKind << " task " << c.task
                                          << " item " << c.item << " flag " << c.flag);
        EXPECT_EQ(mtMode5FoulAllowed(), c.foul);
        EXPECT_EQ(mtMode5TaskTest(), c.offside);
        EXPECT_EQ(mtMode5RestartAllowed(), c.restart);
        EXPECT_EQ(mtMode5AdvantageAllowed(), c.advantage);
    }
}

TEST_F(ModeFive, SettersStoreOnlyInTheirSubMode) {
    mtMode5SetSubMode(1);
    mtMode5SetSubKind(3);  // refused: not sub-mode 0
    mtMode5SetItem(9);     // refused: not sub-mode 2
    mtMode5SetTask(7);
    mtMode5SetTaskByte(42);
    EXPECT_EQ(mtMode5.subKind, 0u);
    EXPECT_EQ(mtMode5.item, 0u);
    EXPECT_EQ(mtMode5Task(), 7u);
    EXPECT_EQ(mtMode5.taskByte, 42u);
    // The word belongs to the caller: sub-mode 1 reads and writes it, any other leaves it at 12
    // and answers 0.
    uint32_t word = 11;
    EXPECT_EQ(mtMode5Sub1Value(&word), 11u);
    mtMode5Sub1Store(&word, 12);
    EXPECT_EQ(word, 12u);
    mtMode5SetSubMode(2);
    mtMode5Sub1Store(&word, 13);
    EXPECT_EQ(word, 12u);
    EXPECT_EQ(mtMode5Sub1Value(&word), 0u);
    EXPECT_EQ(mtMode5Task(), 0u);

    // Static, because the hook's lambda captures nothing and could not reach an automatic
    // variable.
    static int16_t seen;
    seen = 0;
    mtMode5SetIntervalHook([](int16_t n) { seen = n; });
    mtMode5SetSnapshotInterval(30);
    EXPECT_EQ(mtMode5SnapshotInterval(), 30);
    EXPECT_EQ(seen, 30);
    mtMode5SetIntervalHook(nullptr);
}

}  // namespace
