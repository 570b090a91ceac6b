// The squads' preparation: conditions by game mode and mode five's
// sub-mode, chance conditions within range and copied in mode five's first
// sub-mode, abilities back from the base copy, substitution lists emptied.
#include "matchui/modes/squadprep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/entrybytes.h"
#include "match/core/setup.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/predicates.h"
#include "matchui/modes/offlinematch.h"
#include "modes/modefive/modefive.h"
#include "matchui/modes/teamsetupbuffers.h"
#include "modes/teamsetup/matchside.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

// The fixture resets the program before each test, puts a small static settings block in place of
// database block 0 and marks every squad record's condition with 9. The tests then write the game
// mode, settings bytes or squad data into globals, run the preparation or reset function, and read
// the same globals back. Most targets are first filled with a value the code under test would not
// write, so a skipped write shows up. TearDown has to run after every SetUp, because it puts the
// database's own block pointer back.
class SquadPrep : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        m5InterimSetSubMode(0, 0);
        // System block 0 without a database: the match settings only.
        static uint8_t block0[1024];
        // Kept so that TearDown can restore it. The block replacing it is static, so settings
        // bytes written by one test stay there for the next; a test that depends on them sets them
        // itself.
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        // Fetched after the swap, so that what the tests write through this pointer lands in the
        // fixture's block. Without block 0 there would be no settings record to write to.
        settings = dbGetMatchSettingsRecord();
        ASSERT_NE(settings, nullptr);
        // Conditions run from 0 to 4, so a 9 found later means that nothing wrote to the player.
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < MT_SQUAD_SLOTS; i++) mtSquadRecord(uint32_t(s), uint32_t(i))->levelByte = 9;
    }
    void TearDown() override {
        m5InterimSetSubMode(0, 0);
        dbBlocks.block[0] = saved;
    }
    // The side's condition when every player has the same, else -1.
    static int conditionOf(int side) {
        // The first player sets the value the others must match. A mixed squad gives -1, which no
        // case expects, so a side that was only partly set fails too.
        const int c = mtSquadRecord(uint32_t(side), 0)->levelByte;
        for (int i = 1; i < MT_SQUAD_SLOTS; i++)
            if (mtSquadRecord(uint32_t(side), uint32_t(i))->levelByte != c) return -1;
        return c;
    }
    uint8_t* settings = nullptr;
    uint8_t* saved = nullptr;
};

// option0 and option1 go into settings bytes 3 and 4. In modes 0, 7 and 8 an option of 0 leaves
// the side to chance (result 0, conditions untouched), while any other is stored less one: mode 7
// with options 5 and 1 gives conditions 4 and 0. The common value works the same way in mode
// five's sub-mode 0, where 4 gives both sides 3.
struct ConditionCase {
    uint32_t gameMode, subMode, common;
    uint8_t option0, option1;
    uint32_t set0, set1;  // the results for sides 0 and 1
    int want0, want1;     // the sides' conditions; 9 left as they were
};

