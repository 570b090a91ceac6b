// The online pause's messages on one instance, the test playing the peer's
// end of the loopback by hand: what a peer's message raises here, what this
// side sends, and messages that do not fit.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/onlinereserve.h"
#include "net/online/online.h"
#include "net/online/pauselink.h"
#include "net/transport/transport.h"
#include "platform/host/loopback.h"
#include "support/reset.h"

namespace {

struct PauseLinkTest : ::testing::Test {
    int ends[2] = {-1, -1};
    uint16_t peerFrame = 0;
    void SetUp() override {
        c9Reset();
        ASSERT_TRUE(hostLoopbackOpen(ends));
        netInterimSetRole(1);  // this side is the host, the test the client
        onlInterimPauseLinkOpen(ends[0]);
    }
    void TearDown() override {
        onlInterimPauseLinkReset();
        hostLoopbackClose(ends[0]);
        hostLoopbackClose(ends[1]);
        netInterimReset();
    }
    // The client's state message of its next frame.
    void peerState(uint8_t situation, uint8_t requests, uint32_t events, uint8_t exchanged = 0) {
        OnlPauseMessage m{};
        m.head = {ONL_LINK_STATE, 1, uint8_t(sizeof m - sizeof m.head), 0, ++peerFrame, 0};
        m.events = events;
        m.situation = situation;
        m.requests = requests;
        m.exchanged = exchanged;
        ASSERT_TRUE(hostLoopbackSend(ends[1], &m, sizeof m));
    }
    void peerRaw(uint8_t kind, const uint8_t* payload, int length, int lengthByte = -1) {
        uint8_t m[HOST_LOOPBACK_MESSAGE_MAX] = {};
        const OnlLinkHeader h{kind, 1, uint8_t(lengthByte < 0 ? length : lengthByte), 0, peerFrame, 0};
        std::memcpy(m, &h, sizeof h);
        if (length) std::memcpy(m + sizeof h, payload, size_t(length));
        ASSERT_TRUE(hostLoopbackSend(ends[1], m, int(sizeof h) + length));
    }
    // What this side sent, the state messages only (the last one).
    bool lastState(OnlPauseMessage* out, int* lineups = nullptr, int* acks = nullptr) {
        uint8_t m[HOST_LOOPBACK_MESSAGE_MAX];
        int n;
        bool any = false;
        while ((n = hostLoopbackReceive(ends[1], m, sizeof m)) > 0) {
            if (m[0] == ONL_LINK_STATE && n == int(sizeof *out)) {
                std::memcpy(out, m, sizeof *out);
                any = true;
            }
            if (lineups && m[0] == ONL_LINK_LINEUP) ++*lineups;
            if (acks && m[0] == ONL_LINK_LINEUP_ACK) ++*acks;
        }
        return any;
    }
    static void situation(uint8_t s) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, s);
    }
    // A fresh pair, as a new run would have.
    void reopen() {
        onlInterimPauseLinkReset();
        hostLoopbackClose(ends[0]);
        hostLoopbackClose(ends[1]);
        ASSERT_TRUE(hostLoopbackOpen(ends));
        onlInterimPauseLinkOpen(ends[0]);
        peerFrame = 0;
    }
};

