// Pad side records: a pad that goes and comes back, level-0 slots made
// unique, and the records turned into the match's controller records.
#include "matchui/menus/padsides.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/database.h"
#include "database/padside.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/teamai/padsettings.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/onlinesides.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "support/reset.h"

namespace {

// The number indexes padPorts directly and is not a player number. Mdsl_PadSlotOf sends player 2
// to slot 1, but the tests here expect side record 2 to follow port 2. State 6 stands for a pad
// that is in, 0 for one that is out.
void plug(int pad, bool in) { padPorts[pad].state = in ? 6 : 0; }

// mmPadSideRefresh compares the port with mmPadPresent and moves the record when the two differ,
// so the test sets side, remembered side and present flag together, as they stand for a pad
// already in use.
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
    // A refresh of a pad that is already out must not store the absent side as the remembered one.
    // If it did, the return below would end in the middle instead of on the second side.
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_ABSENT) << "stays absent while out";
    plug(2, true);
    mmPadSideRefresh(2, mmPadSides);
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_SECOND) << "back on its remembered side";
    EXPECT_EQ(mmPadPresent[2], 1);
    // Remembered as absent or on a fixed place: back in the middle.
    for (int8_t remembered : {MM_SIDE_ABSENT, int8_t(MM_SIDE_PLACE_FIXED), int8_t(-MM_SIDE_PLACE_FIXED)}) {
        // In the first round the live side is still the second one while the remembered side is
        // absent, and the pad comes back in the middle. So going out does not save the live side:
        // what counts on return is mmPadRememberedSide alone.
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

// Both pads are unplugged and both stand on the first side, so the pad number alone makes the
// difference: pad 1 is treated as local and goes absent, pad 2 keeps its side although its port is
// empty.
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
    // The expectations above do not end the test when they fail, so this line is reached either
    // way and the network match is switched off again.
    netInterimSetActive(0);
}

// Three beginners share one side: pads 0 and 1 on slot 4, pad 2 moved to slot 10. The free slot is
// looked for from 10 downwards.
TEST(PadSides, SecondLevelZeroPadOnASlotTakesTheHighestFreeOne) {
    c9Reset();
    for (int p : {0, 1, 2}) {
        mmPadSides[p].side = MM_SIDE_FIRST;
        mmPadSides[p].level = 0;
        mmPadSides[p].slotOnSide = 4;
    }
    mmPadSides[2].slotOnSide = 10;
    // The order of the two calls decides who moves. Pad 1 clashes with pad 0 on slot 4, finds 10
    // taken and gets 9. Pad 0 then has slot 4 to itself. Fixed first, pad 0 would have been the
    // one to move.
    mmPadSideFixSlot(1, mmPadSides);
    EXPECT_EQ(mmPadSides[1].slotOnSide, 9) << "10 is taken by pad 2";
    mmPadSideFixSlot(0, mmPadSides);
    EXPECT_EQ(mmPadSides[0].slotOnSide, 4) << "no clash left";
    // The copy shares side, level and slot 4 with pad 0, which is a clash. Raising its level to 1
    // is the one change that exempts it.
    mmPadSides[3] = mmPadSides[0];
    mmPadSides[3].level = 1;
    mmPadSideFixSlot(3, mmPadSides);
    EXPECT_EQ(mmPadSides[3].slotOnSide, 4) << "only level-0 pads are fixed";
}

// One commit is checked with every kind of record at once: a switching player (pad 0), a beginner
// (pad 1), an owner who does not play (pad 4), a computer's place (pad 5), an absent pad (pad 6)
// and pads in the middle.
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
    // The sign of a place gives its side, as with the other side values: negative is the first
    // side. That puts record 5 in the same chain as pad 0.
    mmPadSides[5].side = -MM_SIDE_PLACE;
    mmPadSides[6].side = MM_SIDE_ABSENT;
    mmPadSidesToControl(mmPadSides);
    // The value is a bit set: 1 for the first side, 2 for the second. Both sides have a person
    // here, so 1 + 2 = 3.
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
    // 255 marks a control record that nobody uses. An owner (4) and an absent pad (6) get it just
    // like the pads in the middle, while the place in record 5 gets 8, one past the last pad
    // number.
    for (int n : {2, 3, 4, 6, 7}) EXPECT_EQ(PadControlRecords[n].padSlot, 255) << n;
    // The commit also stores the remembered sides. mmPadSideRefresh depends on them later, when a
    // pad that was pulled out comes back.
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(mmPadRememberedSide[n], mmPadSides[n].side);
    // The computer on both sides: no record is a pad's.
    mmPadSideReset(0);
    // The reset for one pad leaves pad 0 on the first side. Moving it to the middle takes the last
    // person off the sides, so the commit has to give human side 0.
    mmPadSides[0].side = MM_SIDE_MIDDLE;
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(cmpHumanSide, 0);
    for (const PadControlRecord& r : PadControlRecords) EXPECT_EQ(r.padSlot, 255);
}

