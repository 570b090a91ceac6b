// Pad side records: a pad that goes and comes back, level-0 slots made
// unique, and the records turned into the match's controller records.
#include "matchui/menus/padsides.h"

#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "support/reset.h"

namespace {

void plug(int pad, bool in) { padPorts[pad].state = in ? 6 : 0; }

TEST(PadSides, UnpluggedPadIsAbsentAndComesBackToItsSide) {
    c9Reset();
    for (int p = 0; p < MM_PADS; p++) plug(p, true);
    mmPadSides[2].side = MM_SIDE_SECOND;
    mmPadRememberedSide[2] = MM_SIDE_SECOND;
    mmPadPresent[2] = 1;
    plug(2, false);
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_ABSENT);
    EXPECT_EQ(mmPadPresent[2], 0);
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_ABSENT) << "stays absent while out";
    plug(2, true);
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_SECOND) << "back on its remembered side";
    EXPECT_EQ(mmPadPresent[2], 1);
    // Remembered as absent or on a fixed place: back in the middle.
    for (int8_t remembered : {MM_SIDE_ABSENT, int8_t(MM_SIDE_PLACE_FIXED), int8_t(-MM_SIDE_PLACE_FIXED)}) {
        mmPadRememberedSide[2] = remembered;
        plug(2, false);
        mmPadSideRefresh(2, mmPadSides);
        plug(2, true);
        mmPadSideRefresh(2, mmPadSides);
        EXPECT_EQ(mmPadSides[2].side, MM_SIDE_MIDDLE) << int(remembered);
    }
    // A fixed place is never marked absent.
    mmPadSides[3].side = -MM_SIDE_PLACE_FIXED;
    plug(3, false);
    mmPadSideRefresh(3, mmPadSides);
    EXPECT_EQ(mmPadSides[3].side, -MM_SIDE_PLACE_FIXED);
}

TEST(PadSides, InANetworkMatchThePeersPadsAreNeverAbsent) {
    c9Reset();
    netInterimSetActive(1);
    for (int p = 0; p < MM_PADS; p++) plug(p, false);
    mmPadSides[1].side = MM_SIDE_FIRST;
    mmPadSides[2].side = MM_SIDE_FIRST;
    mmPadSideRefresh(1, mmPadSides);
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_ABSENT);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_FIRST);
    netInterimSetActive(0);
}

TEST(PadSides, SecondLevelZeroPadOnASlotTakesTheHighestFreeOne) {
    c9Reset();
    for (int p : {0, 1, 2}) {
        mmPadSides[p].side = MM_SIDE_FIRST;
        mmPadSides[p].level = 0;
        mmPadSides[p].slotOnSide = 4;
    }
    mmPadSides[2].slotOnSide = 10;
    mmPadSideFixSlot(1, mmPadSides);
    EXPECT_EQ(mmPadSides[1].slotOnSide, 9) << "10 is taken by pad 2";
    mmPadSideFixSlot(0, mmPadSides);
    EXPECT_EQ(mmPadSides[0].slotOnSide, 4) << "no clash left";
    mmPadSides[3] = mmPadSides[0];
    mmPadSides[3].level = 1;
    mmPadSideFixSlot(3, mmPadSides);
    EXPECT_EQ(mmPadSides[3].slotOnSide, 4) << "only level-0 pads are fixed";
}

