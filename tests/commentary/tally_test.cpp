// The favoured side's player tally: taken from the competition's main
// record at the start (each player one more appearance), written back with
// the match's scorers at the stop, and searched by the goal commentary.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "commentary/context.h"
#include "commentary/lifecycle.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/walker.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/sharedwords.h"
#include "match/core/teamblock.h"
#include "match/core/squad.h"
#include "modes/competition/competition.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kMainAt = 12;  // the main record's place in the mode block

// The fixture sets up squads whose numbers can be told apart: side 0's order k holds slot 31 - k,
// whose player id is 100 + slot, so order 27 is slot 4 and player 104. An entry placed by order,
// slot or id by mistake therefore shows up as a wrong number.
struct Tally : ::testing::Test {
    std::vector<uint8_t> modeBlock = std::vector<uint8_t>(2048, 0);
    uint8_t active[REC_PERSONS] = {};
    CmtMatchContext context{};
    void SetUp() override {
        for (int i = 1; i < REC_PERSONS; ++i) {
            // The flags are kept before they are cleared, and TearDown restores them. Both loops
            // start at 1, so person 0's flag is neither read nor changed.
            active[i] = mtMotionCtrl(i)->active;
            mtMotionCtrl(i)->active = 0;
        }
        c9Reset();
        recMatchEnd();
        recMatchStart();
        recPlayersReset();
        recStatsInit();
        for (int t = 0; t < 2; ++t)
            for (int s = 0; s < 11; ++s) {
                recSetSlotStats(t, s, s);
                recSetLineCode(t, s, s == 0 ? 0 : 3);
            }
        // Side 0's squad order runs backwards over its slots; player ids 100 + slot.
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 32; k++) {
                // Side 1 keeps its slots in order, so its order 0 is slot 0 and player 200, while
                // side 0's order 0 is slot 31 and player 131.
                mtTeamBlock[side].roster[k] = uint8_t(side == 0 ? 31 - k : k);
                mtSquadRecord(uint32_t(side), uint32_t(k))->playerId = uint16_t(100 * (side + 1) + k);
            }
        // The mode block is only lent to the competition code: the vector belongs to the fixture,
        // so TearDown takes the pointer away before the vector is destroyed.
        cmpInterimSetModeBlock(modeBlock.data());
        context.kind = CMT_CTX_LEAGUE;
        context.tableValid = 1;
        mtSpecialSide = 1;  // side 0 is the favoured side
    }
    void TearDown() override {
        cmpInterimSetModeBlock(nullptr);
        c9Reset();
        for (int i = 1; i < REC_PERSONS; ++i) mtMotionCtrl(i)->active = active[i];
    }
    // This points into the competition's main record itself, not into a CmtPlayerTally. The load
    // reads from here, and a test looks here for what the save wrote.
    uint8_t* block() { return modeBlock.data() + kMainAt + CMT_TALLY_MAIN_AT; }
    // Entries lie 6 bytes apart, so entry 27 begins 162 bytes after entry 0. Copying with memcpy
    // keeps the byte buffer free of any alignment demand.
    void putEntry(int i, CmtTallyEntry e) { std::memcpy(block() + CMT_TALLY_ENTRIES_AT + 6 * i, &e, 6); }
    static CmtTallyEntry entryOf(const uint8_t* b, int i) {
        CmtTallyEntry e;
        std::memcpy(&e, b + CMT_TALLY_ENTRIES_AT + 6 * i, 6);
        return e;
    }
    // A goal by side 0's slot as the records note it.
    static void goalBy(int slot) {
        // The stamp is static and grows by 20 for each event, three events to a goal, so a second
        // goal's events carry later stamps than the first's, even across tests.
        static uint32_t stamp = 100;
        const auto put = [slot](int kind, int cls, float x, uint8_t detail) {
            const int w = recGetWriteIndex();
            MatchEventRecord& e = *recGetEventRecord(w);
            std::memset(&e, 0, sizeof e);
            e.stamp = stamp;
            stamp += 20;
            e.minute = 10;
            e.kind = uint8_t(kind);
            e.eventClass = uint8_t(cls);
            e.slot = uint8_t(slot);
            e.x = x;
            e.detail = detail;
            // Each event takes the goal count as it stands when it is put. The first event of a
            // goal thus shows the old score, and the two put after the increment show the new one.
            e.goals0 = uint8_t(recGetTeamRecord(0)->goals);
            // The walker is told of the event while w still names its place. Only then does the
            // write index move on, wrapping to 0 after REC_EVENTS - 1.
            recWalkerOnEvent(w);
            recHeader.writeIndex = uint16_t((w + 1) % REC_EVENTS);
        };
        put(1, 19, 10000.0f, 0);
        recGetTeamRecord(0)->goals++;
        put(33, 0, 13000.0f, 3);
        put(49, 0, 0.0f, 255);
        // The walker works in steps, so it is run here before goalBy returns, ahead of the save
        // that looks for scorers.
        for (int i = 0; i < 400; ++i) recWalkerStep();
    }
};