// Argument 0 saves the sides and argument 1 restores them. The saved values are not always put
// back as they were: absent becomes the middle, and a fixed place becomes a plain one that can be
// moved.
TEST(PadSides, SnapshotRestoresSidesOfPadsThatWentAway) {
    c9Reset();
    mmPadSides[0].side = MM_SIDE_FIRST;
    mmPadSides[1].side = MM_SIDE_ABSENT;
    mmPadSides[2].side = MM_SIDE_PLACE_FIXED;
    mmPadSideSnapshot(0);
    // Each side is changed to something other than the expected result, so a restore that skipped
    // a pad would show.
    mmPadSides[0].side = MM_SIDE_ABSENT;
    mmPadSides[1].side = MM_SIDE_SECOND;
    mmPadSides[2].side = MM_SIDE_FIRST;
    mmPadSideSnapshot(1);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST) << "absent now: its saved side";
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_MIDDLE) << "saved absent: the middle";
    EXPECT_EQ(mmPadSides[2].side, MM_SIDE_PLACE) << "saved fixed place: the plain place";
}

// The first side is searched before the second, whatever the pad numbers: pad 5 as owner of the
// first side beats pad 3 on the second. A number in mmMenuLeadFixed then overrides the search.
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

// Pads are numbered 0 to 7 throughout. Outside that range the getters return null and the setters
// write nothing, so a caller must check the pointer before using it.
TEST(PadSides, RestoredRecordsAndConfigurationsAreTakenWhereValid) {
    c9Reset();
    EXPECT_EQ(mmPadSideSavedGet(8), nullptr);
    EXPECT_EQ(mmPadConfigSavedGet(-1), nullptr);
    mmPadSideSavedSetValid(8, 1);  // past the table: nothing written
    mmPadSideSavedSetValid(-1, 1);
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(mmPadSideSavedIsValid(n), 0u) << n;
    // Side records and configurations have separate valid flags. Setting one does not make the
    // other count, so both are set for pad 0 here.
    mmPadSideSavedSetValid(0, 1);
    mmPadConfigSavedSetValid(0, 1);
    EXPECT_EQ(mmPadSideSavedIsValid(0), 1u);
    EXPECT_EQ(mmPadConfigSource(0), mmPadConfigSaved[0]) << "the restored configuration of pad 0";
    EXPECT_NE(mmPadConfigSource(1), mmPadConfigSaved[1]) << "pad 1 keeps the database's";
    EXPECT_EQ(mmPadConfigSource(8), nullptr);
    // The first pad owning a side owns it; a second one does not take it over.
    mmPadSides[2].side = MM_SIDE_FIRST_OWNER;
    // Pads 2 and 6 both claim the first side. The commit keeps the lower one, so mmSideOwner[0]
    // stays 2.
    mmPadSides[6].side = MM_SIDE_FIRST_OWNER;
    mmPadSides[7].side = MM_SIDE_SECOND_OWNER;
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(mmSideOwner[0], 2);
    EXPECT_EQ(mmSideOwner[1], 7);
    // No pad plays on either side here, yet owning a side is enough to set its bit.
    EXPECT_EQ(cmpHumanSide, 3);
}

}  // namespace

namespace {

// Pad side records against their saved forms, the restored save and the
// competition's users, with system block 0 standing without a database.
class PadSideStore : public ::testing::Test {
protected:
    // Block 0 is replaced after the reset, and its old pointer is kept for TearDown. The ports are
    // plugged in as well, so no pad is missing when a test starts.
    void SetUp() override {
        c9Reset();
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        for (int p = 0; p < MM_PADS; p++) plug(p, true);
    }
    // block0 is a member of the fixture, which is destroyed after each test, so the pointer has to
    // be put back before that. Game modes 1 and 2 make load and store use the competition's users,
    // hence the return to 0.
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mtGameModeWord = 0;
        dbPadSideSettingsReset();
    }
    // Writes straight into the table through the returned pointer. The byte order is level,
    // option, configuration, slot; the competition's user records use the same order.
    static void settings(int n, uint8_t level, uint8_t option, uint8_t config, uint8_t slot) {
        uint8_t* s = dbGetPadSideSettings(uint32_t(n));
        s[0] = level, s[1] = option, s[2] = config, s[3] = slot;
    }
    // The side is not touched, so a test that needs one sets it separately. The name is cleared
    // first and copied one byte short of its size, which keeps it terminated even when the text is
    // too long.
    static void record(PadSideRecord& r, uint8_t level, uint8_t option, uint8_t config, uint8_t slot, const char* name) {
        r.level = level, r.optionFlag = option, r.config = config, r.slotOnSide = slot;
        std::memset(r.name, 0, sizeof r.name);
        std::strncpy(r.name, name, sizeof r.name - 1);
    }
    uint8_t block0[2048];
    uint8_t* saved = nullptr;
};

