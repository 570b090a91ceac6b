// Least bodies: one sync slot; its record counts as sent once posted.
#include "net/transport/restartsync.h"

uint8_t PeerSyncState[4];
uint8_t PeerSyncMirrorFlag;
NetSyncCopies netSyncCopies;

namespace {
uint8_t slotBuffer[1024];
int slotSent;
}  // namespace

void netPostSyncRecord(NetSyncSend send, NetSyncReady, int) {
    netSyncCopies.sequence++;
    slotSent = 0;
    if (send) send();
    slotSent = 1;  // a later call of the send routine is a resend
}

uint8_t* netGetIndexedBlock(int, int* sent) {
    if (sent) *sent = slotSent;
    return slotBuffer;
}
