/*
 * Checks what a restart needs before it is taken: the taker's spot, the motion bank, whether a
 * player is available, whether a side must substitute and how an abandoned match is decided.
 * Inputs go in through match globals, chiefly the situation in the sequence state, the stored
 * restart point and the person and squad records, and the functions under test then read them by
 * person number. The situation therefore has to be set before each call that depends on it. The
 * fixture rebuilds persons and sides before each test but has no teardown, so tests that create a
 * shortage of players clear it themselves.
 */
#include <gtest/gtest.h>

#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/manager/substitution.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/subneed.h"

namespace {

class RestartSpots : public ::testing::Test {
protected:
    // Sides are assigned last, on freshly reset persons. The expected signs of x rest on this:
    // person 3 attacks +x and person 14 attacks -x.
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
    }
    // Loads the globals the spot is worked out from, then presets the outputs to 1 and -1, values
    // no restart in the tables expects, so a call that writes nothing can be told from one that
    // does.
    static void spot(uint8_t situation, float x, float z, int taker, float* ox, float* oz) {
        mtSetSeqState(SEQ_1_SITUATION, situation);
        RestartPoint[0] = x;
        RestartPoint[2] = z;
        *ox = 1.0f;  // untouched markers
        *oz = -1.0f;
        taiGetRestartSpot(ox, oz, taker);
    }
};

TEST_F(RestartSpots, ByRestartKind) {
    // A throw-in keeps its x up to 13337 either way, so 100 passes through and 13400 is cut back,
    // while z goes to the touchline on its own side. A goal kick takes only the signs of the
    // stored point. The shoot-out ignores both point and attack direction: taker 3 attacks +x, yet
    // the spot is at -10649.
    struct Case {
        const char* what;
        uint8_t situation;
        float x, z;
        int taker;
        float wantX, wantZ;
    } cases[] = {
        {"throw-in past the flag is held at 13337", SIT_3_THROW_IN, 13400.0f, 8800.0f, 3, 13337.0f, 9049.0f},
        {"throw-in at the other end", SIT_3_THROW_IN, -13400.0f, -8800.0f, 3, -13337.0f, -9049.0f},
        {"throw-in on the centre line's z = 0 goes to +z", SIT_3_THROW_IN, 100.0f, 0.0f, 3, 100.0f, 9049.0f},
        {"goal kick x > 0, z > 0", SIT_9_GOAL_KICK, 13600.0f, 4000.0f, 12, 12217.0f, 2088.0f},
        {"goal kick x < 0, z < 0", SIT_9_GOAL_KICK, -13600.0f, -100.0f, 1, -12217.0f, -2088.0f},
        {"free kick at the foul spot", SIT_2_FREE_KICK, 4321.0f, -765.0f, 3, 4321.0f, -765.0f},
        {"dropped ball at the stored spot", SIT_28_PLACED_RESTART, -50.0f, 60.0f, 3, -50.0f, 60.0f},
        {"shoot-out", SIT_8_SHOOTOUT, 500.0f, 500.0f, 3, -10649.0f, 0.0f},
        {"penalty, taker attacking +x", SIT_24_PENALTY, 0.0f, 0.0f, 3, 10649.0f, 0.0f},
        {"penalty, taker attacking -x", SIT_24_PENALTY, 0.0f, 0.0f, 14, -10649.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float x, z;
        spot(c.situation, c.x, c.z, c.taker, &x, &z);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(z, c.wantZ) << c.what;
    }
    float x, z;
    spot(SIT_1_OPEN_PLAY, 100.0f, 100.0f, 3, &x, &z);
    EXPECT_EQ(x, 1.0f) << "open play leaves the outputs alone";
    EXPECT_EQ(z, -1.0f);
}

// The corner taker stands beside the corner point by his foot and attack direction.
TEST_F(RestartSpots, CornerTakerByFootAndSide) {
    // There are two stances: 96 along x with 112 in from the corner in z, or no x offset with 208
    // in z. Changing any one of foot, z side or attack direction swaps them. The 96 runs against
    // the taker's attack: taker 14 with foot 1 at z 8000 stands at 13529, 8553, while taker 3 with
    // foot 0 there stands at 13337, 8553.
    struct Case {
        int taker;  // 3 attacks +x, 14 attacks -x
        uint32_t foot;
        float z;
        float wantX, wantZ;
    } cases[] = {
        {14, 1, 8000.0f, 13433.0f + 96.0f, 8665.0f - 112.0f},
        {14, 1, -8000.0f, 13433.0f, -8665.0f + 208.0f},
        {14, 0, -8000.0f, 13433.0f + 96.0f, -8665.0f + 112.0f},
        {14, 0, 8000.0f, 13433.0f, 8665.0f - 208.0f},
        {3, 0, 8000.0f, 13433.0f - 96.0f, 8665.0f - 112.0f},
        {3, 0, -8000.0f, 13433.0f, -8665.0f + 208.0f},
        {3, 1, -8000.0f, 13433.0f - 96.0f, -8665.0f + 112.0f},
        {3, 1, 8000.0f, 13433.0f, 8665.0f - 208.0f},
    };
    for (const Case& c : cases) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[c.taker]);
        ASSERT_NE(sq, nullptr);
        // The foot is bit 0 of the first ability word; the other bits keep their values.
        sq->ability[0] = (sq->ability[0] & ~1u) | c.foot;
        float x, z;
        spot(SIT_4_CORNER, 13600.0f, c.z, c.taker, &x, &z);
        EXPECT_FLOAT_EQ(x, c.wantX) << "taker " << c.taker << " foot " << c.foot << " z " << c.z;
        EXPECT_FLOAT_EQ(z, c.wantZ) << "taker " << c.taker << " foot " << c.foot << " z " << c.z;
    }
}

