// The favoured side's player tally: appearances and goals of its squad in the
// competition, kept in the player block of the competition's main record.
#include <cstring>

#include "commentary/context.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "match/camera/records/queries.h"
#include "match/core/squad.h"

namespace {
// Carries appearances and goals per player between the competition's main record and a working
// copy. cmtTallyLoad has to succeed first: it fills the copy for the present squad order, counts
// one more appearance each and sets tallyEnabled, without which cmtTallySave and cmtTallyFind
// answer 0. cmtTallySave updates goals in the copy and writes the whole block back.
constexpr int kWholeMatch = 10;
constexpr int kGoalKind = 0;
constexpr uint32_t kNoTallyKinds[] = {CMT_CTX_FRIENDLY, CMT_CTX_MODE_FIVE, 14};

bool kindKeepsTally(uint32_t kind) {
    for (uint32_t k : kNoTallyKinds)
        if (kind == k) return false;
    return true;
}

// The block is plain bytes, so entries are copied in and out with memcpy, which needs no
// alignment.
CmtTallyEntry entryAt(const uint8_t* block, int i) {
    CmtTallyEntry e;
    std::memcpy(&e, block + CMT_TALLY_ENTRIES_AT + i * int(sizeof e), sizeof e);
    return e;
}
void putEntry(uint8_t* block, int i, const CmtTallyEntry& e) {
    std::memcpy(block + CMT_TALLY_ENTRIES_AT + i * int(sizeof e), &e, sizeof e);
}

// The player id of the squad slot at order k of the side, 0xFFFF past the squad.
uint16_t orderPlayer(int side, int k) {
    const int slot = cmtMvSquadOrder(side, k);
    const SquadParamRecord* r = slot < MT_SQUAD_SLOTS ? mtSquadRecord(uint32_t(side), uint32_t(slot)) : nullptr;
    return r ? r->playerId : 0xFFFF;
}
}  // namespace

// Modes 1 and 2 name a side; every other mode gives -1, meaning no tally.
int cmtTallySide(uint32_t favourMode) { return favourMode == 1 ? 0 : favourMode == 2 ? 1 : -1; }

int cmtTallyLoad(CmtPlayerTally* t, const CmtMatchContext* context) {
    *t = CmtPlayerTally{};
    const int side = cmtTallySide(uint32_t(cmtMvFavourMode()));
    const uint8_t* main = cmtCompMainRecord();
    if (side < 0 || !kindKeepsTally(context->kind) || !main) return 0;
    const uint8_t* block = main + CMT_TALLY_MAIN_AT;
    // Decides only about appearances; goals are taken over either way. An old entry of 4
    // appearances and 2 goals becomes 5 and 2 with a valid table, 1 and 2 without.
    const bool carry = context->tableValid != 0;
    CmtTallyEntry fresh[CMT_TALLY_ENTRIES];
    for (int k = 0; k < CMT_TALLY_ENTRIES; k++) {
        const uint16_t id = orderPlayer(side, k);
        CmtTallyEntry e = {id, 0, 0, uint8_t(k)};
        // Searched by player id, because a player's place in the order may differ from the stored
        // one.
        for (int i = 0; i < CMT_TALLY_ENTRIES; i++) {
            const CmtTallyEntry old = entryAt(block, i);
            if (old.playerId != id) continue;
            e.appearances = carry ? old.appearances : 0;
            e.goals = old.goals;
            break;
        }
        e.appearances = uint16_t(e.appearances + 1);
        fresh[k] = e;
    }
    // The whole block is copied before the entries are replaced, so its other bytes survive the
    // later save.
    std::memcpy(t->block, block, CMT_TALLY_BLOCK);
    for (int k = 0; k < CMT_TALLY_ENTRIES; k++) putEntry(t->block, k, fresh[k]);
    t->tallyEnabled = 1;
    return 1;
}

int cmtTallySave(CmtPlayerTally* t, const CmtMatchContext* context) {
    if (!t->tallyEnabled || !kindKeepsTally(context->kind)) return 0;
    const uint32_t mode = uint32_t(cmtMvFavourMode());
    uint8_t* main = cmtCompMainRecord();
    if (mode == 0 || mode == 3 || !main) return 0;
    const int side = mode == 2 ? 1 : 0;
    uint8_t* block = main + CMT_TALLY_MAIN_AT;
    constexpr int kOwnByte = 2;  // the competition's own byte of the block, kept as it is now
    t->block[kOwnByte] = block[kOwnByte];
    for (int k = 0; k < CMT_TALLY_ENTRIES; k++) {
        const uint16_t id = orderPlayer(side, k);
        const int slot = cmtMvSquadOrder(side, k);
        if (slot >= MT_SQUAD_SLOTS || recCountPlayerEvents(side, slot, kGoalKind, kWholeMatch) == 0) continue;
        for (int i = 0; i < CMT_TALLY_ENTRIES; i++) {
            // Matched by id in the working copy rather than by k, so it still works if the order
            // has changed since loading.
            CmtTallyEntry e = entryAt(t->block, i);
            if (e.playerId != id) continue;
            e.goals = uint8_t(e.goals + 1);
            putEntry(t->block, i, e);
        }
    }
    // The main record is first written here, so an early return leaves it as it was.
    std::memcpy(block, t->block, CMT_TALLY_BLOCK);
    return 1;
}

// Fills out only on a match; on 0 the caller's entry is untouched.
int cmtTallyFind(const CmtPlayerTally* t, int person, CmtTallyEntry* out) {
    if (!t->tallyEnabled) return 0;
    const uint32_t id = cmtMvPersonStat(person);
    for (int i = 0; i < CMT_TALLY_ENTRIES; i++) {
        const CmtTallyEntry e = entryAt(t->block, i);
        if (e.playerId == id) {
            *out = e;
            return 1;
        }
    }
    return 0;
}
