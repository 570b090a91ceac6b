// The injured player's records while he lies on the pitch: the pending
// status byte of each squad record and the watch of the lying motion.
#include "match/teamai/injuryrecords.h"

#include <cstring>

#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kLieMotion = 901;  // the injured player lies in it

// Beside the squad records, one per record (same index).
uint8_t sqStatusBytes[2 * MT_SQUAD_SLOTS];

int recordIndex(const SquadParamRecord* r) {
    if (!r || r < mtSquad || r >= mtSquad + 2 * MT_SQUAD_SLOTS) return -1;
    return int(r - mtSquad);
}

bool holds(uint8_t active, uint8_t person, uint8_t side, uint8_t slot, const PersonRecord* p) {
    return active && person == p->index && side == p->team && slot == p->squadSlot;
}

}  // namespace

void sqSetStatusByte(SquadParamRecord* status, uint8_t value) {
    const int i = recordIndex(status);
    if (i >= 0) sqStatusBytes[i] = value;
}

uint8_t sqGetStatusByte(const SquadParamRecord* status) {
    const int i = recordIndex(status);
    return i >= 0 ? sqStatusBytes[i] : 0;
}

void sqStatusBytesReset() { std::memset(sqStatusBytes, 0, sizeof sqStatusBytes); }

void plInjuryMotionStep(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p || (p->motion && p->motion->motionId == kLieMotion)) return;
    if (holds(taiIncidentA.active, taiIncidentA.person, taiIncidentA.side, taiIncidentA.slot, p)) {
        taiIncidentRestoreA(person);
        taiIncidentA.active = 0;
    }
    if (holds(taiIncidentB.active, taiIncidentB.person, taiIncidentB.side, taiIncidentB.slot, p)) {
        taiIncidentRestoreB(person);
        taiIncidentB.active = 0;
    }
}