// A peer's new request sets the pause-wanted bit and its pause-used bit; the
// same count again is no new request, and the pause may start only once both
// peers stand at a stoppage. A message of the peer's current frame waits for
// this side's next.
TEST_F(PauseLinkTest, APeersRequestAndTheStoppageBothStandAt) {
    situation(SIT_1_OPEN_PLAY);
    onlInterimPauseLinkStep();  // frame 1
    peerState(SIT_1_OPEN_PLAY, 1, 0);
    ASSERT_TRUE(onlInterimPauseLinkWait(1000));
    EXPECT_EQ(onlInterimPeerFrame(), 1);
    EXPECT_EQ(onlStatusWord & ONL_STATUS_PAUSE_PEER, 0u) << "the peer's frame-1 message is taken on frame 2";
    onlInterimPauseLinkStep();  // frame 2 takes it
    EXPECT_EQ(onlStatusWord & ONL_STATUS_PAUSE_PEER, uint32_t(ONL_STATUS_PAUSE_PEER));
    EXPECT_EQ(pauseUsed, 2u) << "the client's pause used";
    pauseUsed = 0;
    peerState(SIT_1_OPEN_PLAY, 1, 0);
    onlInterimPauseLinkStep();
    onlInterimPauseLinkStep();
    EXPECT_EQ(pauseUsed, 0u) << "the same count is no new request";

    struct Case {
        uint8_t own, peer;
        bool may;
    };
    const Case cases[] = {{SIT_3_THROW_IN, SIT_1_OPEN_PLAY, false}, {SIT_1_OPEN_PLAY, SIT_4_CORNER, false},
                          {SIT_3_THROW_IN, SIT_3_THROW_IN, true},   {SIT_9_GOAL_KICK, SIT_24_PENALTY, true},
                          {SIT_0_KICKOFF, SIT_2_FREE_KICK, false}};
    for (const Case& c : cases) {
        onlStatusWord = ONL_STATUS_PAUSE_PEER;
        situation(c.own);
        peerState(c.peer, 1, 0);
        onlInterimPauseLinkStep();
        onlInterimPauseLinkStep();
        EXPECT_EQ((onlStatusWord & ONL_STATUS_MAY_PAUSE) != 0, c.may) << int(c.own) << " / " << int(c.peer);
    }
    onlStatusWord = 0;
    situation(SIT_3_THROW_IN);
    peerState(SIT_3_THROW_IN, 1, 0);
    onlInterimPauseLinkStep();
    onlInterimPauseLinkStep();
    EXPECT_EQ(onlStatusWord & ONL_STATUS_MAY_PAUSE, 0u) << "no pause wanted: nothing to start";
}

// The peer's pause events are raised for its player, other bits it sends are
// not; this side's raised pause events go out once, with its requests.
TEST_F(PauseLinkTest, EventsCrossOnceAndOnlyThePausesOwn) {
    situation(SIT_3_THROW_IN);
    peerState(SIT_3_THROW_IN, 0, 1u << 4 | 1u << 12 | 1u << 3);
    onlInterimPauseLinkStep();
    onlInterimPauseLinkStep();
    EXPECT_EQ(netCheckEvent(&netEvents, 0, 2, 4, 0), 1u) << "the client's choice as its event 4";
    EXPECT_EQ(netCheckEvent(&netEvents, 0, 2, 3, 0), 1u);
    EXPECT_EQ(netEvents.raised[1] & (1u << 12), 0u) << "not an event of the pause";

    OnlPauseMessage sent{};
    lastState(&sent);
    netRaiseEvent(&netEvents, 0, 1, 8, 0, 1);
    netRaiseEvent(&netEvents, 0, 1, 12, 0, 1);
    onlInterimPauseRequestSent();
    onlInterimPauseLinkStep();
    ASSERT_TRUE(lastState(&sent));
    EXPECT_EQ(sent.events, 1u << 8) << "the pause's event, not the match's";
    EXPECT_EQ(sent.requests, 1);
    EXPECT_EQ(sent.situation, SIT_3_THROW_IN);
    EXPECT_EQ(sent.head.frame, 3) << "the third frame's message";
    EXPECT_EQ(sent.head.side, 0) << "the host's side";
    EXPECT_NE(netEvents.toSend[0] & (1u << 12), 0u) << "what is not the pause's stays for the transport";
    onlInterimPauseLinkStep();
    ASSERT_TRUE(lastState(&sent));
    EXPECT_EQ(sent.events, 0u) << "an event goes out once";
    EXPECT_EQ(sent.requests, 1) << "the count stays";
}

