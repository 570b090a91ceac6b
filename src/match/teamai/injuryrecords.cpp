// The injured player's records while he lies on the pitch: the pending
// status byte of each squad record.
#include "match/teamai/injuryrecords.h"

#include <cstring>

#include "match/core/person.h"
#include "match/core/squad.h"

namespace {

// Beside the squad records, one per record (same index).
uint8_t sqStatusBytes[2 * MT_SQUAD_SLOTS];

int recordIndex(const SquadParamRecord* r) {
    if (!r || r < mtSquad || r >= mtSquad + 2 * MT_SQUAD_SLOTS) return -1;
    return int(r - mtSquad);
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
