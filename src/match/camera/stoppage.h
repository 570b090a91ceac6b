// The match records' pending-show entries (cards and injuries shown at the
// next stoppage) and their stoppage check.
#pragma once
#include <cstdint>

#include "match/camera/clock.h"

constexpr int REC_STOPPAGE_ENTRIES = 6;

struct StoppageEntry {
    uint8_t kind;  // 0 free, 1 card, 2 injury
    uint32_t countdown;
    uint8_t person, side, slot;
    uint8_t highlightSlot;
    uint8_t captureWanted;  // 1 until the highlight store has captured the scene
    uint8_t replayed;       // the reserved scene was shown as an instant replay
    uint32_t clock;         // the clock of the reserved scene
};

StoppageEntry* recAllocStoppageEntry();  // the first free entry, null when all are used
StoppageEntry* recGetStoppageEntry(int n);
void recReleaseAllStoppageEntries();
// The injury stoppage (injurystop.cpp): 1 when it stopped play for a player
// who has lain too long.
int injCheckStoppage();
