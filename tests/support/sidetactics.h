// Writes the tactics bytes of a side's set-up record that the player AI
// reads, where team set-up would put them.
#pragma once
#include <cstdint>

#include "modes/teamsetup/teamsetup.h"

namespace sidetactics {

inline uint8_t* slotBytes(int team, int slot) {
    return tsSideSetupRecord(team & 1) + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * slot;
}
inline void activeSlot(int team, uint8_t slot) { tsSideSetupRecord(team & 1)[TS_SIDE_ACTIVE_SLOT] = slot; }
inline void defence(int team, int slot, uint8_t kind, uint8_t place = 0) {
    slotBytes(team, slot)[TS_SLOT_DEFENCE] = kind;
    slotBytes(team, slot)[TS_SLOT_DEFENDER] = place;
}
inline void strategy7(int team, uint8_t place) { tsSideSetupRecord(team & 1)[TS_SIDE_STRATEGY7] = place; }
inline void instruction(int team, int entry, uint16_t slot, uint8_t kind, uint8_t value) {
    uint8_t* rec = tsSideSetupRecord(team & 1);
    rec[TS_SIDE_ENTRY_SLOTS + 2 * entry] = uint8_t(slot);
    rec[TS_SIDE_ENTRY_SLOTS + 2 * entry + 1] = uint8_t(slot >> 8);
    rec[TS_SIDE_ENTRY_KINDS + entry] = kind;
    rec[TS_SIDE_ENTRY_SHARES + entry] = value;
}
// Taker entry n (0..2) of a team's parameter table row, as the database
// start-up loads it: the player's id, the kind and the share.
inline void tableTaker(uint8_t* row, int n, uint16_t id, uint8_t kind, uint8_t share) {
    row[16 + 2 * n] = uint8_t(id);
    row[17 + 2 * n] = uint8_t(id >> 8);
    row[22 + n] = kind;
    row[25 + n] = share;
}
// Slot A active, man-marking in every slot, strategy 7's place 0 and no
// instructions, as a record that team set-up has not touched there.
inline void reset() {
    for (int team = 0; team < 2; team++) {
        activeSlot(team, 0);
        strategy7(team, 0);
        for (int s = 0; s < 3; s++) defence(team, s, 0, 0);
        for (int e = 0; e < 3; e++) instruction(team, e, 255, 0, 0);
    }
}

}  // namespace sidetactics
