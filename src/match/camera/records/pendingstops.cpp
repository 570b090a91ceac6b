/*
 * Keeps a fixed table of six entries, where kind 0 means free, and ties an entry to the highlight
 * slot reserved for it. Allocation returns the first free entry without claiming it, so the caller
 * must write its kind before allocating again. Release first asks whether the slot still holds the
 * entry's own scene, then settles that scene and frees the entry.
 */
#include "match/camera/records/pendingstops.h"

#include <cstring>

#include "match/core/highlight.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/absence.h"

StoppageEntry recStoppageEntries[REC_STOPPAGE_ENTRIES];

namespace {

// The slot number alone proves nothing, as the slot may hold another scene by now: clock, scene
// kind and priority 89 must match too.
int reservedScene(const StoppageEntry* e, uint32_t kind, uint8_t sceneClass) {
    if (!e || e->kind != kind || e->highlightSlot >= HL_SLOTS || !hlSlots[e->highlightSlot]) return 0;
    const HighlightDesc& d = hlDesc[e->highlightSlot];
    return d.clock == e->clock && d.kind == sceneClass && d.priority == REC_RESERVED_IMPORTANCE;
}

// The entry's scene stays as the weakest highlight once shown; else it goes.
void releaseScene(StoppageEntry& e, int reserved) {
    if (reserved) {
        if (e.replayed)
            hlDesc[e.highlightSlot].priority = 0;
        else
            hlDropSlot(e.highlightSlot);
    }
    // The scene test has to come before this, because reservedScene compares the kind that is
    // cleared here.
    e.kind = 0;
}

// The injured player still lies as the entry found him.
bool stillDown(const StoppageEntry& e) {
    // Person 255 or one out of range is read as person 1, who then still has to match the entry's
    // side and squad slot.
    const PersonRecord& p = mtPersons[e.person == 255 || e.person >= MT_PERSONS ? 1 : e.person];
    if (p.team != e.side || p.squadSlot != e.slot) return false;
    const SquadParamRecord* r = mtPersonSquad(&p);
    if (!r) return false;
    const SquadAbsenceState* a = mtAbsenceOf(r);
    if (a->injuryTime != e.value && a->incidentTime != e.value) return false;
    return taiAbsenceDays(r, 1) > 0;
}

}  // namespace

void recClearStoppageEntries() { std::memset(recStoppageEntries, 0, sizeof recStoppageEntries); }

// An entry number also comes from a peer (255 when it had none free): only
// 0..5 name an entry.
StoppageEntry* recGetStoppageEntry(int n) {
    return n >= 0 && n < REC_STOPPAGE_ENTRIES ? &recStoppageEntries[n] : nullptr;
}

StoppageEntry* recAllocStoppageEntry() {
    for (StoppageEntry& e : recStoppageEntries)
        if (e.kind == 0) return &e;
    return nullptr;
}

int recIsReservedFoulScene(const StoppageEntry* e) { return reservedScene(e, 1, REC_FOUL_SCENE_CLASS); }
int recIsReservedInjuryScene(const StoppageEntry* e) { return reservedScene(e, 2, REC_INJURY_SCENE_CLASS); }

void recReleaseKind1Entries() {
    for (StoppageEntry& e : recStoppageEntries)
        if (e.kind == 1) releaseScene(e, recIsReservedFoulScene(&e));
}

void recReleaseKind2Entries(int force) {
    for (StoppageEntry& e : recStoppageEntries)
        if (e.kind == 2 && (force || !stillDown(e))) releaseScene(e, recIsReservedInjuryScene(&e));
}

void recReleaseAllStoppageEntries() {
    recReleaseKind1Entries();
    recReleaseKind2Entries(1);
}
