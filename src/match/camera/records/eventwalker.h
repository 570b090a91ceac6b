// The event playback's cursor as the event-log cursor step uses it, until the
// event playback lands.
#pragma once
#include <cstdint>

#include "match/camera/records/eventlog.h"

struct EventCursor {
    uint16_t pos;  // 0..99 into the ring
    uint16_t step;
    uint8_t entryFlag;
    uint16_t current;
    uint8_t handler;  // 0 or 1 into the entry handlers
    uint8_t phase;    // into the phase table
    uint16_t prevPos;
    uint16_t newPos;
};

// Runs the cursor's phase routine until it answers 0, then keeps the old and
// new positions and enters phase 1.
void evPhaseRunner(EventCursor* cursor, uint32_t to);
// The entry handler h (0 or 1) of the cursor; other values do nothing.
void recEventEntryHandler(uint32_t h, EventCursor* cursor);
