// The active strategy slot's marking bytes of a side's tactics record.
#include "match/setpiece/tactics.h"

namespace {
// The slot in force: a stored slot number past the three slots is read as
// its remainder, so no read leaves the record.
const auto& activeSlotOf(int team) {
    const SideTacticsRecord& t = SideTactics[team & 1];
    return t.slot[t.activeSlot % 3];
}
}  // namespace

uint8_t spDefenceMode(int team) { return activeSlotOf(team).defenceMode; }
uint8_t spFreePlace(int team) { return activeSlotOf(team).freePlace; }
