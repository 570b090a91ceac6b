// Least body until the peer packet handlers are built: nothing is received,
// so the clock stays at 0 and the snapshot table holds only what this side
// packed itself.
#include "net/transport/received.h"

#include <cstring>

#include "net/transport/snapshot.h"

int16_t NetSharedClock;

void netInterimReceiveSnapshots(const uint8_t* snapshots, int16_t clock) {
    if (snapshots) std::memcpy(netPersonSnapshots, snapshots, sizeof netPersonSnapshots);
    NetSharedClock = clock;
}

void netReceivedReset() {
    NetSharedClock = 0;
    netSnapshotReset();
}
