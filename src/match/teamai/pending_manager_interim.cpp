// Least body until the absence records are built: the remaining length is
// the full one, unless a test sets a class for the slot.
#include "match/teamai/pending_manager.h"

#include "match/core/squad.h"
#include "match/teamai/pending_notes.h"

uint8_t taiInterimInjuryClass[2 * MT_SQUAD_SLOTS];

int taiGetInjuryClass(const SquadParamRecord* record, int) {
    const long i = record - mtSquad;
    if (i >= 0 && i < 2 * MT_SQUAD_SLOTS && taiInterimInjuryClass[i]) return taiInterimInjuryClass[i];
    return taiGetInjuryClassFull(record);
}