TEST_F(PadSideStore, WithoutARestoredSaveTheSystemDataSettingsGoBothWays) {
    // The values differ from pad to pad, so a mixed-up index or byte shows: pad 0 gets level 1,
    // option 0, configuration 0, slot 10, and pad 7 gets 8, 1, 3, 3.
    for (int n = 0; n < MM_PADS; n++) settings(n, uint8_t(n + 1), uint8_t(n & 1), uint8_t(n % 4), uint8_t(10 - n));
    PadSideRecord r[MM_PADS] = {};
    mmPadSideLoad(r);
    for (int n = 0; n < MM_PADS; n++) {
        EXPECT_EQ(r[n].level, n + 1) << n;
        EXPECT_EQ(r[n].optionFlag, n & 1) << n;
        EXPECT_EQ(r[n].config, n % 4) << n;
        EXPECT_EQ(r[n].slotOnSide, 10 - n) << n;
    }
    for (int n = 0; n < MM_PADS; n++) record(r[n], 9, 1, 3, uint8_t(n), "X");
    mmPadSideStore(r);
    for (int n = 0; n < MM_PADS; n++) {
        const uint8_t* s = dbGetPadSideSettings(uint32_t(n));
        EXPECT_EQ(s[0], 9) << n;
        EXPECT_EQ(s[1], 1) << n;
        EXPECT_EQ(s[2], 3) << n;
        EXPECT_EQ(s[3], n) << n;
    }
}

// Flag 5 alone is set, yet all eight records are read from the restored save and written back to
// it. Whether a save is in use is decided once for the whole table, not pad by pad.
TEST_F(PadSideStore, WithARestoredSaveItsRecordsGiveAndTakeAllButTheConfiguration) {
    for (int n = 0; n < MM_PADS; n++) record(mmPadSideSaved[n], uint8_t(n), 1, 2, uint8_t(n + 2), n == 5 ? "KEEPER" : "");
    mmPadSideSavedSetValid(5, 1);  // any one restored record counts for all eight
    PadSideRecord r[MM_PADS] = {};
    // The restored records hold configuration 2. Presetting 3 here makes a copied configuration
    // visible after the load; the store below uses 1 for the same check in the other direction.
    for (PadSideRecord& x : r) x.config = 3;
    mmPadSideLoad(r);
    for (int n = 0; n < MM_PADS; n++) {
        EXPECT_EQ(r[n].level, n) << n;
        EXPECT_EQ(r[n].optionFlag, 1) << n;
        EXPECT_EQ(r[n].slotOnSide, n + 2) << n;
        EXPECT_EQ(r[n].config, 3) << n << ": the configuration number stays";
    }
    EXPECT_STREQ(r[5].name, "KEEPER");
    for (int n = 0; n < MM_PADS; n++) record(r[n], 7, 0, 1, 9, "");
    // Read before the store, so the last check can tell whether the level 7 being stored also
    // reached the system data.
    const uint8_t before = dbGetPadSideSettings(0)[0];
    mmPadSideStore(r);
    for (int n = 0; n < MM_PADS; n++) {
        EXPECT_EQ(mmPadSideSaved[n].level, 7) << n;
        EXPECT_EQ(mmPadSideSaved[n].optionFlag, 0) << n;
        EXPECT_EQ(mmPadSideSaved[n].slotOnSide, 9) << n;
        EXPECT_EQ(mmPadSideSaved[n].config, 2) << n << ": not written back";
    }
    EXPECT_EQ(dbGetPadSideSettings(0)[0], before) << "the system data is left alone";
}

