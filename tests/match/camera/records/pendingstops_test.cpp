// The pending interruptions: six entries, the reserved highlight scene of a
// card or an injury, and what becomes of that scene when the entry goes.
#include <gtest/gtest.h>

#include "match/camera/records/pendingstops.h"
#include "match/core/highlight.h"
#include "match/core/person.h"
#include "match/core/squad.h"

namespace {

// Backing storage for the filled slots: hlSlots keeps pointers into this array, so it has to
// outlive every test. The tests tell a filled slot from an empty one by the pointer alone and
// leave the buffers' contents untouched.
HighlightBuffer gScenes[HL_SLOTS];

struct Stoppage : ::testing::Test {
    // Also called by hand at the top of each table case, so it has to leave both the scenes and
    // the entries empty however the previous case ended.
    void SetUp() override {
        hlStoreReset();
        recClearStoppageEntries();
    }
    void TearDown() override {
        hlStoreReset();
        recClearStoppageEntries();
    }
    // Scene n with its clock, kind and priority.
    static void scene(int n, uint32_t clock, uint8_t kind, uint8_t priority) {
        hlSlots[n] = &gScenes[n];
        hlDesc[n] = HighlightDesc{};
        hlDesc[n].clock = clock;
        hlDesc[n].kind = kind;
        hlDesc[n].priority = priority;
    }
    // Writes through the allocation unchecked, so an entry must be free when this is called. A
    // kind of 0 leaves the entry counted as free, and the next call would get the same one.
    static StoppageEntry* entry(uint32_t kind, uint8_t slot, uint32_t clock) {
        StoppageEntry* e = recAllocStoppageEntry();
        e->kind = kind;
        e->highlightSlot = slot;
        e->clock = clock;
        return e;
    }
};

TEST_F(Stoppage, SixEntriesAndNoSeventh) {
    StoppageEntry* got[REC_STOPPAGE_ENTRIES];
    for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++) {
        got[i] = recAllocStoppageEntry();
        ASSERT_EQ(got[i], recGetStoppageEntry(i)) << "the first free entry, in order";
        // A nonzero kind is what marks an entry as taken; without this line the next request would
        // return the same entry. The values run 1, 2, 1, 2, 1, 2, so both kinds are seen to occupy
        // a place.
        got[i]->kind = 1 + (i & 1);
    }
    EXPECT_EQ(recAllocStoppageEntry(), nullptr) << "a seventh request gets none";
    // Zeroing the kind is enough to free an entry, even one in the middle with its neighbours
    // still taken.
    got[3]->kind = 0;
    EXPECT_EQ(recAllocStoppageEntry(), got[3]);
    recClearStoppageEntries();
    for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++) EXPECT_EQ(recGetStoppageEntry(i)->kind, 0u);
}

// A peer that had no entry free sends 255; no number outside 0..5 reaches
// memory beside the six.
TEST_F(Stoppage, OnlyTheSixNumbersNameAnEntry) {
    // Cut to a byte, 256 would name entry 0, so the whole int has to be checked.
    for (int n : {-1, 6, 7, 255, 256}) EXPECT_EQ(recGetStoppageEntry(n), nullptr) << n;
    EXPECT_EQ(recGetStoppageEntry(0), &recStoppageEntries[0]);
    EXPECT_EQ(recGetStoppageEntry(5), &recStoppageEntries[5]);
}

TEST_F(Stoppage, TheReservedSceneIsTheEntrysOwn) {
    struct Case {
        const char* what;
        uint32_t kind;
        uint8_t slot;
        uint32_t sceneClock;
        uint8_t sceneKind, priority;
        bool filled;
        int foul, injury;
    };
    // The entry's clock is always 700 and the scene sits in slot 2. A match needs the same slot
    // and clock, priority 89, and scene kind 6 for entry kind 1 or 9 for entry kind 2; the failing
    // rows each break one of these.
    const Case kCases[] = {
        {"a card's scene", 1, 2, 700, 6, 89, true, 1, 0},
        {"an injury's scene", 2, 2, 700, 9, 89, true, 0, 1},
        {"another clock: the scene was replaced", 1, 2, 701, 6, 89, true, 0, 0},
        {"another kind of scene", 1, 2, 700, 9, 89, true, 0, 0},
        {"an injury entry pointing at a foul scene", 2, 2, 700, 6, 89, true, 0, 0},
        {"a scene no longer reserved", 1, 2, 700, 6, 88, true, 0, 0},
        {"an empty slot", 1, 2, 700, 6, 89, false, 0, 0},
        {"a slot past the store", 1, 6, 700, 6, 89, true, 0, 0},
        {"a free entry", 0, 2, 700, 6, 89, true, 0, 0},
    };
    for (const Case& c : kCases) {
        // Without the reset the first six cases would use up the entries, and the seventh would
        // write through a null pointer.
        SetUp();
        if (c.filled) scene(2, c.sceneClock, c.sceneKind, c.priority);
        const StoppageEntry* e = entry(c.kind, c.slot, 700);
        EXPECT_EQ(recIsReservedFoulScene(e), c.foul) << c.what;
        EXPECT_EQ(recIsReservedInjuryScene(e), c.injury) << c.what;
    }
    EXPECT_EQ(recIsReservedFoulScene(nullptr), 0);
    EXPECT_EQ(recIsReservedInjuryScene(nullptr), 0);
}