TEST_F(SquadPrep, ConditionsByGameModeAndModeFiveSubMode) {
    const ConditionCase cases[] = {
        {0, 0, 0, 0, 3, 0, 1, 9, 2},  // an exhibition: side 0 to chance, side 1 at option 3 - 1
        {7, 0, 0, 5, 1, 1, 1, 4, 0},  {8, 0, 0, 2, 0, 1, 0, 1, 9},
        {1, 0, 0, 0, 0, 1, 1, 2, 2},  {2, 0, 0, 0, 0, 1, 1, 2, 2},  {4, 0, 0, 0, 0, 1, 1, 2, 2},  // the competition's
        {5, 2, 0, 0, 0, 1, 1, 2, 2},  {5, 3, 0, 0, 0, 1, 1, 0, 4},  {5, 4, 0, 0, 0, 1, 1, 0, 4},
        {5, 0, 4, 0, 0, 1, 1, 3, 3},  {5, 0, 0, 0, 0, 0, 0, 9, 9},  {5, 1, 3, 0, 0, 0, 0, 9, 9},
        {3, 0, 0, 3, 3, 0, 0, 9, 9},  {6, 0, 0, 3, 3, 0, 0, 9, 9},  {9, 0, 0, 3, 3, 0, 0, 9, 9},
    };
    for (const ConditionCase& c : cases) {
        // Each case gets a fresh fixture within the one test. TearDown goes first, so the
        // database's pointer is back in place before SetUp saves it again; the framework's own
        // TearDown then ends the last case. SetUp also clears the sub-mode, so the case's sub-mode
        // must be set after it.
        TearDown();
        SetUp();
        mtGameModeWord = c.gameMode;
        m5InterimSetSubMode(c.subMode, c.common);
        settings[3] = c.option0;
        settings[4] = c.option1;
        EXPECT_EQ(mmSetSquadConditions(0), c.set0) << "game mode " << c.gameMode << " sub-mode " << c.subMode;
        EXPECT_EQ(mmSetSquadConditions(1), c.set1) << "game mode " << c.gameMode << " sub-mode " << c.subMode;
        EXPECT_EQ(conditionOf(0), c.want0) << "game mode " << c.gameMode << " sub-mode " << c.subMode;
        EXPECT_EQ(conditionOf(1), c.want1) << "game mode " << c.gameMode << " sub-mode " << c.subMode;
    }
}

TEST_F(SquadPrep, ChanceConditionsStayInRangeAndModeFiveCopiesTheFirstSide) {
    mtGameModeWord = 0;
    settings[3] = settings[4] = 0;
    mmPrepareSquads();
    // levelByte is unsigned, so the upper bound alone covers the whole range of 0 to 4. It also
    // proves that no 9 from SetUp is left.
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MT_SQUAD_SLOTS; i++) EXPECT_LE(mtSquadRecord(uint32_t(s), uint32_t(i))->levelByte, 4) << s << " " << i;
    // No reset in between: the squads still hold the exhibition's draws, made for each side. With
    // sub-mode 0 and no common condition the sides are again left to chance, but now side 1 must
    // match side 0 player by player.
    mtGameModeWord = 5;
    m5InterimSetSubMode(0, 0);
    mmPrepareSquads();
    for (int i = 0; i < MT_SQUAD_SLOTS; i++)
        EXPECT_EQ(mtSquadRecord(1, uint32_t(i))->levelByte, mtSquadRecord(0, uint32_t(i))->levelByte) << i;
}