// Valid users are packed into the records from 0 upwards, and a record's number need not be its
// user's number. Bit u of the mask stands for user u. With 0b010, user 1 fills record 0 and record
// 1 is left alone.
TEST_F(PadSideStore, ACompetitionsValidUsersFillTheFirstRecordsInTurn) {
    struct Case { uint32_t gameMode; uint8_t valid; int fromUser[2]; };
    // fromUser: the user slot that fills records 0 and 1, -1 for none.
    const Case kCases[] = {
        {1, 0b011, {0, 1}}, {2, 0b010, {1, -1}}, {1, 0b100, {-1, -1}}, {2, 0b000, {-1, -1}},
    };
    for (const Case& c : kCases) {
        cmpInterimSetUsers(2, c.valid);
        mtGameModeWord = c.gameMode;
        // User 0 gets level 4 and slot 8, user 1 level 5 and slot 9, so the loaded level tells
        // which user it came from. The record pointer can be null, and such a user is skipped.
        for (int u = 0; u < 2; u++)
            if (uint8_t* rec = cmpGetUserRecord(u)) rec[0] = uint8_t(4 + u), rec[1] = 1, rec[2] = 2, rec[3] = uint8_t(8 + u);
        PadSideRecord r[MM_PADS] = {};
        // Level 99 marks a record that the load did not write. With 0b100 the bit belongs to a
        // third user while there are two, so both records must keep it.
        for (PadSideRecord& x : r) x.level = 99;
        mmPadSideLoad(r);
        for (int k = 0; k < 2; k++) {
            const int u = c.fromUser[k];
            EXPECT_EQ(r[k].level, u < 0 ? 99 : 4 + u) << "mode " << c.gameMode << " valid " << int(c.valid) << " record " << k;
            if (u >= 0) {
                EXPECT_EQ(r[k].optionFlag, 1);
                EXPECT_EQ(r[k].config, 2);
                EXPECT_EQ(r[k].slotOnSide, 8 + u);
            }
        }
        for (int n = 2; n < MM_PADS; n++) EXPECT_EQ(r[n].level, 99) << "the other records are left";
        // And back: records 0 and 1 into the valid users, in the same turn.
        record(r[0], 6, 0, 3, 1, "");
        record(r[1], 7, 1, 0, 2, "");
        // The store has to use the same packing as the load. With 0b010, user 1 takes record 0,
        // that is level 6, configuration 3 and slot 1, and record 1 goes nowhere.
        mmPadSideStore(r);
        for (int k = 0; k < 2; k++) {
            const int u = c.fromUser[k];
            if (u < 0) continue;
            const uint8_t* rec = cmpGetUserRecord(u);
            EXPECT_EQ(rec[0], r[k].level) << "user " << u;
            EXPECT_EQ(rec[2], r[k].config) << "user " << u;
            EXPECT_EQ(rec[3], r[k].slotOnSide) << "user " << u;
        }
    }
    // The stores above wrote levels 6 and 7, so either number here would mean that a record had
    // also gone to the system data.
    EXPECT_EQ(dbGetPadSideSettings(0)[0], 1) << "a competition leaves the system data alone";
}

// Records and configurations are copied pad by pad, each under its own flag. This differs from
// mmPadSideLoad, where one valid record switches the whole table to the restored save.
TEST_F(PadSideStore, AppliedSavesCopyTheValidRecordsAndConfigurationsOnly) {
    for (int n = 0; n < MM_PADS; n++) {
        record(mmPadSides[n], 5, 1, 0, 0, "LIVE");
        record(mmPadSideSaved[n], 0, 1, 2, uint8_t(3 + n), "SAVED");
        // Each saved configuration starts with ten times its pad number, so pad 2 starts with 20.
        // The largest value, 70 + 53 = 123, still fits in a byte.
        for (int b = 0; b < 54; b++) mmPadConfigSaved[n][b] = uint8_t(n * 10 + b);
    }
    mmPadSideSavedSetValid(2, 1);
    mmPadSideSavedSetValid(4, 2);  // only a flag of 1 counts
    mmPadConfigSavedSetValid(2, 1);
    // Cleared first, so that the bits found afterwards come from this call. The mask 0xA tests the
    // bits with values 2 and 8.
    mmRedrawBits = 0;
    mmPadSideApplySaved();
    const PadSideRecord& a = mmPadSides[2];
    EXPECT_EQ(a.level, 0);
    EXPECT_EQ(a.optionFlag, 1);
    EXPECT_EQ(a.config, 2);
    EXPECT_EQ(a.slotOnSide, 5);
    EXPECT_STREQ(a.name, "SAVED");
    EXPECT_EQ(std::memcmp(dbGetPadConfig(2), mmPadConfigSaved[2], 54), 0);
    for (int n : {0, 1, 3, 4, 7}) {
        EXPECT_EQ(mmPadSides[n].level, 5) << n;
        EXPECT_STREQ(mmPadSides[n].name, "LIVE") << n;
        EXPECT_EQ(dbGetPadConfig(uint32_t(n))[0], 0) << n;
    }
    EXPECT_EQ(std::memcmp(&MatchPadSettings[2], mmPadConfigSaved[2], 36), 0) << "the match takes the first 36 bytes";
    // A saved configuration for pad 3 would have put 30 here. Its flag is not set, so the match
    // keeps 0.
    EXPECT_EQ(MatchPadSettings[3].userKick, 0);
    EXPECT_EQ(mmRedrawBits & 0xA, 0xAu) << "names and levels redrawn";
    // With the level floor on, a restored level 0 is raised to 1.
    mmSideLevelFloorSet(1);
    // Pad 6 has no restored record, so its level 0 is a live one, and it is raised too. For pad 2
    // the saved 0 is copied first and raised after that. Pad 0 stays at 5, since the floor lowers
    // nothing.
    mmPadSides[6].level = 0;
    mmPadSideApplySaved();
    EXPECT_EQ(mmPadSides[2].level, 1);
    EXPECT_EQ(mmPadSides[6].level, 1) << "every record's";
    EXPECT_EQ(mmPadSides[0].level, 5);
}

