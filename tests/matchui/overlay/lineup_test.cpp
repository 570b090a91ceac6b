// Line-up swaps, substitutions queued and taken back from the pause menu,
// the step the match runs for them at the menu's close, and the lists the
// substitution announcement shows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "match/camera/tactics/substitutions.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/lineup.h"
#include "net/transport/transport.h"
#include "support/reset.h"
#include "ui/takermenu.h"

namespace {

class Lineup : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        clean();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
    }
    void TearDown() override {
        clean();
        c9Reset();
    }
    static void clean() {
        mtTeamBlockReset();
        std::memset(mtSquad, 0, sizeof mtSquad);
        mtSubsShown[0] = mtSubsShown[1] = 0;
        mtRestartByte = 0;
        mnTakerSlots[0] = mnTakerSlots[1] = 0xFF;
        SetPieceKicker = 255;
        mtCfgSetByte4(255);
    }
    static SquadParamRecord& sq(int side, int position) {
        return mtSquad[side * MT_SQUAD_SLOTS + mtTeamBlock[side].roster[position]];
    }
};

// Swaps within the pitch or within the bench: only the goalkeeper's place
// asks for a usable player; a substitution is judged by both players.
TEST_F(Lineup, CheckSwapByPositionsAndPlayers) {
    struct Case {
        const char* what;
        int a, b, side;
        void (*prepare)();
        int expect;
    };
    const Case kCases[] = {
        {"the same position", 4, 4, 0, [] {}, 0},
        {"two field positions, the player unusable", 3, 7, 0, [] { sq(0, 7).usable = 0; }, 1},
        {"goalkeeper's place to a usable player", 0, 5, 1, [] {}, 1},
        {"goalkeeper's place to an unusable player", 5, 0, 1, [] { sq(1, 5).usable = 0; }, 0},
        {"two bench places", 15, 12, 0, [] { sq(0, 12).usable = 0; }, 1},
        {"a substitution", 3, 14, 0, [] {}, 2},
        {"the player going off is sent off", 14, 3, 0, [] { sq(0, 3).redCard = 1; }, 0},
        {"the player going off has two cautions", 3, 14, 0, [] { sq(0, 3).yellowCards = 2; }, 0},
        {"one caution is no hindrance", 3, 14, 0, [] { sq(0, 3).yellowCards = 1; }, 2},
        {"the player coming on is unusable", 3, 14, 0, [] { sq(0, 14).usable = 0; }, 0},
        {"the player coming on is out of the match", 3, 14, 0, [] { sq(0, 14).substituted = 1; }, 0},
        {"restricted players over the limit", 3, 14, 0,
         [] {
             mtCfgSetByte4(2);
             sq(0, 14).restricted = sq(0, 5).restricted = sq(0, 6).restricted = 1;
         },
         0},
        {"restricted players at the limit, the one going off not counted", 3, 14, 0,
         [] {
             mtCfgSetByte4(2);
             sq(0, 14).restricted = sq(0, 5).restricted = sq(0, 3).restricted = 1;
         },
         2},
        {"a side past the two", 3, 14, 2, [] {}, 0},
        {"a position past the roster", 3, 32, 0, [] {}, 0},
        {"a negative position", -1, 3, 0, [] {}, 0},
    };
    for (const Case& c : kCases) {
        clean();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        c.prepare();
        EXPECT_EQ(lineupCheckSwap(c.a, c.b, c.side), c.expect) << c.what;
        EXPECT_EQ(lineupCanSwap(c.side, c.a, c.b), c.expect ? 1 : 0) << c.what;
    }
}

// A pending pair is taken back by naming it again; either of its players in
// another pair is refused; removing an entry leaves the last one empty.
TEST_F(Lineup, PendingSubstitutionsAreQueuedAndTakenBack) {
    mtTeamBlock[0].roster[3] = 9;
    mtTeamBlock[0].roster[9] = 3;
    ASSERT_EQ(lineupApplySwap(3, 14, 0), 1);
    ASSERT_EQ(lineupApplySwap(15, 6, 0), 1);
    EXPECT_EQ(mtSubsPending[0], 2);
    EXPECT_EQ(mtTeamBlock[0].subs[0].in, 14);
    EXPECT_EQ(mtTeamBlock[0].subs[0].out, 9) << "the slot at the position, not the position";
    EXPECT_EQ(mtTeamBlock[0].subs[1].in, 15);
    EXPECT_EQ(mtTeamBlock[0].subs[1].out, 6);
    EXPECT_EQ(mtTeamBlock[0].roster[3], 9) << "a pending substitution leaves the line-up";
    EXPECT_EQ(mtTeamChanged, 0);

    EXPECT_EQ(lineupCheckSwap(3, 16, 0), 0) << "going off in a pending pair already";
    EXPECT_EQ(lineupCheckSwap(4, 14, 0), 0) << "coming on in a pending pair already";
    EXPECT_EQ(lineupCheckSwap(14, 3, 0), 3);
    EXPECT_EQ(lineupApplySwap(14, 3, 0), 1);
    EXPECT_EQ(mtSubsPending[0], 1);
    EXPECT_EQ(mtTeamBlock[0].subs[0].in, 15) << "the later entry moves down";
    EXPECT_EQ(mtTeamBlock[0].subs[0].out, 6);
    EXPECT_EQ(mtTeamBlock[0].subs[6].in, 255);
    EXPECT_EQ(mtTeamBlock[0].subs[6].out, 255);
    EXPECT_EQ(mtSubsPending[1], 0) << "the other side untouched";
}