TEST_F(Stoppage, ReleasingKeepsAReplayedSceneAsTheWeakest) {
    scene(0, 900, 3, 40);
    scene(1, 800, 6, 89);  // a card's scene, shown as a replay
    scene(2, 700, 6, 89);  // a card's scene never shown
    scene(3, 600, 5, 50);
    StoppageEntry* shown = entry(1, 1, 800);
    shown->replayed = 1;
    entry(1, 2, 700);
    // The entry's clock 650 differs from the scene's 600, and neither kind 5 nor priority 50 is
    // that of a reserved card scene. The entry is still freed, but the scene must survive.
    StoppageEntry* stale = entry(1, 3, 650);  // its scene gave way to another
    recReleaseKind1Entries();
    EXPECT_EQ(hlDesc[1].clock, 800u) << "the replayed scene stays";
    EXPECT_EQ(hlDesc[1].priority, 0) << "as the weakest";
    EXPECT_EQ(hlDesc[2].clock, 600u) << "the unshown scene is removed, the later one moved down";
    EXPECT_EQ(hlDesc[2].priority, 50) << "a scene not reserved by its entry is left alone";
    EXPECT_EQ(hlSlots[3], nullptr);
    EXPECT_EQ(hlDesc[0].priority, 40);
    EXPECT_EQ(stale->kind, 0u);
    for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++) EXPECT_EQ(recGetStoppageEntry(i)->kind, 0u);
}

TEST_F(Stoppage, AnInjuryEntryStaysWhileItsPlayerLiesInjured) {
    mtSquadReset();
    PersonRecord& p = mtPersons[4];
    // The persons are global, so this one is put back at the end for the tests that follow.
    const PersonRecord saved = p;
    p.team = 0;
    p.squadSlot = 3;
    SquadParamRecord* r = mtPersonSquad(&p);
    ASSERT_NE(r, nullptr);
    // Looked up once, while the person is in team 0, slot 3. The cases that move him to another
    // slot or team change the person only; this still points at the original player's absence.
    SquadAbsenceState* a = mtAbsenceOf(r);
    struct Case {
        const char* what;
        void (*change)(PersonRecord&, SquadAbsenceState&);
        int force;
        bool stays;
    };
    const Case kCases[] = {
        {"still down as stored", [](PersonRecord&, SquadAbsenceState&) {}, 0, true},
        {"forced", [](PersonRecord&, SquadAbsenceState&) {}, 1, false},
        {"another roster slot", [](PersonRecord& q, SquadAbsenceState&) { q.squadSlot = 4; }, 0, false},
        {"another team", [](PersonRecord& q, SquadAbsenceState&) { q.team = 1; }, 0, false},
        {"a later injury", [](PersonRecord&, SquadAbsenceState& s) { s.injuryTime = 5555; }, 0, false},
        {"healed", [](PersonRecord&, SquadAbsenceState& s) { s.absence = AbsenceRecord{}; }, 0, false},
    };
    for (const Case& c : kCases) {
        SetUp();
        p.team = 0;
        p.squadSlot = 3;
        // A filled absence record means the player is still out; the "healed" case replaces it
        // with an empty one.
        a->absence = AbsenceRecord{4, 3, 5, 0};
        a->injuryTime = 4321;
        a->incidentTime = 0;
        scene(0, 700, 9, 89);
        StoppageEntry* e = entry(2, 0, 700);
        e->person = 4;
        e->side = 0;
        e->slot = 3;
        // Equal to the injuryTime set above; the "later injury" case moves that to 5555, so the
        // entry no longer describes the player's present injury.
        e->value = 4321;
        StoppageEntry* card = entry(1, 5, 1);
        // Applied after the entry is filled, so the entry keeps the old values and the release has
        // a difference to find.
        c.change(p, *a);
        recReleaseKind2Entries(c.force);
        EXPECT_EQ(e->kind, c.stays ? 2u : 0u) << c.what;
        EXPECT_EQ(hlSlots[0] != nullptr, c.stays) << c.what << ": the unshown scene goes with the entry";
        EXPECT_EQ(card->kind, 1u) << c.what << ": a card entry is not an injury's";
    }
    // Everything goes when the match is left.
    recReleaseAllStoppageEntries();
    for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++) EXPECT_EQ(recGetStoppageEntry(i)->kind, 0u);
    p = saved;
    mtSquadReset();
}

}  // namespace
