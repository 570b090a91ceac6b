// Least body until team set-up is built: the id, roster order 0..31 and the
// strategy-slot defaults; a stored side set-up copies those three from the
// match side.
#include "modes/teamsetup/teamsetup.h"

#include <cstring>

#include "match/core/match.h"
#include "match/core/teamblock.h"

void tsInitTeamRecord(uint8_t* r, uint32_t teamId) {
    if (!r) return;
    std::memset(r, 0, 628);
    if (teamId > 201 && teamId != 65535) teamId = 201;
    r[0] = teamId & 255;
    r[1] = static_cast<uint8_t>(teamId >> 8);
    for (int i = 0; i < 32; ++i) r[6 + i] = static_cast<uint8_t>(i);
    for (int s = 0; s < 3; ++s) {
        uint8_t* slot = r + 114 + 171 * s;
        slot[0] = 1;
        std::memset(slot + 142, 1, 11);
        std::memset(slot + 153, 255, 11);
        slot[166] = 2;
    }
}

// Until team set-up keeps side records: the roster order of the side's match
// team block (substitutions change it), no formation codes, no marked slot.
uint8_t tsRosterSlot(int team, int place) {
    return uint8_t(place >= 0 && place < 32 ? mtTeamBlock[team & 1].roster[place] : 0);
}
uint8_t tsFormationSlotCode(int, int) { return 0; }
uint8_t tsMarkedSlot(int) { return 255; }

// Until team set-up fills them: two zeroed side records (slot A active).
namespace {
uint8_t gSideRecords[2][TS_SIDE_RECORD_BYTES];
}
uint8_t* tsSideSetupRecord(int team) { return gSideRecords[team & 1]; }

// Until team set-up keeps the side's own set-up: the team id of the match
// side, its roster order and the three strategy slots of its side record,
// at the places tsInitTeamRecord gives them.
void tsStoreSideSetup(int side, uint8_t* d) {
    if (side < 0 || side > 1 || !d) return;
    const uint16_t id = mtMatchSetup.teamId[side];
    d[0] = uint8_t(id & 255);
    d[1] = uint8_t(id >> 8);
    for (int i = 0; i < 32; ++i) d[6 + i] = tsRosterSlot(side, i);
    for (int s = 0; s < 3; ++s)
        std::memcpy(d + 114 + 171 * s, gSideRecords[side] + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * s,
                    TS_STRATEGY_SLOT_BYTES);
}
namespace {
uint8_t gPlayerCount[2];
}
void tsSetPlayerCount(int team, uint8_t count) { gPlayerCount[team & 1] = count; }
uint8_t tsPlayerCount(int team) { return gPlayerCount[team & 1]; }