// Chance: a fifth each, the lowest drawn back to the middle one time in
// three and the highest two times in three; a steady player (steadiness 7)
// falls back from 3 or 4 when sysRandom(70) passes 24, 45 times in 70.
TEST_F(SquadPrep, ChanceConditionsFollowTheirOdds) {
    mtGameModeWord = 0;
    settings[3] = settings[4] = 0;
    struct Case {
        uint32_t steadiness;
        double want[5];
    };
    // sysRandom(70) gives 0 to 69, and the 45 values from 25 to 69 pass 24, so the chance is about
    // 0.643.
    const double fall = 45.0 / 70.0;
    // The wanted shares for conditions 0 to 4, each row adding up to 1. Steadiness 0 gives about
    // 0.133, 0.2, 0.4, 0.2 and 0.067. Steadiness 7 moves players down one step, from 3 to 2 and
    // from 4 to 3: condition 3 keeps 0.071 of its own and gains 0.043 from 4, making 0.114, while
    // condition 2 rises to about 0.529.
    const Case cases[] = {
        {0, {0.2 * 2 / 3, 0.2, 0.2 + 0.2 / 3 + 0.2 * 2 / 3, 0.2, 0.2 / 3}},
        {7, {0.2 * 2 / 3, 0.2, 0.2 + 0.2 / 3 + 0.2 * 2 / 3 + 0.2 * fall, 0.2 * (1 - fall) + 0.2 / 3 * fall, 0.2 / 3 * (1 - fall)}},
    };
    for (const Case& c : cases) {
        int count[5] = {};
        int draws = 0;
        for (int run = 0; run < 80; run++) {
            // Steadiness sits from bit 10 upwards in ability word 9, so 7 is stored as 0x1C00. It
            // is written to the base words because the preparation refills the working abilities
            // from them.
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < MT_SQUAD_SLOTS; i++) mtSquadRecord(uint32_t(side), uint32_t(i))->abilityBase[9] = c.steadiness << 10;
            mmPrepareSquads();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < MT_SQUAD_SLOTS; i++) {
                    const uint8_t v = mtSquadRecord(uint32_t(side), uint32_t(i))->levelByte;
                    // This must stop the test rather than just record a failure, since the value
                    // is the index into the five counters on the next line.
                    ASSERT_LE(v, 4);
                    count[v]++;
                    draws++;
                }
        }
        // Each slot is drawn 160 times. With at least 18 slots that makes 2880 draws or more, and
        // a share then strays by a standard deviation of at most about 0.009, so 0.03 leaves room
        // for more than three.
        for (int v = 0; v < 5; v++)
            EXPECT_NEAR(double(count[v]) / draws, c.want[v], 0.03) << "steadiness " << c.steadiness << " condition " << v;
    }
}

TEST_F(SquadPrep, WithoutTheSettingsRecordConditionsAreLeftToChance) {
    mtGameModeWord = 0;
    // Result 0 is the same answer as for an option of 0. mmSetSquadConditions draws nothing
    // itself: it leaves the 9s alone, and the draw happens elsewhere in mmPrepareSquads.
    dbBlocks.block[0] = nullptr;
    EXPECT_EQ(mmSetSquadConditions(0), 0u);
    EXPECT_EQ(conditionOf(0), 9);
}

TEST_F(SquadPrep, SideRatingsStoredForBothSides) {
    for (auto& side : mtSideRatingSummary)
        for (uint8_t& b : side) b = 9;
    mmStoreSideRatings();
    for (auto& side : mtSideRatingSummary)
        for (uint8_t b : side) EXPECT_EQ(b, 0) << "the least ratings are 0 on every axis";
}

TEST_F(SquadPrep, AbilitiesComeBackFromTheBaseAndSubstitutionListsEmpty) {
    mtGameModeWord = 1;  // conditions from the competition: no chance drawn
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MT_SQUAD_SLOTS; i++) {
            SquadParamRecord* sq = mtSquadRecord(uint32_t(s), uint32_t(i));
            for (int w = 0; w < 10; w++) {
                // The value is different for each side, player and word, so a copy from the wrong
                // place is noticed: side 1, player 5, word 3 holds 0x1053. The working copy gets
                // 0xDEAD, which must be gone afterwards.
                sq->abilityBase[w] = uint32_t(0x1000 * s + 16 * i + w);
                sq->ability[w] = 0xDEAD;
            }
        }
        for (SubstitutionEntry& e : mtTeamBlock[s].subs) {
            e.in = 3;
            e.out = 4;
            e.extra[0] = e.extra[1] = e.extra[2] = 7;
        }
        mtSubsPending[s] = 2;
        mtSubsDone[s] = 1;
    }
    // Both sides rate alike (the least ratings), so every player loses 30 % of his ability G7.
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MT_SQUAD_SLOTS; i++) mtSquadRecord(uint32_t(s), uint32_t(i))->abilityBase[6] = 100u << 7;
    mmPrepareSquads();
    for (int s = 0; s < 2; s++) {
        // The ability is held from bit 7 upwards, so 100 less 30 % must come back as 70 in the
        // same bits. The first, a middle and the last slot are checked, so the loss is not limited
        // to the eleven on the pitch.
        for (int i : {0, 17, MT_SQUAD_SLOTS - 1}) EXPECT_EQ(mtSquadRecord(uint32_t(s), uint32_t(i))->ability[6], 70u << 7) << s << " " << i;
        // The ratings may lower two abilities; the rest are the base's.
        const SquadParamRecord* sq = mtSquadRecord(uint32_t(s), 5);
        // Words 1 and 6 are left out because they are the two the ratings may change; word 6 also
        // had its marker overwritten above.
        for (int w : {0, 2, 3, 4, 5, 7, 8, 9}) EXPECT_EQ(sq->ability[w], uint32_t(0x1000 * s + 16 * 5 + w)) << s << " " << w;
        for (const SubstitutionEntry& e : mtTeamBlock[s].subs) {
            EXPECT_EQ(e.in, 0xFF);
            EXPECT_EQ(e.out, 0xFF);
            EXPECT_EQ(e.extra[0], 0xFF);
            EXPECT_EQ(e.extra[1], 0xFF);
            EXPECT_EQ(e.extra[2], 7) << "only the first four bytes";
        }
        EXPECT_EQ(mtSubsPending[s], 0);
        EXPECT_EQ(mtSubsDone[s], 0);
    }
}

