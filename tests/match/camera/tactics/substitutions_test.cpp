// Carrying out the queued substitutions at a stoppage: the roster swap, the
// roles passing to the incoming player, the stamps of the entry, the players
// who may not come back, and the pairs dropped because they no longer hold.
#include <gtest/gtest.h>

#include <cstring>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/camera/tactics/substitutions.h"
#include "match/core/actionstates.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/officials.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/siderefresh.h"
#include "match/teamai/absence.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/fade.h"
#include "runtime/looks.h"
#include "runtime/object.h"

namespace {

constexpr int kSide = 1;
const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};

struct Substitutions : ::testing::Test {
    void SetUp() override {
        mtSquadReset();
        mtTeamBlockReset();
        mtCfgReset();
        mtCfgSetByte3(16);
        mtGameModeWord = 0;
        mtEndSwap = 0;
        mtClockRunning = 0;
        setMatchMinute(63);
        RedressPending = 0;
        mtSubsShown[0] = mtSubsShown[1] = 0;
        subNews[0] = subNews[1] = 0;
        subBoardState = 0;
        subBoardRequest = 0;
        subBoardClear();
        std::memcpy(tmActiveStrategySlot(kSide) + TM_SLOT_CODE, kCodes, 11);
        for (int s = 0; s < 32; s++) mtSquadRecord(kSide, uint32_t(s))->usable = 1;
    }
    static SquadParamRecord& sq(int slot) { return *mtSquadRecord(kSide, uint32_t(slot)); }
    static MatchTeamBlock& block() { return mtTeamBlock[kSide]; }
    // Queues (in, out) as the next open entry.
    static void queue(uint8_t in, uint8_t out) {
        SubstitutionEntry& e = block().subs[mtSubsDone[kSide] + mtSubsPending[kSide]];
        e.in = in;
        e.out = out;
        mtSubsPending[kSide]++;
    }
};

TEST_F(Substitutions, PairsChangePlacesAndTheRolesFollow) {
    std::memset(block().takers, 3, 5);
    block().takers[1] = 0;
    block().takers[2] = 9;
    block().takers[4] = 9;
    block().captain = 9;
    sq(9).unavailable = 1;
    queue(13, 9);
    queue(14, 0);
    subExecutePending();
    EXPECT_EQ(block().roster[9], 13) << "the striker's place";
    EXPECT_EQ(block().roster[13], 9) << "the striker sits where the substitute sat";
    EXPECT_EQ(block().roster[0], 14);
    EXPECT_EQ(block().roster[14], 0);
    EXPECT_EQ(block().takers[2], 13);
    EXPECT_EQ(block().takers[4], 13);
    EXPECT_EQ(block().takers[1], 14) << "the keeper's role";
    EXPECT_EQ(block().takers[0], 3) << "a role of somebody else stays";
    EXPECT_EQ(block().captain, 13);
    EXPECT_EQ(sq(9).unavailable, 0);
    for (int s : {9, 13, 0, 14}) EXPECT_EQ(sq(s).substituted, 1) << "slot " << s;
    EXPECT_EQ(sq(1).substituted, 0);
    // The minute is one less while the clock stands; the code is the place's.
    EXPECT_EQ(block().subs[0].extra[0], 62);
    EXPECT_EQ(block().subs[0].extra[1], kCodes[9]);
    EXPECT_EQ(block().subs[1].extra[1], kCodes[0]);
    EXPECT_EQ(mtSubsDone[kSide], 2);
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(mtSubsDone[kSide ^ 1], 0) << "the other side's list is untouched";
}

TEST_F(Substitutions, MinuteOfARunningClockAndModeFiveKeepsPlayersFree) {
    mtClockRunning = 1;
    mtGameModeWord = 5;
    queue(12, 3);
    subExecutePending();
    EXPECT_EQ(block().subs[0].extra[0], 63);
    EXPECT_EQ(block().roster[3], 12);
    EXPECT_EQ(sq(3).substituted, 0);
    EXPECT_EQ(sq(12).substituted, 0);
}

