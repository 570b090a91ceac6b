#include <gtest/gtest.h>

#include "match/core/sidecfg.h"

namespace {

struct SideConfig : ::testing::Test {
    void SetUp() override {
        mtSideConfig = {};
        mtCfgReset();
        // The sides' tactic records outlive a reset: a match run before leaves them set.
        const uint8_t none[16] = {};
        mtSetSideTacticRecord(0, none);
        mtSetSideTacticRecord(1, none);
    }
};

TEST_F(SideConfig, ResetAnswers) {
    mtSideConfig.side1 = 0xc5;
    mtCfgReset();
    EXPECT_EQ(mtCfgGetMode(), 0);
    EXPECT_EQ(mtSideConfig.side1 & 0xc0, 0xc0);  // the reset keeps side 1's top bits
    for (int side : {0, 1}) {
        EXPECT_EQ(mtCfgGetSideLevel(side), 3);
        EXPECT_EQ(mtCfgGetSideLevel2(side), 3);
        EXPECT_EQ(mtCfgGetSideRecordCount(side), 7);
        EXPECT_EQ(mtCfgGetSideRecord(side, 0), nullptr);
        EXPECT_EQ(mtCfgGetSideRecLimitA(side, 0, 0), 32767);
        EXPECT_EQ(mtCfgGetSideRecLimitA(side, 0, 1), 0);
        EXPECT_EQ(mtCfgGetSideRecLimitB(side, 0, 0), 32767);
        EXPECT_EQ(mtCfgTestSideCondA(side, 0, 5, 0), 0);
        EXPECT_EQ(mtCfgTestSideCondB(side, 0, 5, 0), 0);
        EXPECT_EQ(mtCfgGetSideBonus(side), 0);
    }
    EXPECT_EQ(mtCfgGetSide0Top2(), 0);
    EXPECT_EQ(mtCfgGetByte3(), 23);
    EXPECT_EQ(mtCfgGetByte4(), 255);
    EXPECT_EQ(mtCfgGetByte5(), 255);
    EXPECT_EQ(mtCfgGetSideLevel(2), 3);  // a side outside 0..1
}

TEST_F(SideConfig, SettersRefuseOutOfRangeValues) {
    mtCfgSetByte3(30);
    EXPECT_EQ(mtCfgGetByte3(), 23);
    mtCfgSetByte3(16);
    EXPECT_EQ(mtCfgGetByte3(), 16);
    mtCfgSetSideLevel(0, 6);
    EXPECT_EQ(mtCfgGetSideLevel(0), 3);
    mtCfgSetSideLevel(1, 5);
    mtCfgSetSideLevel2(1, 0);
    EXPECT_EQ(mtCfgGetSideLevel(1), 5);
    EXPECT_EQ(mtCfgGetSideLevel2(1), 0);
    mtCfgSetSide0Top2(4);
    EXPECT_EQ(mtCfgSide0TopSet(), 0);
    mtCfgSetSide0Top2(2);
    EXPECT_EQ(mtCfgGetSide0Top2(), 2);
    EXPECT_EQ(mtCfgGetSideLevel(0), 3);  // the class bits leave the levels alone
}

int side0Leads(int, int16_t a, int16_t b) { return a > b; }

TEST_F(SideConfig, ObjectiveRecordsInModeOne) {
    mtCfgInitRecords();
    EXPECT_EQ(mtCfgGetSideRecordCount(1), 7);
    mtCfgSetSideRecordCount(1, 9);
    EXPECT_EQ(mtCfgGetSideRecordCount(1), 7);
    // Only kind-2 records answer; conditions and limits only when enabled.
    mtCfgSetSideRecCondA(0, 3, 1);
    EXPECT_EQ(mtCfgGetSideRecByte1(0, 3), 0);
    mtCfgSetSideRecKind(0, 3, 2);
    mtCfgSetSideRecLimitA(0, 3, 5, 6);  // condition still off: refused
    EXPECT_EQ(mtCfgGetSideRecLimitA(0, 3, 0), 32767);
    mtCfgSetSideRecCondA(0, 3, 7);
    EXPECT_EQ(mtCfgGetSideRecByte1(0, 3), 1);
    mtCfgSetSideRecLimitA(0, 3, 5, 6);
    EXPECT_EQ(mtCfgGetSideRecLimitA(0, 3, 0), 5);
    EXPECT_EQ(mtCfgGetSideRecLimitA(0, 3, 1), 6);

    // The routine sees side 0's value first whichever side asks.
    mtCfgSetConditionFn(3, side0Leads);
    mtCfgSetSideRecKind(1, 3, 2);
    mtCfgSetSideRecCondA(1, 3, 1);
    EXPECT_EQ(mtCfgTestSideCondA(0, 3, 2, 1), 1);
    EXPECT_EQ(mtCfgTestSideCondA(1, 3, 1, 2), 1);
    EXPECT_EQ(mtCfgTestSideCondA(1, 3, 2, 1), 0);
    EXPECT_EQ(mtCfgTestSideCondA(0, 2, 2, 1), 0);  // record 2 is not active

    // Leaving kind 2 disables both conditions and restores the defaults.
    mtCfgSetSideRecKind(0, 3, 1);
    EXPECT_EQ(mtCfgGetSideRecKind(0, 3), 1);
    mtCfgSetSideRecKind(0, 3, 2);
    EXPECT_EQ(mtCfgGetSideRecByte1(0, 3), 0);
    EXPECT_EQ(mtCfgGetSideRecLimitA(0, 3, 0), 32767);
    mtCfgSetSideRecKind(0, 3, 4);  // only kinds below 4
    EXPECT_EQ(mtCfgGetSideRecKind(0, 3), 2);
    EXPECT_EQ(mtCfgGetSideBonus(0), 0);
    EXPECT_EQ(mtCfgGetSideRecord(0, 7), nullptr);
}

TEST_F(SideConfig, TwoLegTieWithAwayGoals) {
    struct Case {
        int twoLeg, played, awayRule;
        uint16_t carried0, carried1;
        int16_t goals0, goals1;
        int side0, side1;
    };
    const Case cases[] = {
        // First leg 2-1 to side 1 at home; this match 1-0 to side 0: 2-2, away goals 1-0.
        {1, 1, 1, 1, 2, 1, 0, 1, 0},
        {1, 1, 0, 1, 2, 1, 0, 0, 0},
        // Aggregate decides when it is not level.
        {1, 1, 1, 1, 2, 2, 0, 1, 0},
        {1, 1, 1, 1, 2, 0, 0, 0, 1},
        // Side 1 levels with more away goals of its own.
        {1, 1, 1, 1, 0, 1, 2, 0, 1},
        // Second leg not played yet: nothing counts.
        {1, 0, 1, 1, 2, 5, 0, 0, 0},
        // One match only: more goals win, a draw answers 0 for both.
        {0, 0, 1, 0, 0, 2, 1, 1, 0},
        {0, 0, 1, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        mtCfgInitTwoLeg(c.twoLeg, c.played, c.carried1, c.carried0, c.awayRule);
        mtCfgSetSideRecCondA(0, 0, 1);
        mtCfgSetSideRecCondA(1, 0, 1);
        SCOPED_TRACE(::testing::Message() << c.twoLeg << c.played << c.awayRule << " " << c.goals0 << "-" << c.goals1);
        EXPECT_EQ(mtCfgTestSideCondA(0, 0, c.goals0, c.goals1), c.side0);
        EXPECT_EQ(mtCfgTestSideCondA(1, 0, c.goals1, c.goals0), c.side1);
    }
    mtCfgInitTwoLeg(1, 0, 2, 1, 1);
    EXPECT_EQ(mtCfgGetSideBonus(0), 0);  // before the first leg is marked played
    EXPECT_EQ(mtCfgGetTieRule(), 0);
    mtCfgInitTwoLeg(1, 1, 2, 1, 1);
    EXPECT_EQ(mtCfgGetSideBonus(0), 1);
    EXPECT_EQ(mtCfgGetSideBonus(1), 2);
    EXPECT_EQ(mtCfgGetTieRule(), 1);
    EXPECT_EQ(mtCfgGetAwayGoalsRule(), 1);
    EXPECT_EQ(mtCfgGetSideRecordCount(0), 0);
    EXPECT_EQ(mtCfgIsKnockoutMode(), 1);
}

TEST_F(SideConfig, TacticsNeutralOptionsAndPairRecord) {
    uint8_t src[16];
    for (int i = 0; i < 16; i++) src[i] = uint8_t(i + 1);
    mtSetSideTacticRecord(1, src);
    EXPECT_EQ(mtGetSideTacticRecord(1)[15], 16);
    EXPECT_EQ(mtGetSideTacticRecord(0)[15], 0);
    uint8_t opts[16] = {};
    mtFillNeutralOptions(opts);
    EXPECT_EQ(opts[0], 2);
    EXPECT_EQ(opts[14], 2);
    EXPECT_EQ(opts[15], 0);
    mtFillNeutralOptions(nullptr);
    EXPECT_EQ(mtBuildPairRecord(0), nullptr);  // the lists are empty until the records exist
}

}  // namespace