// The number of users changes the rule. With three, pads 0 and 1 take the user of their own number
// if valid. With one or two, pad 0 takes the first valid user and pad 1 keeps the database's
// configuration. The side records differ here: there two valid users fill records 0 and 1.
TEST_F(PadSideStore, ACompetitionsPadsTakeTheirUsersConfigurations) {
    struct Case { int users; uint8_t valid; int fromUser[2]; };
    // fromUser: the user whose configuration pads 0 and 1 take, -1 the database's own.
    const Case kCases[] = {
        {3, 0b011, {0, 1}}, {3, 0b010, {-1, 1}}, {2, 0b110, {1, -1}}, {2, 0b011, {0, -1}}, {1, 0b001, {0, -1}},
        {2, 0b000, {-1, -1}},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = 2;
        cmpInterimSetUsers(c.users, c.valid);
        for (int u = 0; u < 3; u++)
            if (uint8_t* cfg = cmpGetUserConfig(u)) cfg[0] = uint8_t(0x40 + u);
        for (int pad = 0; pad < 2; pad++) {
            const int u = c.fromUser[pad];
            const uint8_t* want = u < 0 ? dbGetPadConfig(uint32_t(pad)) : cmpGetUserConfig(u);
            EXPECT_EQ(mmPadConfigSource(pad), want) << "users " << c.users << " valid " << int(c.valid) << " pad " << pad;
        }
        mmPadConfigSavedSetValid(3, 1);
        EXPECT_EQ(mmPadConfigSource(3), mmPadConfigSaved[3]) << "pads 2..7 as in any match";
        mmPadConfigToMatch();
        // The first configuration byte ends up as userKick. For two users with mask 0b110, pad 0
        // takes user 1, so 0x41 is expected.
        const int wantKick = c.fromUser[0] >= 0 ? 0x40 + c.fromUser[0] : dbGetPadConfig(0)[0];
        EXPECT_EQ(MatchPadSettings[0].userKick, wantKick) << "users " << c.users;
    }
}

// Every restored configuration is valid, so the online mode alone holds the copy back. The same
// call overwrites the 0x77 marks once the mode is off.
TEST_F(PadSideStore, OnlineTheMatchKeepsItsOwnConfigurations) {
    for (int n = 0; n < MM_PADS; n++) {
        mmPadConfigSavedSetValid(n, 1);
        mmPadConfigSaved[n][0] = uint8_t(0x20 + n);
        MatchPadSettings[n].userKick = 0x77;
    }
    onlInterimSetOnlineMode(1);
    mmPadConfigToMatch();
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(MatchPadSettings[n].userKick, 0x77) << n;
    onlInterimSetOnlineMode(0);
    mmPadConfigToMatch();
    for (int n = 0; n < MM_PADS; n++) EXPECT_EQ(MatchPadSettings[n].userKick, 0x20 + n) << n;
}

