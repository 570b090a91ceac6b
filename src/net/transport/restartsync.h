// Transport services the host's restart records use whose owner has not
// built them yet: the sync slot and the transport's copies of the record's
// check words, clock and timer.
#pragma once
#include <cstdint>

using NetSyncSend = void (*)();
using NetSyncReady = int (*)();
// Posts a sync record: the sequence number goes up, the slot of the priority
// class keeps both routines, and the send routine runs at once.
void netPostSyncRecord(NetSyncSend send, NetSyncReady ready, int priority);
// The sync slot's buffer (1024 bytes); *sent is 1 once it went out.
uint8_t* netGetIndexedBlock(int index, int* sent);
// The peer's state bytes as last received, and its mirrored flag byte.
extern uint8_t PeerSyncState[4];
extern uint8_t PeerSyncMirrorFlag;
// The transport's side of a posted record.
struct NetSyncCopies {
    uint16_t sequence;          // incremented by each posted record
    uint16_t expectedCheck[4];  // two pairs of the complement and the word
    uint32_t checkCounters;
    uint32_t clockStartFrame;
    uint16_t timerCopy;
};
extern NetSyncCopies netSyncCopies;
