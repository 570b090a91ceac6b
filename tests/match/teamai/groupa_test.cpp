// The contact group: its listed bank motions (and not the ids beside them),
// and the extra motions by the kind the loaded set plays on their id.
#include <gtest/gtest.h>

#include "match/control/motionsets.h"
#include "match/teamai/reach.h"
#include "support/motiondata.h"

namespace {

class GroupA : public MotionData {
protected:
    void SetUp() override { boot(generatedMotionFiles()); }
};

TEST_F(GroupA, ListedBankMotionsAndNotTheirNeighbours) {
    struct Case {
        int id, want;
    };
    const Case cases[] = {
        // the ends of the listed runs and the ids just past them
        {7, 1},   {8, 1},   {6, 0},   {9, 0},   {10, 1},  {13, 1},  {14, 0},  {15, 1},  {16, 0},  {27, 0},
        {28, 1},  {29, 0},  {31, 1},  {32, 1},  {33, 0},  {53, 0},  {54, 1},  {57, 1},  {58, 0},  {62, 1},
        {66, 1},  {71, 1},  {72, 0},  {73, 1},  {77, 1},  {78, 0},  {79, 1},  {82, 1},  {83, 0},  {84, 1},
        {88, 1},  {99, 1},  {100, 0}, {200, 0}, {201, 1}, {202, 0}, {203, 1}, {204, 1}, {205, 0}, {206, 1},
        {207, 0}, {208, 1}, {212, 1}, {213, 0}, {214, 1}, {217, 1}, {219, 1}, {235, 0}, {236, 1}, {242, 1},
        {243, 0}, {244, 0}, {245, 1}, {248, 1}, {249, 0}, {250, 1}, {253, 1}, {254, 0}, {255, 1}, {256, 1},
        {257, 0}, {359, 1}, {360, 1}, {361, 0}, {362, 1}, {368, 1}, {374, 1}, {441, 0}, {442, 1}, {445, 1},
        {446, 0}, {449, 1}, {459, 1}, {460, 1}, {461, 0}, {483, 1}, {486, 1}, {490, 1}, {542, 0}, {543, 1},
        {547, 1}, {548, 0}, {549, 1}, {552, 1}, {553, 0}, {563, 1}, {564, 1}, {565, 0}, {566, 1}, {582, 1},
        {583, 1}, {587, 1}, {685, 1}, {706, 1}, {713, 1}, {726, 1}, {762, 1}, {768, 1}, {769, 1}, {774, 1},
        {778, 1}, {783, 1}, {784, 1}, {788, 1}, {793, 0}, {794, 1}, {795, 0}, {839, 1}, {843, 1}, {845, 1},
        {876, 1}, {896, 1}, {914, 0}, {915, 1}, {916, 0}, {932, 0}, {933, 1}, {934, 1}, {935, 0},
        // standing, the run cycle, the scene aliases and ids outside the bank
        {0, 0},   {447, 0}, {554, 0}, {1434, 0}, {1481, 0}, {-1, 0}, {65535, 0}, {70000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(taiIsMotionInGroupA(c.id), c.want) << "motion " << c.id;
}

// Kinds 0, 7, 12, 17, 20, 23, 24, 25, 28, 29 and 32 are of the group; the
// kinds beside them are not. The same id answers by the set loaded now.
TEST_F(GroupA, ExtraMotionsByTheirKindInTheLoadedSet) {
    struct Case {
        int set;
        uint16_t id;
        int kind, want;
    };
    const Case cases[] = {
        {87, 1486, 0, 1},   {87, 1488, 7, 1},   {87, 1497, 12, 1},  {89, 1493, 17, 1},  {87, 1487, 20, 1},
        {91, 1490, 23, 1},  {91, 1491, 24, 1},  {97, 1485, 25, 1},  {97, 1484, 28, 1},  {95, 1493, 29, 1},
        {100, 1492, 32, 1}, {88, 1493, 6, 0},   {92, 1493, 8, 0},   {87, 1498, 9, 0},   {94, 1482, 11, 0},
        {87, 1495, 13, 0},  {88, 1482, 16, 0},  {93, 1493, 18, 0},  {93, 1494, 19, 0},  {90, 1493, 21, 0},
        {96, 1493, 22, 0},  {98, 1486, 26, 0},  {97, 1486, 27, 0},  {87, 1483, 30, 0},  {88, 1483, 31, 0},
        {87, 1484, 33, 0},  {101, 1487, 64, 0},
    };
    for (const Case& c : cases) {
        loadSet(c.set);
        ASSERT_EQ(motKindOfExtraMotion(c.id), c.kind) << "set " << c.set << " id " << c.id;
        EXPECT_EQ(taiIsMotionInGroupA(c.id), c.want) << "set " << c.set << " kind " << c.kind;
    }
    // Past the loaded set's motions, and with no set loaded, an extra id is
    // of no kind and out of the group.
    loadSet(86);
    EXPECT_EQ(taiIsMotionInGroupA(1483), 0);
    resRelease(4);
    EXPECT_EQ(taiIsMotionInGroupA(1486), 0);
}

}  // namespace