TEST_F(PadSideStore, RestoredSaveResetPutsPadsZeroAndOneOnTheSidesAndNotesABeginnerComing) {
    struct Case { uint8_t savedLevel0; uint32_t valid0; uint32_t want; };
    // A level-0 pad that came onto a side from the middle: the team set-up step runs.
    const Case kCases[] = {{0, 1, 1}, {3, 1, 0}, {0, 0, 0}};
    // Pad 0 is live at level 4. A valid save with level 0 makes it a beginner on the first side,
    // which is noted; a saved 3 is no beginner, and without the valid flag the 4 stays.
    for (const Case& c : kCases) {
        c9Reset();
        // The reset runs again for each case, after SetUp, so block 0 is pointed at the fixture's
        // buffer again before anything uses it.
        dbBlocks.block[0] = block0;
        mmPadPresent[0] = mmPadPresent[1] = 0;
        for (int n = 0; n < MM_PADS; n++) {
            record(mmPadSides[n], 4, 0, 0, 0, "");
            // The pads start on sides other than the ones expected: pads 2 to 7 must leave theirs
            // for the middle, and pad 1 must change over to the second.
            mmPadSides[n].side = int8_t(n == 5 ? MM_SIDE_SECOND : MM_SIDE_FIRST);
        }
        record(mmPadSideSaved[0], c.savedLevel0, 0, 0, 0, "");
        mmPadSideSavedSetValid(0, c.valid0);
        mmMenuPad = 3;
        mmPadSideResetFromSave();
        EXPECT_EQ(mmPadPresent[0], 1);
        EXPECT_EQ(mmPadPresent[1], 1);
        EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST);
        EXPECT_EQ(mmPadSides[1].side, MM_SIDE_SECOND);
        for (int n = 2; n < MM_PADS; n++) EXPECT_EQ(mmPadSides[n].side, MM_SIDE_MIDDLE) << n;
        EXPECT_EQ(mmSideTwoPads, 1);
        EXPECT_EQ(mmMenuPad, 0);
        EXPECT_EQ(PadControlRecords[0].padSlot, 0) << "the sides are committed to the match";
        EXPECT_EQ(PadControlRecords[1].team, 1);
        EXPECT_EQ(mmSideTakeKindZeroChange(), c.want) << "saved level " << int(c.savedLevel0) << " valid " << c.valid0;
        EXPECT_EQ(mmSideTakeKindZeroChange(), 0u) << "taken once";
    }
}

// The order is save, change, compare, take. A pad is noted when it is at level 0 on a playing side
// (-1 or 1) now and either its side or its level was different at the save. Owning a side (3) does
// not count as playing on it.
TEST(SideSnapshot, ALevelZeroPadComingOntoASideIsNotedUntilTaken) {
    struct Case {
        const char* what;
        uint8_t levelBefore; int8_t sideBefore;
        uint8_t levelAfter; int8_t sideAfter;
        uint32_t want;
    };
    const Case kCases[] = {
        {"from the middle onto the first side", 0, 0, 0, -1, 1},
        {"from the first side to the second", 0, -1, 0, 1, 1},
        {"made a beginner on its side", 3, 1, 0, 1, 1},
        {"a beginner staying on its side", 0, -1, 0, -1, 0},
        {"a beginner owning a side", 0, 0, 0, 3, 0},
        {"a beginner going to the middle", 0, 1, 0, 0, 0},
        {"a player of level 1 coming on", 1, 0, 1, -1, 0},
    };
    for (const Case& c : kCases) {
        c9Reset();
        mmPadSides[6].level = c.levelBefore;
        mmPadSides[6].side = c.sideBefore;
        // These pads stand on a side without changing and are not beginners, so they must not
        // raise the flag.
        for (int n : {0, 1, 2}) mmPadSides[n].level = 5, mmPadSides[n].side = -1;
        mmSideSnapshotSave();
        mmPadSides[6].level = c.levelAfter;
        mmPadSides[6].side = c.sideAfter;
        mmSideSnapshotCompare();
        EXPECT_EQ(mmSideTakeKindZeroChange(), c.want) << c.what;
        EXPECT_EQ(mmSideTakeKindZeroChange(), 0u) << c.what << ": the flag went with the take";
    }
    // Once noted it stays, even when the beginner leaves the side before the
    // next compare; the take then finds none on a side.
    c9Reset();
    mmPadSides[2].level = 0;
    mmSideSnapshotSave();
    mmPadSides[2].side = 1;
    mmSideSnapshotCompare();
    // Saving again makes the next compare find no difference. That compare must leave the earlier
    // note in place, since the flag is cleared by the take.
    mmSideSnapshotSave();
    mmSideSnapshotCompare();
    EXPECT_EQ(mmSideTakeKindZeroChange(), 1u) << "still noted";
    mmSideSnapshotSave();
    mmPadSides[2].side = -1;
    mmSideSnapshotCompare();
    // The pad leaves the side after the compare has noted it. The take looks at the present sides
    // as well as the flag, so it answers 0.
    mmPadSides[2].side = 0;
    EXPECT_EQ(mmSideTakeKindZeroChange(), 0u) << "noted, but none on a side at the take";
    EXPECT_EQ(mmSideTakeKindZeroChange(), 0u);
}

