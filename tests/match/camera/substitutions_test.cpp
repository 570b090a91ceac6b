// Carrying out the queued substitutions at a stoppage: the roster swap, the
// roles passing to the incoming player, the stamps of the entry, the players
// who may not come back, and the pairs dropped because they no longer hold.
#include <gtest/gtest.h>

#include <cstring>

#include "support/clock.h"
#include "match/camera/records.h"
#include "match/camera/substitutions.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/lineup.h"
#include "modes/teamsetup/teamsetup.h"

namespace {

// Each test sets up the global match state of side 1, queues (in, out) pairs of squad slots, calls
// one entry point of the substitution code and reads the same globals back. The queue, roster,
// player flags and the done and pending counters are shared, so the order is fixed: reset, queue,
// optionally spoil a pair, then run. Most tests go through subExecutePending; subPurgeInvalid is
// also called on its own, and subApplyAfterStop is used where the persons on the pitch must follow
// the roster.
constexpr int kSide = 1;
// Eleven different codes, one per place in the line-up, so a stamped code tells which place it was
// read from: 36 can only come from place 9.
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
        // Minute 63 with the clock standing is stamped as 62; a test that starts the clock gets
        // 63.
        setMatchMinute(63);
        RedressPending = 0;
        std::memcpy(tmActiveStrategySlot(kSide) + TM_SLOT_CODE, kCodes, 11);
        for (int s = 0; s < 32; s++) mtSquadRecord(kSide, uint32_t(s))->usable = 1;
    }
    static SquadParamRecord& sq(int slot) { return *mtSquadRecord(kSide, uint32_t(slot)); }
    static MatchTeamBlock& block() { return mtTeamBlock[kSide]; }
    // Queues (in, out) as the next open entry.
    static void queue(uint8_t in, uint8_t out) {
        // Finished entries come first in the list and open ones follow, so done + pending is the
        // next free index: with 0 done and 1 pending the pair goes to subs[1]. The counter is
        // raised last because it is part of that index.
        SubstitutionEntry& e = block().subs[mtSubsDone[kSide] + mtSubsPending[kSide]];
        e.in = in;
        e.out = out;
        mtSubsPending[kSide]++;
    }
};

TEST_F(Substitutions, PairsChangePlacesAndTheRolesFollow) {
    // All five roles start with player 3, who is in neither pair, so a role that moves without
    // cause shows up.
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
    // Both players of a pair are marked, the incoming one too; slot 1 took no part and stays
    // clear.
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
    // Mode 5 still swaps the roster but leaves the substituted marks at 0.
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
    // The lambdas capture nothing, so they convert to plain function pointers; they reach the
    // records through the fixture's static helpers.
    const Case kCases[] = {
        {"outgoing player sent off", [] { sq(5).redCard = 1; }},
        {"outgoing player booked twice", [] { sq(5).yellowCards = 2; }},
        {"incoming player substituted before", [] { sq(12).substituted = 1; }},
        {"incoming player already on the pitch", [] { std::swap(block().roster[12], block().roster[6]); }},
        {"outgoing player on the bench", [] { std::swap(block().roster[5], block().roster[20]); }},
    };
    for (const Case& c : kCases) {
        // The framework runs SetUp once per test, so it is repeated here to wipe the previous
        // case's spoiling and queue.
        SetUp();
        queue(12, 5);
        queue(13, 7);
        // Spoiled after queueing: the pair was sound when it was entered and must be judged again
        // when it is carried out.
        c.spoil();
        // Read after the spoiling, because the last case itself puts player 20 in place 5.
        const uint8_t roster5 = block().roster[5];
        subExecutePending();
        EXPECT_EQ(mtSubsDone[kSide], 1) << c.what;
        EXPECT_EQ(block().subs[0].in, 13) << c.what << ": the later pair moved up";
        EXPECT_EQ(block().subs[0].out, 7) << c.what;
        // 255 marks an empty entry. Once (13, 7) has moved to index 0, its old place must not keep
        // a copy.
        EXPECT_EQ(block().subs[1].in, 255) << c.what;
        EXPECT_EQ(block().subs[6].in, 255) << c.what;
        EXPECT_EQ(block().roster[7], 13) << c.what;
        EXPECT_EQ(block().roster[5], roster5) << c.what << ": the dropped pair changed nothing";
    }
    // A list with only the spill slot queued: the spill slot is cleared too.
    SetUp();
    // Six done entries fill indexes 0 to 5, which leaves the single pending pair at index 6, the
    // last one.
    mtSubsDone[kSide] = 6;
    block().subs[6] = SubstitutionEntry{12, 5, {}};
    mtSubsPending[kSide] = 1;
    sq(5).redCard = 1;
    subPurgeInvalid();
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(block().subs[6].in, 255);
    EXPECT_EQ(block().subs[6].out, 255);
}

TEST_F(Substitutions, PersonsAreBoundToTheNewLineup) {
    // Side 1 plays as persons 12..22 in the first half.
    mtSetupPersons();
    // Side 1 starts at person 12, so roster place 9 is played by person 21.
    PersonRecord& striker = mtPersons[12 + 9];
    ASSERT_EQ(striker.squadSlot, 9);
    queue(15, 9);
    // Carries out the queue as well as the binding, so no separate subExecutePending call is
    // needed.
    subApplyAfterStop();
    EXPECT_EQ(tsRosterSlot(kSide, 9), 15);
    EXPECT_EQ(striker.squadSlot, 15) << "the person now plays the substitute";
    EXPECT_EQ(mtPersons[12 + 8].squadSlot, 8);
    EXPECT_EQ(RedressPending, 1) << "the new player is dressed";
    EXPECT_EQ(mtTeamChanged, 0) << "the change is handed on as the re-dress request";

    // Only a changed shape: the persons are bound again and dressed.
    RedressPending = 0;
    // The queue is empty by now, so this flag alone has to cause the re-dress request.
    mtTeamChanged = 1;
    subApplyAfterStop();
    EXPECT_EQ(RedressPending, 1);
    EXPECT_EQ(mtTeamChanged, 0);
    // Nothing changed: nobody is dressed again.
    RedressPending = 0;
    subApplyAfterStop();
    EXPECT_EQ(RedressPending, 0);
}

}  // namespace
