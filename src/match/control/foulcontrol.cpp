// The fouled side's controller at a foul stoppage: the pad that steered the
// victim when the foul was given heads its side's switching chain again, so
// the fouled player's pad takes the free kick.
#include "match/control/foulcontrol.h"

#include "match/control/padcontrol.h"
#include "match/core/foul.h"
#include "match/core/person.h"

void plRestoreFoulController(int person) {
    const uint8_t pad = refFoul.victimPad;  // 1 + the pad, 0 none
    if (pad == 0) return;
    const uint8_t team = mtPerson(uint32_t(person))->team;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        const PadControlRecord& r = PadControlRecords[k];
        // A locked record stays on its one player and is no link of the chain.
        if (r.team != team || r.controlMode == PAD_MODE_LOCKED || r.padSlot + 1 != pad) continue;
        ControllerChainHead[team & 1] = uint8_t(k);
        return;
    }
}