TEST_F(Substitutions, PairsThatNoLongerHoldAreDropped) {
    struct Case {
        const char* what;
        void (*spoil)();
    };
    const Case kCases[] = {
        {"outgoing player sent off", [] { sq(5).redCard = 1; }},
        {"outgoing player booked twice", [] { sq(5).yellowCards = 2; }},
        {"incoming player substituted before", [] { sq(12).substituted = 1; }},
        {"incoming player already on the pitch", [] { std::swap(block().roster[12], block().roster[6]); }},
        {"outgoing player on the bench", [] { std::swap(block().roster[5], block().roster[20]); }},
    };
    for (const Case& c : kCases) {
        SetUp();
        queue(12, 5);
        queue(13, 7);
        c.spoil();
        const uint8_t roster5 = block().roster[5];
        subExecutePending();
        EXPECT_EQ(mtSubsDone[kSide], 1) << c.what;
        EXPECT_EQ(block().subs[0].in, 13) << c.what << ": the later pair moved up";
        EXPECT_EQ(block().subs[0].out, 7) << c.what;
        EXPECT_EQ(block().subs[1].in, 255) << c.what;
        EXPECT_EQ(block().subs[6].in, 255) << c.what;
        EXPECT_EQ(block().roster[7], 13) << c.what;
        EXPECT_EQ(block().roster[5], roster5) << c.what << ": the dropped pair changed nothing";
    }
    // A list with only the spill slot queued: the spill slot is cleared too.
    SetUp();
    mtSubsDone[kSide] = 6;
    block().subs[6] = SubstitutionEntry{12, 5, {}};
    mtSubsPending[kSide] = 1;
    sq(5).redCard = 1;
    subPurgeInvalid();
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(block().subs[6].in, 255);
    EXPECT_EQ(block().subs[6].out, 255);
}

TEST_F(Substitutions, APairNeedsTwoSlotsOfTheRoster) {
    const SubstitutionEntry kBad[] = {{255, 5, {}}, {12, 255, {}}, {32, 5, {}}, {12, 32, {}}};
    for (const SubstitutionEntry& e : kBad) EXPECT_EQ(subIsValid(e, kSide), 0) << int(e.in) << " for " << int(e.out);
    EXPECT_EQ(subIsValid(SubstitutionEntry{12, 5, {}}, kSide), 1);
    EXPECT_EQ(subIsValid(SubstitutionEntry{5, 12, {}}, kSide), 0) << "the incoming player is on the bench";
}

TEST_F(Substitutions, PersonsAreBoundToTheNewLineup) {
    // Side 1 plays as persons 12..22 in the first half.
    mtSetupPersons();
    PersonRecord& striker = mtPersons[12 + 9];
    ASSERT_EQ(striker.squadSlot, 9);
    queue(15, 9);
    const uint32_t refreshed[2] = {spSideRefreshes[0], spSideRefreshes[1]};
    subApplyAfterStop();
    EXPECT_EQ(tsRosterSlot(kSide, 9), 15);
    EXPECT_EQ(striker.squadSlot, 15) << "the person now plays the substitute";
    EXPECT_EQ(mtPersons[12 + 8].squadSlot, 8);
    EXPECT_EQ(RedressPending, 1) << "the new player is dressed";
    EXPECT_EQ(mtTeamChanged, 0) << "the change is handed on as the re-dress request";
    EXPECT_EQ(spSideRefreshes[0], refreshed[0] + 1) << "both sides refreshed after a change";
    EXPECT_EQ(spSideRefreshes[1], refreshed[1] + 1);
    // A queued pair that no longer holds changes nothing: no refresh.
    queue(16, 9);
    sq(9).redCard = 1;
    subApplyAfterStop();
    EXPECT_EQ(spSideRefreshes[1], refreshed[1] + 1);

    // Only a changed shape: the persons are bound again and dressed.
    RedressPending = 0;
    mtTeamChanged = 1;
    subApplyAfterStop();
    EXPECT_EQ(RedressPending, 1);
    EXPECT_EQ(mtTeamChanged, 0);
    // Nothing changed: nobody is dressed again.
    RedressPending = 0;
    subApplyAfterStop();
    EXPECT_EQ(RedressPending, 0);
}