// The line-up crosses with an acknowledgement; once both sides said in one
// frame that they hold each other's, the hand-shake is complete (bit 7 and
// the own event 7), and the end of the pause starts the next exchange afresh.
TEST_F(PauseLinkTest, TheLineUpExchangeAndTheResumeHandShake) {
    situation(SIT_3_THROW_IN);
    onlStatusWord = ONL_STATUS_PAUSE_PEER | ONL_STATUS_MAY_PAUSE;
    OnlinePauseWork.peerReady0 = OnlinePauseWork.peerReady1 = 1;
    lineupClearSent();
    const uint8_t packet[20] = {1};
    EXPECT_EQ(onlSendLineup(packet, 20), 1);
    EXPECT_EQ(onlSendLineup(packet, 0), -1);
    EXPECT_EQ(onlSendLineup(packet, ONL_LINEUP_PACKET_MAX + 1), -1);
    EXPECT_EQ(onlSendLineup(nullptr, 20), -1);
    onlInterimPauseLinkStep();
    uint8_t m[HOST_LOOPBACK_MESSAGE_MAX];
    ASSERT_EQ(hostLoopbackReceive(ends[1], m, sizeof m), int(sizeof(OnlLinkHeader)) + 20) << "the line-up first";
    OnlLinkHeader lineupHead;
    std::memcpy(&lineupHead, m, sizeof lineupHead);
    EXPECT_EQ(lineupHead.kind, ONL_LINK_LINEUP);
    EXPECT_EQ(lineupHead.length, 20);
    EXPECT_EQ(m[sizeof lineupHead], 1) << "the packet's bytes";
    OnlPauseMessage sent{};
    int lineups = 0, acks = 0;
    lastState(&sent, &lineups, &acks);
    EXPECT_EQ(lineupHead.frame, sent.head.frame) << "sent in the frame's tasks: it belongs to that frame";
    EXPECT_EQ(sent.exchanged, 0);

    peerState(SIT_3_THROW_IN, 0, 0);
    peerRaw(ONL_LINK_LINEUP, packet, 20);
    peerRaw(ONL_LINK_LINEUP_ACK, nullptr, 0);
    onlInterimPauseLinkStep();
    onlInterimPauseLinkStep();
    EXPECT_EQ(onlInterimPeerLineupBytes(), 20);
    EXPECT_EQ(OnlinePauseWork.peerReady0, 0) << "the peer's line-up is in";
    EXPECT_EQ(OnlinePauseWork.peerReady1, 0);
    EXPECT_EQ(lineupSentFlag(), 1) << "the peer holds ours";
    lastState(&sent, &lineups, &acks);
    EXPECT_EQ(acks, 1) << "the line-up acknowledged";
    EXPECT_EQ(sent.exchanged, 1);
    EXPECT_EQ(onlStatusWord & ONL_STATUS_RESUMED, 0u) << "the peer has not said so yet";
    peerState(SIT_3_THROW_IN, 0, 0, 1);
    onlInterimPauseLinkStep();
    onlInterimPauseLinkStep();
    EXPECT_EQ(onlStatusWord & ONL_STATUS_RESUMED, uint32_t(ONL_STATUS_RESUMED));
    EXPECT_EQ(netCheckEvent(&netEvents, 0, 1, 7, 0), 1u) << "the pause is over: event 7 for the own player";
    onlStatusWord &= ~(ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN);  // the pause's end
    onlInterimPauseLinkStep();
    EXPECT_EQ(onlStatusWord & (ONL_STATUS_RESUMED | ONL_STATUS_MAY_PAUSE), 0u) << "the next pause starts afresh";
    lastState(&sent);
    onlInterimPauseLinkStep();
    lastState(&sent);
    EXPECT_EQ(sent.exchanged, 0);
}