// With made + pending at the maximum nothing new is accepted, while a pending
// one can still be taken back; the seven entries bound any maximum.
TEST_F(Lineup, TheMaximumStopsNewSubstitutionsOnly) {
    ASSERT_EQ(lineupApplySwap(3, 14, 1), 1);
    mtSubsDone[1] = 2;  // as if two were carried out before it
    mtTeamBlock[1].subs[2] = mtTeamBlock[1].subs[0];
    mtTeamBlock[1].subs[0].in = 20;
    mtTeamBlock[1].subs[0].out = 21;
    mtTeamBlock[1].subs[1].in = 22;
    mtTeamBlock[1].subs[1].out = 23;
    EXPECT_EQ(lineupCheckSwap(4, 15, 1), 0) << "3 of 3";
    EXPECT_EQ(lineupCheckSwap(3, 14, 1), 3);
    mtSubsLimit = 4;
    EXPECT_EQ(lineupCheckSwap(4, 15, 1), 2);
    mtSubsLimit = 9;
    mtSubsDone[1] = 6;
    mtTeamBlock[1].subs[6] = mtTeamBlock[1].subs[2];
    EXPECT_EQ(lineupCheckSwap(4, 15, 1), 0) << "seven entries are all the block holds";
    EXPECT_EQ(lineupApplySwap(14, 3, 1), 1) << "the pending one in the last entry is taken back";
    EXPECT_EQ(mtSubsPending[1], 0);
    EXPECT_EQ(mtTeamBlock[1].subs[6].in, 255);
}

TEST_F(Lineup, ASwapExchangesThePlayersAndMarksTheLineupChanged) {
    EXPECT_EQ(lineupApplySwap(7, 3, 0), 1);
    EXPECT_EQ(mtTeamBlock[0].roster[3], 7);
    EXPECT_EQ(mtTeamBlock[0].roster[7], 3);
    EXPECT_EQ(mtTeamChanged, 1);
    mtTeamChanged = 0;
    sq(0, 5).usable = 0;
    EXPECT_EQ(lineupApplySwapRegs(0, 0, 5), 0);
    EXPECT_EQ(mtTeamBlock[0].roster[0], 0);
    EXPECT_EQ(mtTeamChanged, 0) << "a refused swap changes nothing";
}

// The designated takers of the side taking the pending set piece follow the
// players; another side's swap, or a throw-in between two usable players,
// leaves them.
TEST_F(Lineup, TakersFollowTheSwappedPlayersOfTheSetPieceSide) {
    struct Case {
        const char* what;
        uint8_t situation;
        int side;
        bool follow;
    };
    const Case kCases[] = {
        {"free kick of the side", 2, 0, true},
        {"corner of the side", 4, 0, true},
        {"free kick of the other side", 2, 1, false},
        {"throw-in, both usable", 3, 0, false},
    };
    for (const Case& c : kCases) {
        clean();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtRestartByte = 1;
        SetPieceKicker = 5;
        mtPersons[5].team = 0;
        mnTakerSlots[0] = 2;
        mnTakerSlots[1] = 8;
        ASSERT_EQ(lineupApplySwap(8, 2, c.side), 1) << c.what;
        EXPECT_EQ(mnTakerSlots[0], c.follow ? 8 : 2) << c.what;
        EXPECT_EQ(mnTakerSlots[1], c.follow ? 2 : 8) << c.what;
    }
}