// A casualty who lies (state 70) when his place is filled hands the lying on
// to the team-mate the scene left out of play.
TEST_F(Substitutions, TheLyingCasualtyIsHandedOnAtTheStop) {
    mtSetupPersons();
    PersonRecord& casualty = mtPersons[12 + 9];
    PersonRecord& out = mtPersons[12 + 3];
    sq(3).usable = 0;
    sq(3).unavailable = 1;
    queue(15, 9);
    casualty.actionState = ACT_70_FOULED_PLAYER;
    casualty.actionStep = 6;
    casualty.pos[0] = 1234.0f;
    casualty.pos[2] = -567.0f;
    out.actionState = 0;
    subApplyAfterStop();
    ASSERT_EQ(casualty.squadSlot, 15);
    EXPECT_EQ(out.actionState, ACT_70_FOULED_PLAYER) << "the lying goes to the man out of play";
    EXPECT_EQ(out.actionStep, 6);
    EXPECT_FLOAT_EQ(out.pos[0], 1234.0f);
    EXPECT_FLOAT_EQ(out.pos[2], -567.0f);
}

// The board announces each batch once: news = done - shown.
TEST_F(Substitutions, TheBoardAnnouncesABatchOnceAndStaysUp151Frames) {
    sysFadeReset();
    queue(12, 3);
    queue(13, 4);
    subExecutePending();
    EXPECT_EQ(subNews[kSide], 2);
    EXPECT_EQ(subNews[kSide ^ 1], 0);
    ASSERT_EQ(subBoardState, 1) << "news starts the board";
    subBoardStep();
    EXPECT_EQ(subBoardRequest, 1) << "the overlay is asked for the board";
    EXPECT_EQ(subBoardState, 2);
    subBoardStep();
    subBoardStep();
    EXPECT_EQ(mtSubsShown[kSide], 2) << "the batch counts as shown";
    subBoardStep();
    EXPECT_EQ(subBoardState, 5);
    EXPECT_EQ(subBoardTimer, 0);
    // The fade-in still runs: the board waits.
    sysFadeState.mode = 0;
    sysFadeState.state = 1;
    for (int i = 0; i < 40; i++) subBoardStep();
    EXPECT_EQ(subBoardTimer, 0);
    sysFadeState.state = 2;
    int frames = 0;
    while (subBoardRequest && frames < 1000) {
        subBoardStep();
        frames++;
    }
    EXPECT_EQ(frames, 152) << "151 counted frames, dropped on the next";
    EXPECT_EQ(subBoardState, 0);
    // The next stoppage with nothing new: no board.
    subExecutePending();
    EXPECT_EQ(subNews[kSide], 0);
    EXPECT_EQ(subBoardState, 0);
    // A news count without a new pair (state 1 reached, news gone): back to 0.
    subBoardState = 1;
    subBoardStep();
    EXPECT_EQ(subBoardState, 0);
    EXPECT_EQ(subBoardRequest, 0);
    sysFadeReset();
}

TEST_F(Substitutions, BoardPairsAreAppendedOrRebuilt) {
    queue(12, 0);  // the keeper goes off
    queue(13, 4);
    subBoardPrepare();
    ASSERT_EQ(subBoards[kSide].count, 2) << "two pairs of one stoppage together";
    EXPECT_EQ(subBoards[kSide].pairs[0][0], 12);
    EXPECT_EQ(subBoards[kSide].pairs[0][1], 0);
    EXPECT_EQ(subBoards[kSide].pairs[1][0], 13);
    EXPECT_EQ(subLooksRequested[kSide][0], 0) << "the keeper's look for the new keeper";
    EXPECT_EQ(subLooksRequested[kSide][1], 1);
    EXPECT_EQ(subBoards[kSide ^ 1].count, 0);
    // A third queued in the same stoppage is appended; the first two keep their looks.
    subLooksRequested[kSide][0] = 7;
    queue(14, 5);
    subBoardPrepare();
    ASSERT_EQ(subBoards[kSide].count, 3);
    EXPECT_EQ(subBoards[kSide].pairs[2][0], 14);
    EXPECT_EQ(subLooksRequested[kSide][0], 7) << "appended without clearing the board";
    // A pair taken back: fewer pending than on the board forces the rebuild.
    mtSubsPending[kSide] = 1;
    subBoardPrepare();
    EXPECT_EQ(subBoards[kSide].count, 1);
    EXPECT_EQ(subBoards[kSide].pairs[1][0], 255);
    EXPECT_EQ(subLooksRequested[kSide][0], 0);
    // A changed first pair forces the rebuild too.
    mtSubsPending[kSide] = 2;
    block().subs[0].in = 20;
    subBoardPrepare();
    EXPECT_EQ(subBoards[kSide].pairs[0][0], 20);
    EXPECT_EQ(subBoards[kSide].count, 2);
}

