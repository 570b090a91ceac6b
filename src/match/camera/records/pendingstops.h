// The match records' pending interruptions: a card or an injury that must
// stop play waits here, counting down while play goes on, until the match
// core stops play, captures the incident as a highlight scene and reserves it
// for the entry; the stoppage scene may show that scene as an instant replay.
#pragma once
#include <cstdint>

#include "match/camera/records/clock.h"

constexpr int REC_STOPPAGE_ENTRIES = 6;
constexpr uint8_t REC_RESERVED_IMPORTANCE = 89;  // the priority of a reserved scene
constexpr uint8_t REC_FOUL_SCENE_CLASS = 6;      // the reserved scene's kind for a card
constexpr uint8_t REC_INJURY_SCENE_CLASS = 9;    // for an injury

// Packed whole into the peer messages: the layout is the wire's.
struct StoppageEntry {
    uint32_t kind;          // 0 free, 1 card (starts situation 5), 2 injury (situation 6)
    uint8_t captureWanted;  // 1 until the highlight store has captured the scene
    uint8_t countdown;      // steps until due; 1 means due at the next check
    uint8_t highlightSlot;  // the highlight slot of the reserved scene
    uint8_t replayed;       // the reserved scene was shown as an instant replay
    uint32_t clock;         // the clock at capture; equals the reserved scene's
    uint8_t person, side, slot;
    uint8_t pad15;
    uint32_t value;         // an injury: the absence time of the person at creation
};
static_assert(sizeof(StoppageEntry) == 20);

extern StoppageEntry recStoppageEntries[REC_STOPPAGE_ENTRIES];

void recClearStoppageEntries();
StoppageEntry* recAllocStoppageEntry();  // the first free entry, null when all are used
StoppageEntry* recGetStoppageEntry(int n);  // null outside 0..5
// 1 when the card entry's reserved scene is still among the highlights.
int recIsReservedFoulScene(const StoppageEntry* entry);
// The same for an injury entry.
int recIsReservedInjuryScene(const StoppageEntry* entry);
// Frees the card entries: a replayed reserved scene stays as the weakest
// highlight, one never shown is removed.
void recReleaseKind1Entries();
// Frees the injury entries whose player no longer lies injured as stored
// (every one when forced), their scenes treated as above.
void recReleaseKind2Entries(int force);
void recReleaseAllStoppageEntries();
// The injury stoppage (injurystop.cpp): 1 when it stopped play for a player
// who has lain too long.
int injCheckStoppage();
