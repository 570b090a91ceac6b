// Least body of the online services' pause messages until they keep their
// own connection: each frame a peer sends its situation, its pause requests
// and the pause events it raised since; the receiver raises those events for
// the sender's player, and a new request sets the pause-wanted bit and the
// sender's pause-used bit. While a pause is wanted and both peers stand at
// a stoppage the pause may start (0x200). The resume hand-shake is complete
// (bit 7, and event 7 for the own player) once both peers said in the same
// frame's message that each holds the other's line-up.
#include "net/online/pauselink.h"

#include <cstring>

#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/onlinereserve.h"
#include "net/transport/transport.h"
#include "platform/host/loopback.h"

namespace {
constexpr int kHeld = 8;  // messages of later frames waiting their turn
constexpr int kMessageMax = int(sizeof(OnlLinkHeader)) + ONL_LINEUP_PACKET_MAX;
constexpr uint32_t kEventPauseOver = 7;

struct Held {
    uint8_t bytes[kMessageMax];
    int length;
};
int gEnd = -1;
uint16_t gFrame, gPeerFrame;  // gPeerFrame: the newest whole frame of the peer
uint8_t gPeerGone, gPeerDone;  // the end closed; the peer's run over
uint8_t gPeerSituation;
uint8_t gRequestsSent, gRequestsSeen;
uint8_t gHavePeerLineup, gLineupAcked;  // the exchange of this pause
uint8_t gSentExchanged, gPeerExchanged;  // the flags of the last state messages each way
int gPeerLineupBytes;
uint8_t gPeerLineup[ONL_LINEUP_PACKET_MAX];
Held gHeld[kHeld];
int gHeldCount;

bool stoppage(uint8_t sit) {
    return sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK ||
           sit == SIT_24_PENALTY;
}
int peerIndex() { return 2 - netOwnPlayerId(); }  // the other player's slot of the event block

OnlLinkHeader header(uint8_t kind, int length, uint16_t frame) {
    return OnlLinkHeader{kind, uint8_t(netOwnSide()), uint8_t(length), 0, frame, 0};
}
bool send(uint8_t kind, const void* payload, int length, uint16_t frame) {
    uint8_t m[kMessageMax];
    const OnlLinkHeader h = header(kind, length, frame);
    std::memcpy(m, &h, sizeof h);
    if (length > 0) std::memcpy(m + sizeof h, payload, size_t(length));
    return hostLoopbackSend(gEnd, m, int(sizeof h) + length);
}

// The own state message of frame, the last message of that frame.
bool sendState(uint16_t frame, uint32_t events) {
    OnlPauseMessage s{};
    s.situation = mtGetSeqState(SEQ_1_SITUATION);
    s.requests = gRequestsSent;
    s.exchanged = gSentExchanged;
    s.events = events;
    const int payload = int(sizeof s - sizeof s.head);
    return send(ONL_LINK_STATE, reinterpret_cast<const uint8_t*>(&s) + sizeof s.head, payload, frame);
}

void takeState(const uint8_t* m, int n) {
    if (n != int(sizeof(OnlPauseMessage))) return;
    OnlPauseMessage s;
    std::memcpy(&s, m, sizeof s);
    gPeerSituation = s.situation;
    gPeerExchanged = s.exchanged;
    netEvents.raised[peerIndex()] |= s.events & ONL_PAUSE_EVENTS;
    if (s.requests != gRequestsSeen) {
        gRequestsSeen = s.requests;
        onlStatusWord |= ONL_STATUS_PAUSE_PEER;
        pauseUsed = uint8_t(pauseUsed | 1u << peerIndex());
    }
}

void takeLineup(const uint8_t* m, int bytes) {
    if (bytes <= 0 || bytes > ONL_LINEUP_PACKET_MAX) return;
    std::memcpy(gPeerLineup, m, size_t(bytes));
    gPeerLineupBytes = bytes;
    gHavePeerLineup = 1;
    // The peer's line-up is in: nothing of it is outstanding any more.
    onlinePeerReady0Clear();
    onlinePeerReady1Clear();
    send(ONL_LINK_LINEUP_ACK, nullptr, 0, uint16_t(gFrame + 1));
}

// One message whose frame has come; a length that disagrees with its
// header or its kind is refused.
void take(const uint8_t* m, int n) {
    OnlLinkHeader h;
    std::memcpy(&h, m, sizeof h);
    if (n != int(sizeof h) + h.length) return;
    switch (h.kind) {
    case ONL_LINK_STATE: takeState(m, n); break;
    case ONL_LINK_LINEUP: takeLineup(m + sizeof h, h.length); break;
    case ONL_LINK_LINEUP_ACK:
        if (h.length == 0) {
            gLineupAcked = 1;
            lineupSetSent();
        }
        break;
    default: break;
    }
}

// Reads what waits on the end into the held list; 0 when the peer has gone.
// Only a state message makes a frame whole: a line-up or an acknowledgement
// of the same frame goes out before it, and a wait that ended on those
// would let this side take the state message a frame late.
int receive() {
    uint8_t m[HOST_LOOPBACK_MESSAGE_MAX];
    int n;
    while ((n = hostLoopbackReceive(gEnd, m, sizeof m)) > 0) {
        if (n < int(sizeof(OnlLinkHeader)) || n > kMessageMax) continue;
        OnlLinkHeader h;
        std::memcpy(&h, m, sizeof h);
        if (n != int(sizeof h) + h.length) continue;
        if (h.kind == ONL_LINK_BYE) {  // for the end of the run, not a frame's word
            if (h.length == 0) gPeerDone = 1;
            continue;
        }
        if (h.kind == ONL_LINK_STATE && n == int(sizeof(OnlPauseMessage)) && int16_t(h.frame - gPeerFrame) > 0)
            gPeerFrame = h.frame;
        if (gHeldCount == kHeld) {  // more than the peer can be ahead: take the oldest now
            take(gHeld[0].bytes, gHeld[0].length);
            std::memmove(gHeld, gHeld + 1, sizeof(Held) * (kHeld - 1));
            gHeldCount--;
        }
        std::memcpy(gHeld[gHeldCount].bytes, m, size_t(n));
        gHeld[gHeldCount++].length = n;
    }
    // What came before the close is kept: the peer's last frame still counts.
    if (n < 0) gPeerGone = 1;
    return gPeerGone ? 0 : 1;
}

// The held messages of frames before the one about to be sent, in order.
void takeEarlierFrames(uint16_t frame) {
    int kept = 0;
    for (int i = 0; i < gHeldCount; i++) {
        OnlLinkHeader h;
        std::memcpy(&h, gHeld[i].bytes, sizeof h);
        if (int16_t(h.frame - frame) < 0) take(gHeld[i].bytes, gHeld[i].length);
        else gHeld[kept++] = gHeld[i];
    }
    gHeldCount = kept;
}

void services() {
    const uint8_t own = mtGetSeqState(SEQ_1_SITUATION);
    if ((onlStatusWord & ONL_STATUS_PAUSE_PEER) && stoppage(own) && stoppage(gPeerSituation))
        onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    // Both said so in one frame's messages: both peers resume on one frame.
    if (gSentExchanged && gPeerExchanged && !(onlStatusWord & ONL_STATUS_RESUMED)) {
        onlStatusWord |= ONL_STATUS_RESUMED;
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), kEventPauseOver, 1, 1);
    }
    // The pause has ended on this side: the next one starts a new exchange.
    if ((onlStatusWord & ONL_STATUS_RESUMED) && !(onlStatusWord & (ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN))) {
        onlStatusWord &= ~(ONL_STATUS_RESUMED | ONL_STATUS_MAY_PAUSE);
        gHavePeerLineup = gLineupAcked = 0;
        gPeerExchanged = 0;
    }
}
}  // namespace