// Each incoming player's look is asked for once as he joins the board; a
// rebuild drops the looks still queued and dresses the fourth official.
TEST_F(Substitutions, BoardAsksForTheLooksOfTheIncomingPlayers) {
    objFlushPendingLoads();
    OfficialSlot keepFourth = mtOfficials[3];
    std::memset(mtOfficials[3].look, 0, sizeof mtOfficials[3].look);
    mtOfficials[3].look[OBJP_DRESS_KIND] = 2;
    sq(12).abilityTail[1] = 0x123;  // his head
    sq(13).abilityTail[1] = 0x456;
    sq(14).abilityTail[1] = 0x789;
    queue(12, 0);
    queue(13, 4);
    subBoardPrepare();
    ASSERT_EQ(objPendingLookCount(), 3) << "two players and the fourth official";
    EXPECT_EQ(objPendingLook(0)->mode, OBJ_LOOK_KEEPER);
    EXPECT_EQ(objPendingLook(0)->head, 0x123) << "the incoming player, not the outgoing";
    EXPECT_EQ(objPendingLook(1)->mode, OBJ_LOOK_OUTFIELD);
    EXPECT_EQ(objPendingLook(1)->head, 0x456);
    EXPECT_EQ(objPendingLook(2)->mode, OBJ_LOOK_OFFICIAL);
    EXPECT_EQ(objPendingLook(2)->dressKind, 2);
    // Appending asks for the new player alone, and not for the official again.
    queue(14, 5);
    subBoardPrepare();
    ASSERT_EQ(objPendingLookCount(), 4);
    EXPECT_EQ(objPendingLook(3)->head, 0x789);
    // Nothing new: nothing asked.
    subBoardPrepare();
    EXPECT_EQ(objPendingLookCount(), 4);
    // A rebuild flushes the queue before asking again.
    mtSubsPending[kSide] = 1;
    subBoardPrepare();
    ASSERT_EQ(objPendingLookCount(), 2);
    EXPECT_EQ(objPendingLook(0)->head, 0x123);
    EXPECT_EQ(objPendingLook(1)->mode, OBJ_LOOK_OFFICIAL);
    // Empty boards rebuilt: flushed, and no official without a pair.
    mtSubsPending[kSide] = 0;
    subBoardClear();
    subBoardPrepare();
    EXPECT_EQ(objPendingLookCount(), 0);
    // A pair of the other side alone brings the official too.
    SubstitutionEntry& other = mtTeamBlock[kSide ^ 1].subs[mtSubsDone[kSide ^ 1]];
    other.in = 12;
    other.out = 3;
    mtSubsPending[kSide ^ 1] = 1;
    subBoardPrepare();
    ASSERT_EQ(objPendingLookCount(), 2);
    EXPECT_EQ(objPendingLook(0)->mode, OBJ_LOOK_OUTFIELD);
    EXPECT_EQ(objPendingLook(1)->mode, OBJ_LOOK_OFFICIAL);
    mtSubsPending[kSide ^ 1] = 0;
    subBoardClear();
    mtOfficials[3] = keepFourth;
    objFlushPendingLoads();
}

