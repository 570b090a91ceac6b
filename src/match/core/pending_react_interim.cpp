// Least bodies until the restart code records the toucher, the ball's out
// test its culprit and the set-up its minute, and the squad records keep the
// minute of a return: person 1 stands for the toucher and the culprit, the
// restart was set up at minute 0, and the return minutes live beside the
// records.
#include "match/core/pending_react.h"

#include "match/core/squad.h"

uint8_t RestartTouchPerson = 1;
uint8_t OutCulprit = 1;
uint8_t RestartMinute;

namespace {
uint8_t returnMinutes[2 * MT_SQUAD_SLOTS + 1];  // the last entry takes records outside the squads
}

uint8_t* mtSquadReturnMinute(const SquadParamRecord* record) {
    if (!record || record < mtSquad || record >= mtSquad + 2 * MT_SQUAD_SLOTS) return &returnMinutes[2 * MT_SQUAD_SLOTS];
    return &returnMinutes[record - mtSquad];
}

uint8_t mtControlModeByte;

namespace {
SquadSubstitutionFields subFields[2 * MT_SQUAD_SLOTS + 1];
}

SquadSubstitutionFields* mtSquadSubFields(const SquadParamRecord* record) {
    if (!record || record < mtSquad || record >= mtSquad + 2 * MT_SQUAD_SLOTS) {
        subFields[2 * MT_SQUAD_SLOTS] = {};
        return &subFields[2 * MT_SQUAD_SLOTS];
    }
    return &subFields[record - mtSquad];
}
int mtSquadStatusFirstBit(const SquadParamRecord* record) { return mtSquadSubFields(record)->statusBits & 1; }
uint32_t mtSquadForcedReason(const SquadParamRecord* record) { return mtSquadSubFields(record)->forcedReason; }
int mtSquadPositionCode(const SquadParamRecord* record) { return mtSquadSubFields(record)->positionCode & 15; }