TEST_F(RestartSpots, SetPieceBankByRestart) {
    struct Case {
        uint8_t situation;
        uint32_t style, variant;
        uint16_t want;
    } cases[] = {
        {SIT_2_FREE_KICK, 1, 0, 95}, {SIT_2_FREE_KICK, 5, 0, 89}, {SIT_2_FREE_KICK, 8, 0, 96}, {SIT_2_FREE_KICK, 9, 0, 87},
        {SIT_2_FREE_KICK, 0, 0, 87}, {SIT_3_THROW_IN, 0, 0, 105}, {SIT_4_CORNER, 4, 0, 85},    {SIT_4_CORNER, 3, 0, 84},
        {SIT_24_PENALTY, 1, 0, 101},  {SIT_24_PENALTY, 4, 0, 104},  {SIT_8_SHOOTOUT, 5, 0, 100}, {SIT_9_GOAL_KICK, 0, 1, 98},
        {SIT_9_GOAL_KICK, 1, 0, 97}, {SIT_28_PLACED_RESTART, 0, 0, 86}, {SIT_0_KICKOFF, 0, 0, 99},
        {SIT_1_OPEN_PLAY, 0, 0, SP_BANK_NONE},
    };
    static FileId table[160];
    // Each id carries its own index, so bank 95 must come back as 0x10000 + 95. No id is 0, which
    // leaves 0 free to mean that nothing has to be loaded.
    for (int i = 0; i < 160; i++) table[i] = FileId(0x10000 + i);
    sysMotionBankSetFileTable(table);
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtPersons[3].setPieceStyle = c.style;
        mtPersons[3].setPieceVariant = c.variant;
        EXPECT_EQ(taiRestartBankIndex(3), c.want) << "situation " << int(c.situation) << " style " << c.style;
        // 160 is one past the table's last index and equals no wanted bank, so the bank has to be
        // asked for.
        SetPieceBankByte = 160;
        const uint32_t want = c.want == SP_BANK_NONE ? 0u : uint32_t(0x10000 + c.want);
        EXPECT_EQ(taiGetNeededSetPieceBank(3), want) << "situation " << int(c.situation);
        // The bank already in is not asked for again.
        if (c.want != SP_BANK_NONE) SetPieceBankByte = uint8_t(c.want);
        EXPECT_EQ(taiGetNeededSetPieceBank(3), 0u) << "situation " << int(c.situation);
    }
}

TEST_F(RestartSpots, AvailabilityAndSubstitutionNeed) {
    // A player is available only when usable is set and unavailable is clear, so each flag is
    // broken in turn with the other one good.
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[4]);
    sq->usable = 1;
    sq->unavailable = 0;
    EXPECT_EQ(taiCheckParamFlags(4), 1);
    sq->unavailable = 1;
    EXPECT_EQ(taiCheckParamFlags(4), 0);
    sq->unavailable = 0;
    sq->usable = 0;
    EXPECT_EQ(taiCheckParamFlags(4), 0);

    for (int need : {0, 1, 2}) {
        c9SetSubstitutionNeed(need);
        mtGameModeWord = 0;
        EXPECT_EQ(taiCheckSubstitutionNeed(), need) << need;
        mtGameModeWord = 5;
        EXPECT_EQ(taiCheckSubstitutionNeed(), 0) << "mode five never substitutes";
    }
    mtGameModeWord = 0;
    c9SetSubstitutionNeed(0);
    // Only free kick, throw-in, corner and goal kick count; kick-off (0), shoot-out (8), penalty
    // (24) and the placed restart (28) do not.
    for (uint8_t s = 0; s < 30; s++) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        EXPECT_EQ(taiIsRestartSituation(), s == 2 || s == 3 || s == 4 || s == 9) << int(s);
    }
}

// A match abandoned because side 1 cannot go on is won by side 0; one that
// side 0 cannot go on with by side 1. The forced result ends with its match:
// the new match's stage clears it.
TEST_F(RestartSpots, AbandonForcesTheResultForItsMatchOnly) {
    c9SetSubstitutionNeed(1);  // side 1 five short
    // The winner word is 1 when side 0 wins and 0 when side 1 does, so it is not a side number,
    // and 0 means something only while the flag is set.
    mtForcedResultFlag = mtForcedWinner = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    taiAbandonMatch();
    EXPECT_EQ(mtForcedResultFlag, 1);
    EXPECT_EQ(mtForcedWinner, 1) << "side 0 can go on: it wins";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
    // The short records must be copied to side 0 before side 1's are mended; the other way round
    // both sides would end up fit.
    for (uint32_t slot = 6; slot <= 10; slot++) {
        *mtSquadRecord(0, slot) = *mtSquadRecord(1, slot);  // side 0 as short as side 1
        mtSquadRecord(1, slot)->usable = 1;
        mtSquadRecord(1, slot)->redCard = 0;
    }
    taiAbandonMatch();
    // The winner was 1 after the first call, so 0 here shows that a second call decides afresh.
    EXPECT_EQ(mtForcedWinner, 0) << "side 0 cannot go on: side 1 wins";
    mtCarriedWordsReset();
    EXPECT_EQ(mtForcedResultFlag, 0);
    EXPECT_EQ(mtForcedWinner, 0);
    c9SetSubstitutionNeed(0);
}

}  // namespace