TEST_F(Substitutions, SnapshotKeepsTheLineupAndTactics) {
    uint8_t* rec = tsSideSetupRecord(kSide);
    // The formation codes and strategy bytes written here would shape every
    // later match in this process: put the record back at the end.
    struct KeepRecord {
        uint8_t* rec;
        uint8_t saved[TS_SIDE_RECORD_BYTES];
        explicit KeepRecord(uint8_t* r) : rec(r) { std::memcpy(saved, r, sizeof saved); }
        ~KeepRecord() { std::memcpy(rec, saved, sizeof saved); }
    } keep(rec);
    uint8_t* slot0 = rec + TS_SIDE_SLOTS;
    uint8_t* slot2 = rec + TS_SIDE_SLOTS + 2 * TS_STRATEGY_SLOT_BYTES;
    slot0[0] = 0;
    for (int p = 0; p < 11; p++) slot0[TM_SLOT_CODE + p] = kCodes[p];
    slot2[0] = 0;  // not in use
    uint8_t* slot1 = rec + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES;
    slot1[0] = 2;  // in use, whatever its next byte holds
    slot1[1] = 0;
    slot1[TM_SLOT_CODE] = 33;
    rec[2] = 1;    // the strategy control
    rec[3] = 1;    // key slot 1: its code 8 may not hold the key
    std::memcpy(block().takers, "\x05\x06\x07\x08\x09", 5);
    block().captain = 10;
    for (int s = 0; s < 32; s++) sq(s).playerId = uint16_t(1000 + s);
    LineupSnapshot snap = {};
    subSaveLineup(kSide, &snap);
    for (int p = 0; p < 32; p++) EXPECT_EQ(snap.order[p], block().roster[p]);
    EXPECT_EQ(snap.playerWord[17], 1017);
    EXPECT_EQ(snap.formations[0][0], 1) << "the first formation counts as in use";
    EXPECT_EQ(std::memcmp(snap.formations[1], slot1, TS_STRATEGY_SLOT_BYTES), 0) << "a formation in use is its own";
    EXPECT_EQ(std::memcmp(snap.formations[2] + 1, slot0 + 1, TS_STRATEGY_SLOT_BYTES - 1), 0)
        << "an unused formation is kept as the first";
    const uint8_t roles[6] = {5, 6, 8, 9, 7, 10};
    EXPECT_EQ(std::memcmp(snap.roles, roles, 6), 0);
    EXPECT_EQ(snap.keySlot, 2) << "the first place whose code is 1..7";
    EXPECT_EQ(snap.control, 1);

    // Mode 3 brings the order back untouched; mode 0 leaves it.
    std::swap(block().roster[4], block().roster[15]);
    block().captain = 3;
    rec[2] = 0;
    subRestoreLineup(kSide, &snap, 0);
    EXPECT_EQ(block().roster[4], 15) << "mode 0 keeps the current order";
    EXPECT_EQ(rec[2], 1);
    EXPECT_EQ(rec[3], 2);
    EXPECT_EQ(slot0[0], 1);
    std::swap(block().roster[4], block().roster[15]);
    std::swap(block().roster[2], block().roster[20]);
    subRestoreLineup(kSide, &snap, 3);
    EXPECT_EQ(block().roster[2], 2) << "mode 3 restores the order";
    std::swap(block().roster[2], block().roster[20]);
    subRestoreLineup(kSide, &snap, 4);
    EXPECT_EQ(block().roster[2], 2) << "mode 4 restores it too";
    std::swap(block().roster[2], block().roster[20]);
    subRestoreLineup(kSide, &snap, 3);
    EXPECT_EQ(block().roster[20], 20);
    EXPECT_EQ(block().takers[2], 7) << "the roles come back in their own order";
    EXPECT_EQ(block().captain, 10);
}

