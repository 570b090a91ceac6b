// The side set-up record's tactics bytes, as the player AI reads them.
#include "match/setpiece/manager/tactics.h"

#include "match/setpiece/manager/lineup.h"
#include "modes/teamsetup/teamsetup.h"

uint8_t spDefenceMode(int team) { return tmActiveStrategySlot(team & 1)[TS_SLOT_DEFENCE]; }
uint8_t spFreePlace(int team) { return tmActiveStrategySlot(team & 1)[TS_SLOT_DEFENDER]; }

uint8_t spStayUpPlace(int team) { return tsSideSetupRecord(team & 1)[TS_SIDE_STRATEGY7]; }

SideInstruction spInstruction(int team, int entry) {
    const uint8_t* rec = tsSideSetupRecord(team & 1);
    // An entry past the three reads as none rather than past the record.
    if (entry < 0 || entry > 2) return {255, 0, 0};
    const uint8_t* slot = rec + TS_SIDE_ENTRY_SLOTS + 2 * entry;
    return {uint16_t(slot[0] | slot[1] << 8), rec[TS_SIDE_ENTRY_KINDS + entry], rec[TS_SIDE_ENTRY_SHARES + entry]};
}
