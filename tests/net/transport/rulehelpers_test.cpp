// The agreed request answer online: which flag words each situation reads,
// the own pad's request buttons, the other side's situation and a leaving player.
#include <gtest/gtest.h>

#include "match/core/seqstate.h"
#include "net/transport/padlink.h"
#include "net/transport/peerpad.h"
#include "net/transport/restartsync.h"
#include "net/transport/rulehelpers.h"
#include "net/transport/transport.h"

namespace {

// The pads, flag words, events and sync state that the answer reads are globals, and the pad lists
// hold addresses into this object. So clear runs before and after each test, and no list keeps a
// pointer to heads once the fixture is gone.
class SideRequest : public ::testing::Test {
protected:
    PeerPadState heads[2]{};
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear() {
        netInterimReset();
        netInterimSetPeerPadList(0, nullptr);
        netInterimSetPeerPadList(1, nullptr);
        mtClearSeqState();
        PeerSyncState[0] = 0;
    }
};

TEST_F(SideRequest, EachSituationReadsItsFlagOnBothSides) {
    struct Case {
        const char* what;
        int role;
        uint8_t situation, peerSituation;
        uint32_t flags0, flags1, ownPressed, otherPressed;
        int want;
    };
    const Case kCases[] = {
        {"open play: 0x2 on both", 1, 0, 0, 0x2, 0x2, 0, 0, 1},
        {"open play: 0x2 on one side only", 1, 0, 0, 0x2, 0, 0, 0, 0},
        {"open play: 0x4 does not count", 1, 0, 0, 0x4, 0x4, 0, 0, 0},
        {"replay: 0x4 on both", 1, 11, 0, 0x4, 0x4, 0, 0, 1},
        {"replay: 0x4 on the other side only", 2, 11, 0, 0, 0x4, 0, 0, 0},
        {"replay: 0x2 does not count", 1, 11, 0, 0x2, 0x2, 0, 0, 0},
        {"23: 0x2 on both", 1, 23, 0, 0x2, 0x2, 0, 0, 1},
        {"23: the other side in 12", 1, 23, 12, 0, 0, 0, 0, 1},
        {"23: the other side in 23", 2, 23, 23, 0, 0, 0, 0, 1},
        {"23: the other side in 11", 1, 23, 11, 0, 0, 0, 0, 0},
        {"open play: the other side in 12 does not count", 1, 0, 12, 0, 0, 0, 0, 0},
        {"10: the own pad's button 3", 1, 10, 0, 0, 0, 0x8, 0, 1},
        {"14: the own pad's 0x4000, client", 2, 14, 0, 0, 0, 0x4000, 0, 1},
        {"10: another button", 1, 10, 0, 0, 0, 0x10, 0, 0},
        {"10: the other side's pad does not count", 1, 10, 0, 0x2, 0x2, 0, 0x8, 0},
    };
    for (const Case& k : kCases) {
        // Rows are independent: without this, flags, a situation or a pad from the row before
        // could answer for the next one.
        clear();
        netInterimSetRole(k.role);
        // Role 2 owns side 1 and role 1 owns side 0. Flags and pads are indexed by side, so own ^
        // 1 is the other side in both roles.
        const int own = k.role == 2 ? 1 : 0;
        heads[own] = PeerPadState{};
        heads[own].pressed = k.ownPressed;
        heads[own ^ 1] = PeerPadState{};
        heads[own ^ 1].pressed = k.otherPressed;
        netInterimSetPeerPadList(0, &heads[0]);
        netInterimSetPeerPadList(1, &heads[1]);
        // The own situation goes into the sequence state, while the other side's is read from
        // PeerSyncState. The row with 23 here and 12 there needs both to answer 1.
        mtSetSeqState(SEQ_1_SITUATION, k.situation);
        PeerSyncState[0] = k.peerSituation;
        netPutSideFlags(0, k.flags0);
        netPutSideFlags(1, k.flags1);
        EXPECT_EQ(netSideRequestFlagged(), k.want) << k.what;
    }
}

TEST_F(SideRequest, APlayerLeavingTheMatchAnswersWithoutFlags) {
    netInterimSetRole(2);
    EXPECT_EQ(netSideRequestFlagged(), 0);
    // The reset inside the loop drops the event for 25, so 26 has to give the answer alone.
    for (uint32_t bit : {25u, 26u}) {
        netInterimReset();
        netInterimSetRole(2);
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), bit, 0, 0);
        EXPECT_EQ(netSideRequestFlagged(), 1) << bit;
    }
    // The other player's leave events are not enabled on this side.
    netInterimReset();
    netInterimSetRole(2);
    netRaiseEvent(&netEvents, 0, 1, 25, 0, 0);
    EXPECT_EQ(netSideRequestFlagged(), 0);
}

TEST(SideFlags, SetAndClearActOnTheOwnSideOnly) {
    netInterimReset();
    netInterimSetRole(2);
    netPutSideFlags(0, 0x2);
    EXPECT_EQ(netSetSideFlags(0x4), 0x4u);
    // The return value is the whole own word after setting: 0x4 | 0x8 = 0xC. Side 0's 0x2 does not
    // show up in it.
    EXPECT_EQ(netSetSideFlags(0x8), 0xCu);
    netClearSideFlags(0x4);
    // Taking 0x4 out of 0xC leaves 0x8, and side 0 still holds what was put there directly.
    EXPECT_EQ(netSideFlagsWord(1), 0x8u);
    EXPECT_EQ(netSideFlagsWord(0), 0x2u);
    netInterimReset();
    // The two words are joined by OR, so the result is zero just when both sides were cleared.
    EXPECT_EQ(netSideFlagsWord(0) | netSideFlagsWord(1), 0u);
}

}  // namespace