// The last pad is fixed first too: of two beginners on pads 6 and 7, pad 7
// moves to slot 10; a pad outside the eight is never fixed.
TEST(PadSides, TheLastPadIsFixedFirstAndAPadOutsideTheEightIsLeftAlone) {
    c9Reset();
    for (int p : {6, 7}) {
        mmPadSides[p].side = MM_SIDE_FIRST;
        mmPadSides[p].level = 0;
        mmPadSides[p].slotOnSide = 2;
    }
    // The commit goes from pad 7 down. Pad 7 meets pad 6 on slot 2 and moves to 10, after which
    // pad 6 has no clash and stays.
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(PadControlRecords[7].rosterSlot, 10);
    EXPECT_EQ(PadControlRecords[6].rosterSlot, 2);
    PadSideRecord before[MM_PADS];
    // A byte copy carries any padding along, which is what allows the whole table to be compared
    // with memcmp afterwards.
    std::memcpy(before, mmPadSides, sizeof before);
    for (int pad : {-1, MM_PADS}) mmPadSideFixSlot(pad, mmPadSides);
    EXPECT_EQ(std::memcmp(before, mmPadSides, sizeof before), 0);
    mmPadSideFixSlot(6, nullptr);  // no records: nothing to fix
}

TEST(PadSides, TwoBeginnersOnOneSlotTheHigherPadIsFixedFirstToSlotTen) {
    c9Reset();
    for (int p : {2, 5}) {
        mmPadSides[p].side = MM_SIDE_SECOND;
        mmPadSides[p].level = 0;
        mmPadSides[p].slotOnSide = 4;
    }
    mmPadSides[0].side = MM_SIDE_FIRST;
    mmPadSides[0].level = 0;
    mmPadSides[0].slotOnSide = 4;  // the other side: no clash
    // The commit fixes slots on a copy, unlike a direct call of mmPadSideFixSlot, which changes
    // the records it is given. Going up from pad 0 instead would give slot 10 to pad 2 and leave
    // pad 5 on 4.
    mmPadSidesToControl(mmPadSides);
    EXPECT_EQ(PadControlRecords[5].rosterSlot, 10) << "pads are fixed from 7 down: pad 5 first";
    EXPECT_EQ(PadControlRecords[2].rosterSlot, 4);
    EXPECT_EQ(PadControlRecords[0].rosterSlot, 4);
    EXPECT_EQ(mmPadSides[5].slotOnSide, 4) << "the live records are left as they were";
}

// In the table -1 and 1 are the two sides, -3 an owner of the first side and -2 a computer's
// place. Side argument 2 asks for either side. An empty side answers 255, but the question for
// either side falls back to pad 0.
TEST(PadSides, SideOwnerIsTheLowestPresentPadOfTheSideOrItsOwner) {
    struct Case { const char* what; int8_t sides[MM_PADS]; uint8_t absentMask; int side; uint8_t want; };
    const Case kCases[] = {
        {"the lowest pad on side 0", {0, -1, 0, -1, 0, 0, 0, 0}, 0, 0, 1},
        {"an absent pad does not count", {0, -1, 0, -1, 0, 0, 0, 0}, 0b10, 0, 3},
        {"side 1's", {1, -1, 1, 0, 0, 0, 0, 0}, 0, 1, 0},
        {"nobody on side 1", {-1, -1, 0, 0, 0, 0, 0, 0}, 0, 1, 255},
        {"the owner when lower", {0, 0, -3, 0, -1, 0, 0, 0}, 0, 0, 2},
        {"a pad lower than the owner", {0, -1, 0, 0, 0, -3, 0, 0}, 0, 0, 1},
        {"a place without a pad is nobody's", {0, -2, 0, 0, 0, 0, 0, 0}, 0, 0, 255},
        {"either side: side 0 first", {1, 0, -1, 0, 0, 0, 0, 0}, 0, 2, 2},
        {"either side: else side 1", {0, 0, 0, 1, 0, 0, 0, 0}, 0, 2, 3},
        {"either side: else 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, 0},
    };
    for (const Case& c : kCases) {
        c9Reset();
        for (int p = 0; p < MM_PADS; p++) {
            // Bit p of the mask takes pad p out. With 0b10, pad 1 is out, so pad 3 answers for the
            // first side although pad 1 is on it too.
            plug(p, !((c.absentMask >> p) & 1));
            mmPadSides[p].side = c.sides[p];
            mmPadSides[p].level = 1;
        }
        // Owners reach mmSideOwner through the commit, so it has to run before the question is
        // asked.
        mmPadSidesToControl(mmPadSides);
        EXPECT_EQ(mmSideOwnerPad(c.side), c.want) << c.what;
    }
    // In mode five the keyboard's pad 0 counts without being plugged in.
    struct ModeCase { uint32_t gameMode; uint8_t want; };
    // Pad 0 is unplugged in both cases and stands on the first side with pad 2. Mode 5 counts it
    // and answers 0; mode 0 passes over it and answers 2.
    for (const ModeCase& m : {ModeCase{5, 0}, ModeCase{0, 2}}) {
        c9Reset();
        mtGameModeWord = m.gameMode;
        for (int p = 0; p < MM_PADS; p++) plug(p, p != 0);
        mmPadSides[0].side = MM_SIDE_FIRST;
        mmPadSides[2].side = MM_SIDE_FIRST;
        mmPadSidesToControl(mmPadSides);
        EXPECT_EQ(mmSideOwnerPad(0), m.want) << "game mode " << m.gameMode;
    }
    // This test has no fixture to tidy up after it, so the game mode is put back by hand.
    mtGameModeWord = 0;
}

}  // namespace