TEST_F(SquadPrep, ShootOutKicksFromTheLastOfTheElevenOtherModesKeepTheOrder) {
    struct Case { uint32_t gameMode; bool reordered; };
    const Case kCases[] = {{7, true}, {0, false}, {1, false}, {5, false}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.gameMode;
        // Filled again for every case, because the table is global and mode 7 runs first: its
        // order would otherwise still be there when the other modes are checked for 99.
        for (auto& side : mtKickOrder)
            for (uint8_t& b : side) b = 99;
        mmPrepareSquads();
        for (int s = 0; s < 2; s++)
            for (int p = 0; p < 32; p++) {
                // Roster positions count from 0: the eleven on the pitch 10 down to 0, then the bench in order.
                const int want = c.reordered ? (p < 11 ? 10 - p : p) : 99;
                EXPECT_EQ(mtKickOrder[s][p], want) << "mode " << c.gameMode << " side " << s << " entry " << p;
            }
    }
}

TEST_F(SquadPrep, StartUpResetLeavesTheMatchAsNoMatchHasBeenSetUp) {
    struct Case { uint32_t videoRate; uint8_t frameRate; };
    for (const Case& c : {Case{0, 60}, Case{1, 50}}) {
        // From here to the call, every global is given a value the reset must replace. The
        // exception is the pad records' team, which is set to 1 to show that the reset leaves it
        // alone.
        mtMatchSetup.teamId[0] = 17;
        mtMatchSetup.stadium = 9;
        mtMatchSetup.preMatchFlag = 1;
        mtSetMatchOptionByte(5);
        mtSideConfig.mode = 2;
        mtSideConfig.squadSize = 23;
        mtSideConfig.sideByteB[1] = 4;
        static const FileId kOther[160] = {};
        sysMotionBankSetFileTable(kOther);
        mtFrameCounter = 1234;
        mtLogicStepCount = 2;
        mtPhaseWord = 3;
        for (int s = 0; s < 2; s++) mtSubsPending[s] = mtSubsDone[s] = 2;
        for (PadControlRecord& r : PadControlRecords) r.padSlot = 3, r.controlMode = 0, r.team = 1;
        Mode5ParticipationMask[0] = 6;
        Mode5ParticipationMask[1] = 0xFF;
        MatchFrameRate = 7;
        // A team stored in every saved slot of both sides.
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < TS_SAVED_RECORDS; k++) tsInitTeamRecord(tsSideSavedRecord(s, k), uint32_t(20 + k));
        // Set before the reset, which takes the match frame rate from the video mode: rate 0 gives
        // 60 and rate 1 gives 50. The 7 stored above is neither.
        sysSetVideoMode(c.videoRate, 0);
        std::memset(&mmStartBytes, 0x5A, sizeof mmStartBytes);

        mmResetMatchGlobals();

        const MatchSetupRecord none{};
        // Compared byte for byte with an empty record, so the fields not set above are covered as
        // well.
        EXPECT_EQ(std::memcmp(&mtMatchSetup, &none, sizeof none), 0);
        EXPECT_EQ(mtGetMatchOptionByte(), 0);
        const MatchSideConfig cleared{};
        EXPECT_EQ(std::memcmp(&mtSideConfig, &cleared, sizeof cleared), 0);
        for (int i : {0, 1, 80, 159}) EXPECT_EQ(sysMotionBankFileId(i), sysMotionExtraFileTable[i]) << i;
        EXPECT_EQ(mtFrameCounter, 0u);
        EXPECT_EQ(mtLogicStepCount, 0);
        EXPECT_EQ(mtPhaseWord, 0u);
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(mtSubsPending[s], 0);
            EXPECT_EQ(mtSubsDone[s], 0);
        }
        for (const PadControlRecord& r : PadControlRecords) {
            EXPECT_EQ(r.padSlot, PAD_SLOT_FREE);
            EXPECT_EQ(r.controlMode, 4);
            EXPECT_EQ(r.team, 1) << "only the pad slot and the control byte";
        }
        EXPECT_EQ(Mode5ParticipationMask[0], 0xFFFFFFFFu) << "every player of side 0";
        EXPECT_EQ(Mode5ParticipationMask[1], 1u) << "side 1's first player only";
        EXPECT_EQ(MatchFrameRate, c.frameRate) << "video rate " << c.videoRate;
        const MmStartBytes& sb = mmStartBytes;
        for (int s = 0; s < 2; s++) {
            for (int k = 0; k < MM_SIDE_START_BYTES; k++) EXPECT_EQ(sb.sideBytes[s][k], 0xFF) << s << " " << k;
            for (int k = 0; k < MM_FORMATION_PLACES; k++) {
                const MmPlaceRecord& place = sb.places[s][k];
                EXPECT_EQ(place.onPitch, 1) << "side " << s << " place " << k;
                for (uint8_t b : place.bytes) EXPECT_EQ(b, 0) << "side " << s << " place " << k;
            }
            EXPECT_EQ(sb.subsWord[s], 0) << s;
            for (uint32_t w : sb.blocks[s]) EXPECT_EQ(w, 0u) << s;
        }
        EXPECT_EQ(sb.viewByte, 2);
        EXPECT_EQ(sb.secondViewByte, 2);
        for (uint8_t b : sb.optionBytes) EXPECT_EQ(b, 0);
        // Every saved slot of both sides holds the empty team's record.
        uint8_t empty[TS_SAVED_RECORD_BYTES];
        tsInitTeamRecord(empty, 0xFFFF);
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < TS_SAVED_RECORDS; k++) {
                const uint8_t* r = tsSideSavedRecord(s, k);
                ASSERT_NE(r, nullptr);
                // The team id is the record's first two bytes, low byte first, and 0xFFFF means no
                // team. The full comparison after it covers the rest of the record.
                EXPECT_EQ(r[0] | r[1] << 8, 0xFFFF) << "side " << s << " slot " << k;
                EXPECT_EQ(std::memcmp(r, empty, sizeof empty), 0) << "side " << s << " slot " << k;
            }
    }
    // Each pair has just one index out of range, one before the start or one past the end, so each
    // of the four bounds is tested by itself.
    for (const auto& [side, slot] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{1, 10}})
        EXPECT_EQ(tsSideSavedRecord(side, slot), nullptr) << "side " << side << " slot " << slot;
    tsInitTeamRecord(nullptr, 0xFFFF);  // a missing record is left alone
    // The last pass left the video mode at rate 1, which later tests would otherwise inherit.
    sysSetVideoMode(0, 0);
}