// Without a link the packet goes nowhere, as every other send of the least
// bodies does.
int onlSendLineup(const uint8_t* packet, int bytes) {
    if (!packet || bytes <= 0 || bytes > ONL_LINEUP_PACKET_MAX) return -1;
    if (gEnd < 0) return 1;
    return send(ONL_LINK_LINEUP, packet, bytes, uint16_t(gFrame + 1)) ? 1 : -1;
}

void onlInterimPauseRequestSent() { gRequestsSent++; }

void onlInterimPauseLinkOpen(int end) {
    onlInterimPauseLinkReset();
    gEnd = end;
}

int onlInterimPauseLinkStep() {
    if (gEnd < 0) return 0;
    const int alive = receive();
    const uint16_t frame = uint16_t(gFrame + 1);
    takeEarlierFrames(frame);
    services();
    const int own = netOwnPlayerId() - 1;
    gSentExchanged = gHavePeerLineup && gLineupAcked ? 1 : 0;
    // The events raised since the last message: what would go to the peer.
    const uint32_t events = netEvents.toSend[own] & ONL_PAUSE_EVENTS;
    netEvents.toSend[own] &= ~ONL_PAUSE_EVENTS;
    gFrame = frame;
    return sendState(frame, events) && alive ? 1 : 0;
}

int onlInterimPauseLinkWait(int ms) {
    if (gEnd < 0) return 0;
    while (int16_t(gPeerFrame - gFrame) < 0) {
        if (gPeerGone || !hostLoopbackWait(gEnd, ms)) return 0;
        receive();
    }
    return 1;
}

// The own run plays no more frames: each frame the peer steps into past the
// own last gets a state message as it stood, so the peer's wait is met; the
// peer's messages are not taken in any more.
int onlInterimPauseLinkFinish(int ms) {
    if (gEnd < 0) return 0;
    send(ONL_LINK_BYE, nullptr, 0, gFrame);
    for (;;) {
        receive();
        while (int16_t(gPeerFrame - gFrame) > 0) {
            gFrame++;
            sendState(gFrame, 0);
        }
        if (gPeerDone) return 1;
        if (gPeerGone || !hostLoopbackWait(gEnd, ms)) return 0;
    }
}

uint16_t onlInterimPeerFrame() { return gPeerFrame; }
uint8_t onlInterimPeerSituation() { return gPeerSituation; }
int onlInterimPeerLineupBytes() { return gPeerLineupBytes; }

void onlInterimPauseLinkReset() {
    gEnd = -1;
    gFrame = gPeerFrame = 0;
    gPeerGone = gPeerDone = 0;
    gPeerSituation = 0;
    gRequestsSent = gRequestsSeen = 0;
    gHavePeerLineup = gLineupAcked = 0;
    gSentExchanged = gPeerExchanged = 0;
    gPeerLineupBytes = 0;
    std::memset(gPeerLineup, 0, sizeof gPeerLineup);
    gHeldCount = 0;
}