// Over the made entries from the first one still announced: who came on
// (leaving out one who went off again among them) and who went off.
TEST_F(Lineup, ListsOfPlayersWhoCameOnAndWentOff) {
    SubstitutionEntry* s = mtTeamBlock[0].subs;
    const uint8_t made[3][2] = {{12, 3}, {13, 12}, {14, 5}};
    for (int i = 0; i < 3; i++) {
        s[i].in = made[i][0];
        s[i].out = made[i][1];
    }
    s[3].in = 16;  // pending: not listed
    s[3].out = 7;
    mtSubsDone[0] = 3;
    mtSubsPending[0] = 1;
    struct Case {
        uint8_t shown;
        int max;
        std::array<uint8_t, 3> on;
        int onCount;
        std::array<uint8_t, 3> off;
        int offCount;
    };
    const Case kCases[] = {
        {0, 7, {13, 14}, 2, {3, 12, 5}, 3},
        {1, 7, {13, 14}, 2, {12, 5}, 2},
        {0, 1, {12}, 1, {3}, 1},
        {3, 7, {}, 0, {}, 0},
    };
    for (const Case& c : kCases) {
        mtSubsShown[0] = c.shown;
        uint8_t on[7], off[7];
        std::memset(on, 0xEE, sizeof on);
        ASSERT_EQ(lineupList(0, 0, on, c.max), c.onCount) << "shown " << int(c.shown) << " max " << c.max;
        for (int i = 0; i < c.onCount; i++) EXPECT_EQ(on[i], c.on[i]) << "came on " << i;
        for (int i = c.onCount; i < c.max; i++) EXPECT_EQ(on[i], 0) << "cleared " << i;
        ASSERT_EQ(lineupList(1, 0, off, c.max), c.offCount) << "shown " << int(c.shown);
        for (int i = 0; i < c.offCount; i++) EXPECT_EQ(off[i], c.off[i]) << "went off " << i;
    }
    uint8_t out[7];
    EXPECT_EQ(lineupList(2, 0, out, 7), 0);
    EXPECT_EQ(lineupList(0, 1, out, 7), 0) << "the other side made none";
}

// At the menu's close, with a restart pending, the situation's step that
// carries the changes out; changed takers ask for their own step.
TEST_F(Lineup, CommitAfterPauseChoosesTheSituationsStep) {
    struct Case {
        const char* what;
        uint8_t restart, situation;
        bool pending, takers;
        int step;
    };
    const Case kCases[] = {
        {"kick-off", 1, 0, true, false, 5},
        {"free kick", 1, 2, true, false, 6},
        {"throw-in", 1, 3, true, false, 6},
        {"corner", 1, 4, true, false, 7},
        {"goal kick", 1, 9, true, false, 9},
        {"penalty", 1, 24, true, false, 3},
        {"no restart pending", 0, 2, true, true, 1},
        {"nothing changed", 1, 2, false, false, 1},
        {"free kick takers", 1, 2, false, true, 12},
        {"corner takers", 1, 4, false, true, 12},
        {"throw-in takers", 1, 3, false, true, 11},
        {"penalty takers", 1, 24, false, true, 11},
        {"goal kick takers", 1, 9, false, true, 1},
        {"open play: a substitution falls through to the takers", 1, 1, true, true, 1},
    };
    for (const Case& c : kCases) {
        clean();
        mnTakerSlots[0] = 4;
        lineupSaveTakers();
        if (c.takers) mnTakerSlots[0] = 6;
        if (c.pending) mtSubsPending[1] = 1;
        mtRestartByte = c.restart;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, 1);
        lineupCommitAfterPause();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << c.what;
    }
    clean();
    mtRestartByte = 1;
    mtTeamChanged = 1;
    mtSetSeqState(SEQ_1_SITUATION, 4);
    lineupCommitAfterPause();
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 7) << "a changed line-up counts as a change";
}

// Either taker changed asks for the set piece's step.
TEST_F(Lineup, CommitSeesEitherTakerChanged) {
    for (int t : {0, 1}) {
        clean();
        mnTakerSlots[0] = 4;
        mnTakerSlots[1] = 5;
        lineupSaveTakers();
        mnTakerSlots[t] = 9;
        mtRestartByte = 1;
        mtSetSeqState(SEQ_1_SITUATION, 2);
        mtSetSeqState(SEQ_2_STEP, 1);
        lineupCommitAfterPause();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 12) << "taker " << t;
    }
}

// Online, the peers are asked into step before the changes are carried out,
// and a client covers its screen; the sent flag is the exchange's.
TEST_F(Lineup, OnlineCommitBringsThePeersIntoStep) {
    for (int role : {1, 2}) {
        clean();
        netInterimSetRole(role);
        netSyncModeByte = 0;
        LineupSyncRequested = 0;
        mtRestartByte = 1;
        mtSubsPending[0] = 1;
        mtSetSeqState(SEQ_1_SITUATION, 4);
        lineupCommitAfterPause();
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 7) << "role " << role;
        EXPECT_EQ(LineupSyncRequested, 1) << "role " << role;
        EXPECT_EQ(netSyncModeByte, 1) << "role " << role;
        lineupClearSent();
        EXPECT_EQ(lineupSentFlag(), 0);
        lineupSetSent();
        EXPECT_EQ(lineupSentFlag(), 1);
    }
    netInterimSetRole(0);
}

TEST_F(Lineup, SentFlagAnswersOneOffline) {
    lineupClearSent();
    EXPECT_EQ(lineupSentFlag(), 1);
}

}  // namespace