// The two entries are stored at places, and one with an order number, that do not match the squad
// order. Player 131 lies in entry 5 with order 9 and must come out in entry 0 with order 0, which
// shows that the load matches by player id and renumbers.
TEST_F(Tally, TheLoadTakesEachOrdersPlayerWithOneMoreAppearance) {
    putEntry(5, {131, 7, 2, 9});   // order 0's player (slot 31)
    putEntry(0, {104, 3, 1, 27});  // order 27's (slot 4)
    block()[2] = 0x5A;
    // With a valid table 7 appearances become 8 and 3 become 4. Without one, both start again at
    // 1, while the goals of 2 and 1 are kept.
    struct Case {
        const char* what;
        uint8_t tableValid;
        uint16_t apps0, apps27;
    } const cases[] = {{"appearances carried", 1, 8, 4}, {"appearances start again", 0, 1, 1}};
    for (const Case& c : cases) {
        context.tableValid = c.tableValid;
        CmtPlayerTally t{};
        ASSERT_EQ(cmtTallyLoad(&t, &context), 1) << c.what;
        EXPECT_EQ(t.tallyEnabled, 1);
        EXPECT_EQ(t.block[2], 0x5A) << "the block's head is copied as it is";
        const CmtTallyEntry e0 = entryOf(t.block, 0), e27 = entryOf(t.block, 27), e1 = entryOf(t.block, 1);
        EXPECT_EQ(e0.playerId, 131);
        EXPECT_EQ(e0.appearances, c.apps0) << c.what;
        EXPECT_EQ(e0.goals, 2) << "goals always carry";
        EXPECT_EQ(e0.order, 0);
        EXPECT_EQ(e27.playerId, 104);
        EXPECT_EQ(e27.appearances, c.apps27) << c.what;
        EXPECT_EQ(e27.goals, 1);
        EXPECT_EQ(e27.order, 27);
        EXPECT_EQ(e1.playerId, 130) << "a player the block did not hold starts fresh";
        EXPECT_EQ(e1.appearances, 1);
        EXPECT_EQ(e1.goals, 0);
    }
}

// The word for the favoured side is one higher than the side's index: 1 means side 0, 2 means side
// 1 and 0 means nobody.
TEST_F(Tally, NoFavouredSideNoMainRecordOrAFriendlyKeepsNoTally) {
    struct Case {
        const char* what;
        uint8_t special;
        uint32_t kind;
        bool block;
        int side;
    } const cases[] = {
        {"side 0 favoured", 1, CMT_CTX_LEAGUE, true, 0},
        {"side 1 favoured", 2, CMT_CTX_LEAGUE, true, 1},
        {"nobody favoured", 0, CMT_CTX_LEAGUE, true, -1},
        {"a friendly", 1, CMT_CTX_FRIENDLY, true, -1},
        {"mode five", 1, CMT_CTX_MODE_FIVE, true, -1},
        {"kind 14", 2, 14, true, -1},
        {"a knock-out keeps one", 2, 12, true, 1},
        {"no main record", 1, CMT_CTX_LEAGUE, false, -1},
    };
    for (const Case& c : cases) {
        mtSpecialSide = c.special;
        context.kind = c.kind;
        cmpInterimSetModeBlock(c.block ? modeBlock.data() : nullptr);
        CmtPlayerTally t{};
        // The flag starts at 1 so that a refused load has to clear it; a load that merely returned
        // 0 would fail the check below.
        t.tallyEnabled = 1;
        EXPECT_EQ(cmtTallyLoad(&t, &context), c.side >= 0 ? 1 : 0) << c.what;
        EXPECT_EQ(t.tallyEnabled, c.side >= 0 ? 1 : 0) << c.what;
        if (c.side >= 0) {
            EXPECT_EQ(entryOf(t.block, 0).playerId, c.side == 0 ? 131 : 200) << c.what;
        }
    }
}

