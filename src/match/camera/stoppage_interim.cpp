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
void injInterimReset() {
    injInterimAnswer = 0;
    injInterimCalls = 0;
}
uint8_t injInterimAnswer;
uint32_t injInterimCalls;
int injCheckStoppage() {
    injInterimCalls++;
    return injInterimAnswer;
}
uint32_t recGetMatchTick(int period, uint32_t remaining) {
    const uint32_t first = period < 2 ? 45u * uint32_t(period) : 15u * uint32_t(period + 4);
    return recGetTicksPerMinute(period) * first + recGetPeriodTicks(period) - remaining;
}
