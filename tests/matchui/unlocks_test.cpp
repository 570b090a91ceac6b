// The unlock flags read from the unlock word at the start of system block 0.
#include "matchui/unlocks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/database.h"

namespace {

TEST(Unlocks, EachFlagReadsItsOwnBitOfTheUnlockWord) {
    uint8_t* saved = dbBlocks.block[0];
    static uint8_t block0[1024];
    dbBlocks.block[0] = block0;
    struct Case {
        int flag;
        int bit;
    };
    // Flag n and its bit in the word, as the save data keeps them.
    const Case kCases[] = {{0, 16}, {1, 17}, {2, 10}, {4, 5}, {5, 0}, {6, 1}, {7, 3}, {8, 2},
                           {9, 9},  {11, 6}, {13, 4}, {14, 12}, {17, 15}};
    for (const Case& c : kCases) {
        std::memset(block0, 0, sizeof block0);
        block0[c.bit / 8] = uint8_t(1 << (c.bit % 8));
        for (int f = -1; f <= 18; f++) EXPECT_EQ(mmIsExtraUnlocked(f), f == c.flag ? 1 : 0) << "bit " << c.bit << " flag " << f;
    }
    // Every bit set: flags 0..17 on, anything outside them off.
    std::memset(block0, 0xff, 4);
    for (int f = 0; f < 18; f++) EXPECT_EQ(mmIsExtraUnlocked(f), 1) << f;
    EXPECT_EQ(mmIsExtraUnlocked(18), 0);
    EXPECT_EQ(mmIsExtraUnlocked(-1), 0);
    dbBlocks.block[0] = nullptr;
    EXPECT_EQ(mmIsExtraUnlocked(5), 0) << "no system data: nothing unlocked";
    dbBlocks.block[0] = saved;
}

}  // namespace
