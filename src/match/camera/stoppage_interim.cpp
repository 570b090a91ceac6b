// Least bodies until the match records are built: six plain entries, no
// stoppage of their own, and ticks counted from the start of the period.
#include "match/camera/stoppage.h"

#include "match/camera/camera.h"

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
int injCheckStoppage() { return 0; }
uint32_t recGetMatchTick(int period, uint32_t remaining) {
    const uint32_t full = recGetTicksPerMinute(period) * 45;
    return uint32_t(period) * full + (full > remaining ? full - remaining : 0);
}