TEST(PadSides, RecordsBecomeTheMatchsControllerRecords) {
    c9Reset();
    mmPadSideReset(1);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST);
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_SECOND);
    mmPadSides[0].level = 3;
    mmPadSides[0].optionFlag = 1;
    mmPadSides[0].config = 2;
    mmPadSides[1].level = 0;
    mmPadSides[1].slotOnSide = 7;
    mmPadSides[4].side = MM_SIDE_FIRST_OWNER;
    mmPadSides[5].side = -MM_SIDE_PLACE;
    mmPadSides[6].side = MM_SIDE_ABSENT;
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(cmpHumanSide, 3);
    EXPECT_EQ(mmSideOwner[0], 4);
    EXPECT_EQ(mmSideOwner[1], 255);
    const PadControlRecord& a = PadControlRecords[0];
    EXPECT_EQ(a.padSlot, 0);
    EXPECT_EQ(a.team, 0);
    EXPECT_EQ(a.controlMode, 3);
    EXPECT_EQ(a.assistSetting, 1);
    EXPECT_EQ(a.setting5, 2);
    EXPECT_EQ(a.nextInChain, 5) << "follows the next switching record of its side: the computer's place";
    EXPECT_EQ(PadControlRecords[5].nextInChain, 0) << "and round again";
    const PadControlRecord& b = PadControlRecords[1];
    EXPECT_EQ(b.padSlot, 1);
    EXPECT_EQ(b.team, 1);
    EXPECT_EQ(b.controlMode, 0) << "level 0 keeps its own player";
    EXPECT_EQ(b.rosterSlot, 7);
    EXPECT_EQ(b.nextInChain, 255) << "a level-0 record follows nobody";
    EXPECT_EQ(PadControlRecords[5].padSlot, 8) << "a place without a pad is run by the computer";
    EXPECT_EQ(PadControlRecords[5].controlMode, 9);
    for (int n : {2, 3, 4, 6, 7}) EXPECT_EQ(PadControlRecords[n].padSlot, 255) << n;
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(mmPadRememberedSide[n], mmPadSides[n].side);
    // The computer on both sides: no record is a pad's.
    mmPadSideReset(0);
    mmPadSides[0].side = MM_SIDE_MIDDLE;
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(cmpHumanSide, 0);
    for (const PadControlRecord& r : PadControlRecords) EXPECT_EQ(r.padSlot, 255);
}

TEST(PadSides, SnapshotRestoresSidesOfPadsThatWentAway) {
    c9Reset();
    mmPadSides[0].side = MM_SIDE_FIRST;
    mmPadSides[1].side = MM_SIDE_ABSENT;
    mmPadSides[2].side = MM_SIDE_PLACE_FIXED;
    mmPadSideSnapshot(0);
    mmPadSides[0].side = MM_SIDE_ABSENT;
    mmPadSides[1].side = MM_SIDE_SECOND;
    mmPadSides[2].side = MM_SIDE_FIRST;
    mmPadSideSnapshot(1);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST) << "absent now: its saved side";
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_MIDDLE) << "saved absent: the middle";
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_PLACE) << "saved fixed place: the plain place";
}

TEST(PadSides, MenuLeadIsTheFirstPadOnASide) {
    c9Reset();
    mmPadSides[3].side = MM_SIDE_SECOND;
    EXPECT_EQ(mmMenuLeadPad(), 3);
    mmPadSides[5].side = MM_SIDE_FIRST_OWNER;
    EXPECT_EQ(mmMenuLeadPad(), 5) << "the first side comes first";
    mmMenuLeadFixed = 3;
    EXPECT_EQ(mmMenuLeadPad(), 3);
}

}  // namespace

namespace {

TEST(PadSides, RestoredRecordsAndConfigurationsAreTakenWhereValid) {
    c9Reset();
    EXPECT_EQ(mmPadSideSavedGet(8), nullptr);
    EXPECT_EQ(mmPadConfigSavedGet(-1), nullptr);
    mmPadSideSavedSetValid(8, 1);  // past the table: nothing written
    mmPadSideSavedSetValid(-1, 1);
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(mmPadSideSavedIsValid(n), 0u) << n;
    mmPadSideSavedSetValid(0, 1);
    mmPadConfigSavedSetValid(0, 1);
    EXPECT_EQ(mmPadSideSavedIsValid(0), 1u);
    EXPECT_EQ(mmPadConfigSource(0), mmPadConfigSaved[0]) << "the restored configuration of pad 0";
    EXPECT_NE(mmPadConfigSource(1), mmPadConfigSaved[1]) << "pad 1 keeps the database's";
    EXPECT_EQ(mmPadConfigSource(8), nullptr);
    // The first pad owning a side owns it; a second one does not take it over.
    mmPadSides[2].side = MM_SIDE_FIRST_OWNER;
    mmPadSides[6].side = MM_SIDE_FIRST_OWNER;
    mmPadSides[7].side = MM_SIDE_SECOND_OWNER;
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(mmSideOwner[0], 2);
    EXPECT_EQ(mmSideOwner[1], 7);
    EXPECT_EQ(cmpHumanSide, 3);
}

}  // namespace