// Player 104 enters with 3 appearances and 1 goal. The load makes that 4 appearances, and the save
// adds one goal for his two, giving 2, without counting another appearance.
TEST_F(Tally, TheSaveCountsAGoalForEachScorerAndWritesTheBlockBack) {
    putEntry(27, {104, 3, 1, 27});
    CmtPlayerTally t{};
    ASSERT_EQ(cmtTallyLoad(&t, &context), 1);
    goalBy(4);  // slot 4 is order 27
    goalBy(4);
    // Both bytes change after the load, when the tally's copy already holds 0 for each. The save
    // must keep byte 2 as the record has it now and overwrite byte 3 from the copy.
    block()[2] = 0x33;  // the competition's own byte moved during the match
    block()[3] = 0x44;
    ASSERT_EQ(cmtTallySave(&t, &context), 1);
    const CmtTallyEntry e = entryOf(block(), 27);
    EXPECT_EQ(e.playerId, 104);
    EXPECT_EQ(e.goals, 2) << "one more goal for a scorer, however many he scored";
    EXPECT_EQ(e.appearances, 4);
    EXPECT_EQ(entryOf(block(), 26).goals, 0) << "no goal for the others";
    EXPECT_EQ(entryOf(block(), 26).appearances, 1);
    EXPECT_EQ(block()[2], 0x33) << "the third byte is the main record's";
    EXPECT_EQ(block()[3], 0) << "the rest is the tally's copy";

    CmtTallyEntry found{};
    // The search goes from a person to his side and squad slot: slot 4 of side 0 is player 104,
    // found at order 27.
    mtPersons[5].team = 0;
    mtPersons[5].squadSlot = 4;
    ASSERT_EQ(cmtTallyFind(&t, 5, &found), 1);
    EXPECT_EQ(found.order, 27);
    mtPersons[5].team = 1;
    EXPECT_EQ(cmtTallyFind(&t, 5, &found), 0) << "side 1's player is not in side 0's tally";
}

// Slots 4 and 31 trade places in the order, so the scorer sits in entry 0. An index of 0 must
// count as a hit in both the save and the search, not as nobody found.
TEST_F(Tally, TheFirstOrdersScorerAndAnOrderPastTheSquad) {
    mtTeamBlock[0].roster[0] = 4;    // the scorer's slot first in the order
    mtTeamBlock[0].roster[27] = 31;
    mtTeamBlock[0].roster[5] = 32;   // past the squad: no player
    CmtPlayerTally t{};
    ASSERT_EQ(cmtTallyLoad(&t, &context), 1);
    EXPECT_EQ(entryOf(t.block, 5).playerId, 0xFFFF);
    goalBy(4);
    ASSERT_EQ(cmtTallySave(&t, &context), 1);
    EXPECT_EQ(entryOf(block(), 0).playerId, 104);
    EXPECT_EQ(entryOf(block(), 0).goals, 1) << "the first entry counts its goal";
    CmtTallyEntry found{};
    mtPersons[5].team = 0;
    mtPersons[5].squadSlot = 4;
    ASSERT_EQ(cmtTallyFind(&t, 5, &found), 1);
    EXPECT_EQ(found.order, 0);
    t.tallyEnabled = 0;
    EXPECT_EQ(cmtTallyFind(&t, 5, &found), 0) << "a disabled tally finds nobody";
}

// The record is filled with 0xEE while the tally's copy is all zero, so a write to the first entry
// would be seen. The value 3 names neither side 0 nor side 1, and gives no tally just as 0 does.
TEST_F(Tally, NothingIsWrittenBackWithoutATallyOrAFavouredSide) {
    struct Case {
        const char* what;
        uint8_t enabled, special;
        uint32_t kind;
    } const cases[] = {
        {"disabled", 0, 1, CMT_CTX_LEAGUE},
        {"nobody favoured", 1, 0, CMT_CTX_LEAGUE},
        {"both favoured", 1, 3, CMT_CTX_LEAGUE},
        {"a friendly", 1, 1, CMT_CTX_FRIENDLY},
    };
    for (const Case& c : cases) {
        std::memset(block(), 0xEE, CMT_TALLY_BLOCK);
        CmtPlayerTally t{};
        t.tallyEnabled = c.enabled;
        mtSpecialSide = c.special;
        context.kind = c.kind;
        EXPECT_EQ(cmtTallySave(&t, &context), 0) << c.what;
        EXPECT_EQ(block()[CMT_TALLY_ENTRIES_AT], 0xEE) << c.what;
    }
}

}  // namespace
