// Network transport services for the referee's peer packets: the request
// runner, the blocks it fills, the seed pair and the peer's announced state.
#pragma once
#include <cstdint>

using NetPacketFn = int (*)();
// Registers a packet builder and its ready check for a slot; the builder runs
// when the check answers 1.
void netStartRequest(NetPacketFn builder, NetPacketFn ready, int slot);
void netSend(int destination, int flags, const void* buffer, uint32_t size);
void netFillMatchSummary(uint8_t* out124);
// Host only, in open play: raises the advantage signal (event `code`) for the peer.
void netSendAdvantageSignal(int code);
void netAnnounceShow(int a, int b, int entry);

extern uint32_t netSeedPair[2];   // s and its complement: the next match seed
extern uint32_t netSeedClock;     // the match clock the seed pair was sent at
extern uint8_t netPeerSeq[3];     // the peer's stage, situation and step as last received
extern uint16_t netMatchWord;     // this peer's network match word

// Tests: what the least bodies were last asked.
struct NetPacketTrace {
    NetPacketFn builder, ready;
    int slot;
    uint32_t sends, lastSize, shows;
    int lastDestination;  // -1 every peer
    int lastShow;  // the entry the last show announced
    uint8_t last[1024];
};
extern NetPacketTrace netPacketTrace;
void netPeerPacketReset();