// A database pack: part count, table offset, then each part's stored block
// (32-byte header, raw bytes); an empty part has offset 0.
std::vector<uint8_t> tacticsPack(const std::vector<std::vector<uint8_t>>& parts) {
    // The vector starts zeroed, so a part that is skipped keeps offset 0. With three parts the
    // offset table ends at byte 20: the first part's header starts there and its data at 52.
    std::vector<uint8_t> p(8 + 4 * parts.size());
    p[0] = uint8_t(parts.size());
    p[4] = 8;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        // Taken before anything is appended, so it is the position of this part's header and not
        // of its data.
        const uint32_t at = uint32_t(p.size());
        for (int k = 0; k < 4; ++k) p[8 + 4 * i + k] = uint8_t(at >> 8 * k);
        std::vector<uint8_t> head(32);
        const uint32_t n = uint32_t(parts[i].size());
        // The part's length goes in twice, at header bytes 4 and 8, low byte first: 300 bytes
        // become 2C 01 00 00.
        for (int k = 0; k < 4; ++k) head[4 + k] = head[8 + k] = uint8_t(n >> 8 * k);
        p.insert(p.end(), head.begin(), head.end());
        p.insert(p.end(), parts[i].begin(), parts[i].end());
    }
    return p;
}

TEST_F(SquadPrep, TeamTacticsTablesCountOnlyWhenTheirFileFillsThem) {
    // Each part is as long as the table it fills and has its own fill byte, so parts that reach
    // the wrong table are noticed.
    const std::vector<uint8_t> p6(sizeof tsTeamParams6Table, 6), p63(sizeof tsTeamTacticsTable, 63),
        p36(sizeof tsTeamParams36Table, 36);
    struct Case { const char* what; std::vector<std::vector<uint8_t>> parts; uint8_t loaded; };
    // The order matters: a full load after failed ones must count again, and a missing part after
    // a full load must not pass on the strength of the earlier one.
    const Case kCases[] = {
        {"all three parts", {p6, p63, p36}, 1},
        {"the file as the default data has it: no parts", {{}, {}, {}}, 0},
        {"one part missing", {p6, {}, p36}, 0},
        {"all three again", {p6, p63, p36}, 1},
        {"the first part missing after a full load", {{}, p63, p36}, 0},
        {"a part of the wrong size", {p6, std::vector<uint8_t>(100, 63), p36}, 0},
    };
    for (const Case& c : kCases) {
        std::memset(tsTeamParams6Table, 0, sizeof tsTeamParams6Table);
        std::memset(tsTeamTacticsTable, 0, sizeof tsTeamTacticsTable);
        std::memset(tsTeamParams36Table, 0, sizeof tsTeamParams36Table);
        // Starts at 1, so the cases expecting 0 pass only if taking the buffers clears it. The
        // tables are zeroed for the same reason: a full load cannot pass on the bytes of an
        // earlier case.
        tsTeamTablesLoaded = 1;
        // The order is fixed: the buffers are registered first so that loading the pack has
        // somewhere to put its parts, and only then can the take step judge whether all three were
        // filled.
        mmRegisterTeamSetupBuffers();
        const std::vector<uint8_t> pack = tacticsPack(c.parts);
        dbPackLoad(1, pack.data(), pack.size());
        mmTakeTeamSetupBuffers();
        EXPECT_EQ(tsTeamTablesLoaded, c.loaded) << c.what;
        if (c.loaded) {
            EXPECT_EQ(tsTeamParams6Table[201][5], 6) << c.what;
            EXPECT_EQ(tsTeamTacticsTable[201][62], 63) << c.what;
            EXPECT_EQ(tsTeamParams36Table[201][35], 36) << c.what;
        }
    }
    // The tables still hold fill bytes, so the flag is cleared to keep later tests from using them
    // as team data.
    tsTeamTablesLoaded = 0;
    dbReset();
}

}  // namespace