// A frame of the peer is whole once its state message is in: the line-up
// and its acknowledgement go out before it in the same frame, and a wait
// that ended on them let this side take the state message a frame late,
// so the two resumed on different frames.
TEST_F(PauseLinkTest, APeersFrameIsWholeOnceItsStateMessageIsIn) {
    situation(SIT_3_THROW_IN);
    onlInterimPauseLinkStep();  // frame 1
    const uint8_t packet[20] = {1};
    const uint8_t shortState[7] = {};
    peerFrame = 1;
    peerRaw(ONL_LINK_LINEUP, packet, 20);
    peerRaw(ONL_LINK_LINEUP_ACK, nullptr, 0);
    peerRaw(ONL_LINK_STATE, shortState, 7);
    peerRaw(ONL_LINK_BYE, nullptr, 0);
    EXPECT_EQ(onlInterimPauseLinkWait(0), 0) << "frame 1 is not whole without its state message";
    EXPECT_EQ(onlInterimPeerFrame(), 0);
    peerFrame = 0;
    peerState(SIT_3_THROW_IN, 1, 0);
    EXPECT_EQ(onlInterimPauseLinkWait(0), 1);
    EXPECT_EQ(onlInterimPeerFrame(), 1);
    onlInterimPauseLinkStep();  // frame 2 takes all of the peer's frame 1
    EXPECT_EQ(onlInterimPeerLineupBytes(), 20);
    EXPECT_EQ(lineupSentFlag(), 1);
    EXPECT_EQ(onlStatusWord & ONL_STATUS_PAUSE_PEER, uint32_t(ONL_STATUS_PAUSE_PEER)) << "the state on the same frame";

    // The peer's last frame came before it let go: the wait is met, and
    // only the next frame finds the peer gone.
    peerState(SIT_3_THROW_IN, 1, 0);
    OnlPauseMessage sent{};
    ASSERT_TRUE(lastState(&sent));
    hostLoopbackClose(ends[1]);
    ends[1] = -1;
    EXPECT_EQ(onlInterimPauseLinkWait(0), 1) << "frame 2 came before the close";
    EXPECT_EQ(onlInterimPauseLinkStep(), 0) << "the peer has gone";
    EXPECT_EQ(onlInterimPauseLinkWait(0), 0);
}

// Each half of the exchange alone is not the whole: the own state says it
// holds the exchange only once the peer's line-up is in and ours acknowledged.
TEST_F(PauseLinkTest, HalfAnExchangeIsNotSaidToBeWhole) {
    situation(SIT_3_THROW_IN);
    const uint8_t packet[20] = {1};
    onlInterimPauseLinkStep();  // frame 1
    peerFrame = 1;
    peerRaw(ONL_LINK_LINEUP, packet, 20);
    peerFrame = 0;
    peerState(SIT_3_THROW_IN, 0, 0);
    onlInterimPauseLinkStep();  // frame 2 takes the peer's line-up
    OnlPauseMessage sent{};
    ASSERT_TRUE(lastState(&sent));
    EXPECT_EQ(sent.exchanged, 0) << "ours is not acknowledged yet";
    peerFrame = 2;
    peerRaw(ONL_LINK_LINEUP_ACK, nullptr, 0);
    peerFrame = 1;
    peerState(SIT_3_THROW_IN, 0, 0);
    onlInterimPauseLinkStep();
    ASSERT_TRUE(lastState(&sent));
    EXPECT_EQ(sent.exchanged, 1) << "both halves in";
}