namespace {

// The flags, the sides and the menu pad start out different from what the reset should leave, so a
// value it failed to write would show.
TEST(PadSides, ResetForOneOrTwoPadsMarksThemPresentAndGivesTheMenusToPadZero) {
    for (int twoPads : {0, 1}) {
        c9Reset();
        for (int p = 0; p < MM_PADS; p++) mmPadPresent[p] = 0, mmPadSides[p].side = MM_SIDE_FIRST;
        mmMenuPad = 5;
        mmSideTwoPads = uint8_t(!twoPads);
        mmPadSideReset(twoPads);
        EXPECT_EQ(mmPadPresent[0], 1) << twoPads;
        EXPECT_EQ(mmPadPresent[1], twoPads) << twoPads;
        for (int p = 2; p < MM_PADS; p++) EXPECT_EQ(mmPadPresent[p], 0) << p;
        EXPECT_EQ(mmPadSides[1].side, twoPads ? MM_SIDE_SECOND : MM_SIDE_MIDDLE);
        EXPECT_EQ(mmMenuPad, 0);
        EXPECT_EQ(mmSideTwoPads, twoPads);
        EXPECT_EQ(cmpHumanSide, twoPads ? 3 : 1) << "the sides are committed";
    }
}

// Switching pads of one side form a ring in pad order. With pads 0, 1 and 2 on the first side and
// pad 1 a beginner, 0 points to 2 and 2 back to 0, while 1 gets 255. An owner who does not play is
// in no ring.
TEST(PadSides, HumanSidesAndFollowersOfTheNextSwitchingRecord) {
    struct Case { const char* what; int8_t sides[MM_PADS]; uint8_t levels[MM_PADS]; uint8_t human; int8_t follows[MM_PADS]; };
    // follows: the next-in-chain byte of each control record, -1 for 255.
    const Case kCases[] = {
        {"the second side alone", {0, 1, 0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 2, {-1, 3, -1, 1, -1, -1, -1, -1}},
        {"the first side owned", {-3, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, 1, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"a beginner is skipped", {-1, -1, -1, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 1, 1, 1}, 1, {2, -1, 0, -1, -1, -1, -1, -1}},
        {"a lone switcher follows itself", {1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1, 1}, 2, {-1, 1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : kCases) {
        c9Reset();
        for (int p = 0; p < MM_PADS; p++) {
            mmPadSides[p].side = c.sides[p];
            mmPadSides[p].level = c.levels[p];
        }
        // 7 lies outside the possible results 0 to 3, so the commit has to replace the old value,
        // not add bits to it.
        cmpHumanSide = 7;
        mmPadSidesToControl(mmPadSides);
        EXPECT_EQ(cmpHumanSide, c.human) << c.what;
        for (int p = 0; p < MM_PADS; p++)
            EXPECT_EQ(PadControlRecords[p].nextInChain, uint8_t(c.follows[p])) << c.what << " record " << p;
    }
}

// The getters return the addresses of the table entries themselves, so writing through such a
// pointer changes the restored record.
TEST(PadSides, RestoredRecordsAreServedForEveryPad) {
    c9Reset();
    for (int n = 0; n < MM_PADS; n++) {
        EXPECT_EQ(mmPadSideSavedGet(n), &mmPadSideSaved[n]) << n;
        EXPECT_EQ(mmPadConfigSavedGet(n), mmPadConfigSaved[n]) << n;
        mmPadSideSavedSetValid(n, 1);
        EXPECT_EQ(mmPadSideSavedIsValid(n), 1u) << n;
        mmPadConfigSavedSetValid(n, 1);
        EXPECT_EQ(mmPadConfigSavedValid[n], 1u) << n;
    }
    // The valid query answers 0 outside the eight pads, so a caller may ask about any pad number
    // without checking it first.
    EXPECT_EQ(mmPadSideSavedIsValid(8), 0u);
    EXPECT_EQ(mmPadSideSavedIsValid(-1), 0u);
}

}  // namespace
