// Motion aliases under the scene-motion file loaded in resource slot 5.
#include <gtest/gtest.h>

#include "match/scenes/framework/alias.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

class MotionAliases : public ::testing::Test {
protected:
    uint8_t block[16]{};
    void SetUp() override {
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
    }
    void TearDown() override {
        resSlots[5].data = nullptr;
        resSlotsReset();
    }
    // The file of the set's index in the bank's table sits in slot 5.
    void load(int set) {
        resSlots[5].fileId = sysMotionBankFileId(set);
        resSlots[5].data = block;
    }
};

TEST_F(MotionAliases, ForwardAndBackUnderEachSet) {
    struct Case { int set; uint32_t alias; int32_t number; };
    const Case kCases[] = {
        {14, 1434, 365}, {14, 1441, 38},  {14, 1442, 65535},  // set 14 holds eight motions
        {0, 1434, 365},  {0, 1435, 65535},                     // set 0 only one
        {80, 1455, 776}, {81, 1434, 776},                      // one motion, two places
        {80, 1459, 127}, {144, 1457, 19}, {159, 1445, 8},      // last of each list
        {155, 1434, 566}, {154, 1447, 568},                    // 154 and 155 share a table
        {49, 1433, 65535}, {49, 749, 65535}, {49, 1482, 65535}, // bank and extra ids
        {50, 1434, 65535}, {70, 1434, 65535}, {84, 1434, 65535}, {105, 1434, 65535},  // no aliases
    };
    for (const Case& c : kCases) {
        load(c.set);
        EXPECT_EQ(scrAliasSet(), c.set);
        EXPECT_EQ(scrSceneMotionOfAlias(c.alias), c.number) << "set " << c.set << " alias " << c.alias;
        if (c.number != 65535) {
            EXPECT_EQ(scrAliasOfSceneMotion(uint32_t(c.number)), c.alias) << "set " << c.set << " number " << c.number;
        }
    }
    load(14);
    EXPECT_EQ(scrAliasOfSceneMotion(776), 65535u);
}

TEST_F(MotionAliases, NothingLoadedOrAFileOutsideTheTableHasNone) {
    EXPECT_EQ(scrAliasSet(), 160);
    EXPECT_EQ(scrSceneMotionOfAlias(1434), 65535);
    EXPECT_EQ(scrAliasOfSceneMotion(365), 65535u);
    resSlots[5].fileId = 0x10000u | 9999;
    resSlots[5].data = block;
    EXPECT_EQ(scrAliasSet(), 160);
    EXPECT_EQ(scrSceneMotionOfAlias(1434), 65535);
    // A file change is followed at once.
    load(81);
    EXPECT_EQ(scrSceneMotionOfAlias(1434), 776);
    load(17);
    EXPECT_EQ(scrSceneMotionOfAlias(1434), 450);
}

}  // namespace