// The end of a run: this side says so (its last frame), answers every frame
// the peer still plays, and is done once the peer says its run is over too.
TEST_F(PauseLinkTest, TheEndOfARunAnswersThePeerUntilItEndsToo) {
    struct Case {
        const char* what;
        int peerFrames;  // state messages the peer sends, from frame 1
        int byeLength;   // -1: no word of its end
        bool closes;
        int done;
        int lastAnswered;  // the own last state message's frame
    };
    const Case cases[] = {
        {"the peer plays two frames more, then ends", 3, 0, false, 1, 3},
        {"both end on one frame", 1, 0, false, 1, 1},
        {"the peer ended and let go", 1, 0, true, 1, 0},
        {"the peer went without a word", 1, -1, true, 0, 0},
        {"the peer says nothing more", 2, -1, false, 0, 2},
        {"an end word with a body is none", 1, 8, false, 0, 1},
    };
    const uint8_t body[8] = {};
    for (const Case& c : cases) {
        reopen();
        situation(SIT_4_CORNER);
        onlInterimPauseLinkStep();  // the own last frame: 1
        for (int i = 0; i < c.peerFrames; i++) peerState(SIT_4_CORNER, 0, 0);
        if (c.byeLength >= 0) peerRaw(ONL_LINK_BYE, body, c.byeLength);
        if (c.closes) {
            hostLoopbackClose(ends[1]);
            ends[1] = -1;
        }
        EXPECT_EQ(onlInterimPauseLinkFinish(0), c.done) << c.what;
        if (c.closes) continue;
        uint8_t m[HOST_LOOPBACK_MESSAGE_MAX];
        int n, byes = 0, lastState = 0;
        uint8_t sit = 0;
        while ((n = hostLoopbackReceive(ends[1], m, sizeof m)) > 0) {
            OnlLinkHeader h;
            std::memcpy(&h, m, sizeof h);
            if (h.kind == ONL_LINK_BYE && n == int(sizeof h)) {
                byes++;
                EXPECT_EQ(h.frame, 1) << c.what << ": the end word names the own last frame";
                EXPECT_EQ(lastState, 1) << c.what << ": after the last frame's own state";
            }
            if (h.kind == ONL_LINK_STATE && n == int(sizeof(OnlPauseMessage))) {
                EXPECT_EQ(h.frame, lastState + 1) << c.what << ": one state message a frame, in order";
                lastState = h.frame;
                sit = m[sizeof h + 4];
            }
        }
        EXPECT_EQ(byes, 1) << c.what;
        EXPECT_EQ(lastState, c.lastAnswered) << c.what;
        EXPECT_EQ(sit, SIT_4_CORNER) << c.what << ": the answer stands as the own run ended";
    }
    onlInterimPauseLinkReset();
    EXPECT_EQ(onlInterimPauseLinkFinish(0), 0) << "no link";
}

// Messages that do not fit are refused and change nothing; the peer gone
// ends the link.
TEST_F(PauseLinkTest, MessagesThatDoNotFitAndAGonePeer) {
    situation(SIT_3_THROW_IN);
    const uint8_t payload[8] = {0x18, 0, 0, 0, SIT_3_THROW_IN, 5, 0, 0};  // events 3, 4; a request
    struct Case {
        const char* what;
        uint8_t kind;
        int length, lengthByte;
    };
    const Case cases[] = {
        {"a state message one byte short", ONL_LINK_STATE, 7, -1},
        {"a length byte that disagrees", ONL_LINK_STATE, 8, 9},
        {"an unknown kind", 9, 8, -1},
        {"an acknowledgement with a body", ONL_LINK_LINEUP_ACK, 8, -1},
        {"an empty line-up", ONL_LINK_LINEUP, 0, -1},
    };
    for (const Case& c : cases) {
        ++peerFrame;
        peerRaw(c.kind, payload, c.length, c.lengthByte);
        onlInterimPauseLinkStep();
        onlInterimPauseLinkStep();
        EXPECT_EQ(netEvents.raised[1] & ONL_PAUSE_EVENTS, 0u) << c.what;
        EXPECT_EQ(onlStatusWord, 0u) << c.what;
        EXPECT_EQ(lineupSentFlag(), 0) << c.what;
        EXPECT_EQ(onlInterimPeerLineupBytes(), 0) << c.what;
        EXPECT_EQ(OnlinePauseWork.peerReady0, 1) << c.what << ": nothing of the peer's line-up came";
    }
    const uint8_t tooShort[3] = {ONL_LINK_STATE, 1, 8};
    ASSERT_TRUE(hostLoopbackSend(ends[1], tooShort, 3));
    EXPECT_EQ(onlInterimPauseLinkStep(), 1) << "a message shorter than its header is dropped";
    hostLoopbackClose(ends[1]);
    ends[1] = -1;
    EXPECT_EQ(onlInterimPauseLinkStep(), 0) << "the peer has gone";
    EXPECT_EQ(onlInterimPauseLinkWait(10), 0);
    onlInterimPauseLinkReset();
    const uint8_t packet[4] = {};
    EXPECT_EQ(onlSendLineup(packet, 4), 1) << "without a link the packet goes nowhere, accepted";
    EXPECT_EQ(onlInterimPauseLinkStep(), 0);
}

}  // namespace