TEST_F(Substitutions, CompactingMovesEmptySlotsOutOfThePlacesInUse) {
    // Slots 3 and 7 hold no player: 30 places are in use.
    sq(3).empty = 1;
    sq(7).empty = 1;
    std::swap(block().roster[3], block().roster[30]);  // slot 30 at place 3, slot 3 at place 30
    tsSideSetupRecord(kSide)[3] = 7;                    // the key slot is an empty one
    subCompactLineup(kSide);
    for (int p = 0; p < 30; p++) EXPECT_EQ(sq(block().roster[p]).empty, 0) << "place " << p;
    EXPECT_EQ(sq(block().roster[30]).empty + sq(block().roster[31]).empty, 2);
    EXPECT_EQ(block().roster[3], 30) << "a real player stays where he is";
    EXPECT_EQ(block().roster[7], 31) << "the first real player from place 30 on";
    EXPECT_EQ(tsSideSetupRecord(kSide)[3], 31) << "the key slot follows the swap";
    // Side 1 is left alone in mode five.
    mtGameModeWord = 5;
    std::swap(block().roster[5], block().roster[31]);
    subCompactLineup(kSide);
    EXPECT_EQ(block().roster[5], 7);
    // The key stays with the place: on the player who comes forward, it goes
    // with the place he leaves; an empty first place is filled too.
    SetUp();
    sq(0).empty = 1;
    tsSideSetupRecord(kSide)[3] = 31;
    subCompactLineup(kSide);
    EXPECT_EQ(block().roster[0], 31) << "the first place is compacted too";
    EXPECT_EQ(block().roster[31], 0);
    EXPECT_EQ(tsSideSetupRecord(kSide)[3], 0) << "the key stays at the bench end";
}

TEST_F(Substitutions, InjuryMarksFollowTheirTicks) {
    subResetInjuryMarks();
    PersonRecord& p = mtPersons[14];
    const PersonRecord saved = p;
    p.team = kSide;
    p.squadSlot = 6;
    SquadAbsenceState* a = mtAbsenceOf(&sq(6));
    a->absence = AbsenceRecord{};
    subNoteInjury(14, 1);
    subApplyInjuryMarks(14, SUB_NO_MARK);
    EXPECT_EQ(subModelMarks[14][0], 0) << "no injury: no mark";
    EXPECT_EQ(subInjuryTicks[32 * kSide + 6][0], SUB_NO_MARK) << "nor a tick";
    // A person past the 23 reads as person 1 (no record past the persons is touched).
    subNoteInjury(MT_PERSONS, 1);
    subApplyInjuryMarks(MT_PERSONS, SUB_NO_MARK);
    a->absence = AbsenceRecord{4, 3, 5, 0};
    ASSERT_NE(taiGetInjuryClassFull(&sq(6)), 0);
    setMatchMinute(30);
    subNoteInjury(14, 1);
    const uint32_t first = subInjuryTicks[32 * kSide + 6][0];
    EXPECT_NE(first, SUB_NO_MARK);
    setMatchMinute(40);
    subNoteInjury(14, 1);
    EXPECT_EQ(subInjuryTicks[32 * kSide + 6][0], first) << "a mark once set stays";
    subNoteInjury(14, 2);
    subNoteInjury(14, 3);
    const uint32_t second = subInjuryTicks[32 * kSide + 6][1];
    EXPECT_GT(second, first);
    struct Case {
        uint32_t tick;
        uint8_t first, second;
    };
    const Case kCases[] = {
        {first, 0, 0},             // not before the tick
        {first + 1, 1, 0},         // the first mark only
        {second + 1, 1 | 2, 1},    // all three
        {SUB_NO_MARK, 1 | 2, 1},   // every recorded mark
    };
    for (const Case& c : kCases) {
        subModelMarks[14][0] = subModelMarks[14][1] = 9;
        subApplyInjuryMarks(14, c.tick);
        EXPECT_EQ(subModelMarks[14][0], c.first) << "tick " << c.tick;
        EXPECT_EQ(subModelMarks[14][1], c.second) << "tick " << c.tick;
    }
    // Healed players lose their marks; the injured keep them.
    subModelMarks[3][0] = 1;
    subClearHealedMarks();
    EXPECT_EQ(subModelMarks[14][0], 3);
    EXPECT_EQ(subModelMarks[3][0], 0);
    subResetInjuryMarks();
    EXPECT_EQ(subInjuryTicks[32 * kSide + 6][0], SUB_NO_MARK);
    EXPECT_EQ(subModelMarks[14][0], 0);
    a->absence = AbsenceRecord{};
    p = saved;
}

}  // namespace
