// The match's events to the peer: the injured player's treatment events and
// the advantage signal go out as the own player's raised event bits.
#include <gtest/gtest.h>

#include "match/core/seqstate.h"
#include "net/transport/peerpacket.h"
#include "net/transport/matchevents.h"
#include "net/transport/transport.h"
#include "support/reset.h"

namespace {

class NetEvents : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void TearDown() override { netInterimReset(); }
};

// Started (0) only in open play and only while the event is not still up;
// the peer taking it lets the next one start.
TEST_F(NetEvents, MatchEventStartsInOpenPlayOnce) {
    struct Case { int role, situation, event, first, second; };
    const Case cases[] = {
        {1, 1, 7, 0, 1}, {2, 1, 9, 0, 1}, {1, 1, 11, 0, 1}, {1, 2, 7, 1, 1}, {2, 15, 8, 1, 1},
    };
    for (const Case& c : cases) {
        netInterimReset();
        netInterimSetRole(c.role);
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        EXPECT_EQ(netSendMatchEvent(c.event), c.first) << c.role << " " << c.situation << " " << c.event;
        EXPECT_EQ(netSendMatchEvent(c.event), c.second) << c.role << " " << c.situation << " " << c.event;
        const int pid = netOwnPlayerId();
        EXPECT_EQ(netCheckEvent(&netEvents, 0, pid, uint32_t(c.event), 0), c.first == 0 ? 1u : 0u);
        if (c.first != 0) continue;
        EXPECT_EQ(netEvents.value[c.event], 100) << "the side's network byte";
        netCheckEvent(&netEvents, 0, pid, uint32_t(c.event), 1);  // the peer has it
        EXPECT_EQ(netSendMatchEvent(c.event), 0) << "taken: the next one starts";
    }
}

TEST_F(NetEvents, AdvantageSignalOnlyFromTheHostInOpenPlay) {
    struct Case { int role, situation; uint32_t raised; };
    const Case cases[] = {{1, 1, 1}, {2, 1, 0}, {1, 6, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        netInterimReset();
        netInterimSetRole(c.role);
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        netSendAdvantageSignal(10);
        EXPECT_EQ(netInterimRaises[10], c.raised) << c.role << " " << c.situation;
    }
}

}  // namespace
