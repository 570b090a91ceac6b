/*
 * Checks how groups map to slots and files, and how a slot's state changes as groups are
 * activated, deactivated and cleared. Each test runs c9Reset, memInit and sysGroupInit in that
 * order before its first query. File and slot lookups work without activation, while a slot's
 * group depends on the last activation.
 */
#include <gtest/gtest.h>

#include "runtime/group.h"
#include "runtime/memory.h"
#include "support/reset.h"

TEST(DataGroups, SlotsHoldOneGroupEach) {
    c9Reset();
    memInit();
    sysGroupInit();
    for (int s = 0; s < 13; s++) EXPECT_EQ(sysGroupSlotGetGroup(s), -1) << "slot " << s;
    EXPECT_EQ(sysGroupActivate(33), 1);
    // No deactivation comes between the two calls: the second group simply replaces the first in
    // slot 10.
    EXPECT_EQ(sysGroupActivate(34), 1);
    EXPECT_EQ(sysGroupSlotGetGroup(10), 34) << "groups 33 and 34 share slot 10";
    EXPECT_EQ(sysGroupGetFile(33), sysGroupGetFile(34));

    EXPECT_EQ(sysGroupActivate(0), 1);
    EXPECT_EQ(sysGroupSlotGetGroup(0), 0) << "group 0 has no file but still takes slot 0";
    EXPECT_EQ(sysGroupGetFile(0), 0xffffffffu);

    // Deactivating drops the active flag but keeps the group number; clearing is what returns the
    // slot to -1.
    sysGroupSlotDeactivate(10);
    EXPECT_EQ(sysGroupSlotGetGroup(10), 34);
    EXPECT_EQ(sysGroupSlotActive(10), 0);
    EXPECT_EQ(sysGroupSlotClear(10), 10);
    EXPECT_EQ(sysGroupSlotGetGroup(10), -1);
}

TEST(DataGroups, OutOfRangeAsksAnswerSafely) {
    c9Reset();
    memInit();
    sysGroupInit();
    struct Case {
        int group;
    } cases[] = {{36}, {-1}, {1000}};
    for (const Case& c : cases) {
        // Slot 0 is also group 0's real slot, so this result alone can't reveal a bad group; the 0
        // from sysGroupActivate can.
        EXPECT_EQ(sysGroupGetSlot(c.group), 0u) << c.group;
        EXPECT_EQ(sysGroupActivate(c.group), 0) << c.group;
        EXPECT_EQ(sysGroupGetFile(c.group), 0xffffffffu) << c.group;
    }
    // Slots run from 0 to 12, so 13 is the first past the end.
    EXPECT_EQ(sysGroupSlotGetGroup(13), -1);
    EXPECT_EQ(sysGroupSlotActive(-1), 0);
    EXPECT_EQ(sysGroupSlotEntry(13), nullptr);
    EXPECT_EQ(sysGroupFilesReady(), 1);
}

TEST(DataGroups, TableRowsMatchTheirFiles) {
    c9Reset();
    memInit();
    sysGroupInit();
    struct Case {
        int group;
        uint32_t file, slot;
    } cases[] = {{1, 0x40014, 3}, {2, 0x4000d, 3}, {7, 0x00000, 2}, {9, 0x4001e, 5}, {21, 0x40002, 6}, {35, 0x40003, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(sysGroupGetFile(c.group), c.file) << "group " << c.group;
        EXPECT_EQ(sysGroupGetSlot(c.group), c.slot) << "group " << c.group;
    }
}
