// Least bodies until the match records are built: six plain entries and no
// stop state sent to a peer.
#include "match/camera/stoppage.h"

#include "match/camera/camera.h"
#include "match/camera/injurystop.h"

namespace {
StoppageEntry gEntries[REC_STOPPAGE_ENTRIES];
}

StoppageEntry* recAllocStoppageEntry() {
    for (StoppageEntry& e : gEntries)
        if (e.kind == 0) return &e;
    return nullptr;
}
StoppageEntry* recGetStoppageEntry(int n) { return n >= 0 && n < REC_STOPPAGE_ENTRIES ? &gEntries[n] : nullptr; }
void recReleaseAllStoppageEntries() {
    for (StoppageEntry& e : gEntries) e = StoppageEntry{};
}
void injSendStopState() {}
