// The marking bytes a side's tactics record gives the marking code: those of
// the side's own active strategy slot.
#include <gtest/gtest.h>

#include "match/setpiece/tactics.h"

namespace {

struct SideTacticsSlots : ::testing::Test {
    void SetUp() override {
        // Every slot of every side different, so a read of the wrong slot,
        // side or byte shows.
        for (int team = 0; team < 2; team++)
            for (int s = 0; s < 3; s++) {
                SideTactics[team].slot[s].defenceMode = uint8_t(10 * team + s);
                SideTactics[team].slot[s].freePlace = uint8_t(100 + 10 * team + s);
            }
    }
    void TearDown() override { spTacticsInterimReset(); }
};

TEST_F(SideTacticsSlots, ActiveSlotOfTheTeamIsRead) {
    struct Case {
        int team;
        uint8_t active0, active1;
        int slot;  // the slot whose bytes the team reads
    } cases[] = {
        {0, 0, 2, 0}, {0, 1, 0, 1}, {0, 2, 1, 2},
        {1, 0, 1, 1}, {1, 2, 0, 0}, {1, 1, 2, 2},
        {2, 2, 0, 2},  // the team number is read by its side bit
        {3, 0, 1, 1},
        {0, 4, 0, 1},  // a slot number past the three slots reads its remainder
        {1, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SideTactics[0].activeSlot = c.active0;
        SideTactics[1].activeSlot = c.active1;
        const int side = c.team & 1;
        EXPECT_EQ(spDefenceMode(c.team), 10 * side + c.slot) << "team " << c.team << " slot " << c.slot;
        EXPECT_EQ(spFreePlace(c.team), 100 + 10 * side + c.slot) << "team " << c.team << " slot " << c.slot;
    }
}

}  // namespace
