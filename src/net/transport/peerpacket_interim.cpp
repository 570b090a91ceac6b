// Least bodies until the transport is built: a queued builder runs at once
// when its check passes, and sends are only recorded.
#include "net/transport/peerpacket.h"

#include <cstring>

uint32_t netSeedPair[2];
uint32_t netSeedClock;
uint8_t netPeerSeq[3];
uint16_t netMatchWord;
NetPacketTrace netPacketTrace;

// The request is recorded before the builder runs, even when the check fails. A null check counts
// as passed, and any answer but 1 drops the builder, as nothing here tries it again later.
void netStartRequest(NetPacketFn builder, NetPacketFn ready, int slot) {
    netPacketTrace.builder = builder;
    netPacketTrace.ready = ready;
    netPacketTrace.slot = slot;
    if (builder && (!ready || ready() == 1)) builder();
}
void netSend(int destination, int, const void* buffer, uint32_t size) {
    netPacketTrace.sends++;
    netPacketTrace.lastDestination = destination;
    netPacketTrace.lastSize = size;
    // Copies at most 1024 bytes while lastSize keeps the full size. A shorter message leaves the
    // tail of the previous one behind it.
    if (buffer) std::memcpy(netPacketTrace.last, buffer, size < sizeof netPacketTrace.last ? size : sizeof netPacketTrace.last);
}
void netFillMatchSummary(uint8_t* out) { std::memset(out, 0, 124); }
void netAnnounceShow(int, int, int entry) {
    netPacketTrace.shows++;
    netPacketTrace.lastShow = entry;
}

void netPeerPacketReset() {
    netSeedPair[0] = netSeedPair[1] = 0;
    netSeedClock = 0;
    std::memset(netPeerSeq, 0, sizeof netPeerSeq);
    netMatchWord = 0;
    netPacketTrace = NetPacketTrace{};
}
