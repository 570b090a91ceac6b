// The event log's ring and walker as the event-log cursor step uses them,
// until the event playback lands.
#pragma once
#include <cstdint>

constexpr uint32_t MATCH_EVENT_RING_SIZE = 100;

struct MatchEventRecord {
    uint8_t kind;
    uint8_t team;  // bit 0: the side the event belongs to
    uint16_t person;
    uint32_t frame;
};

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

extern MatchEventRecord MatchEventRing[MATCH_EVENT_RING_SIZE];

// Runs the cursor's phase routine until it answers 0, then keeps the old and
// new positions and enters phase 1.
void recWalkerStart(EventCursor* cursor, uint32_t to);
// Entry index of the ring (taken modulo its size).
MatchEventRecord* recGetEventRecord(uint32_t index);
// The entry handler h (0 or 1) of the cursor; other values do nothing.
void recEventEntryHandler(uint32_t h, EventCursor* cursor);
