// Least bodies until the restart code records the toucher and the squad
// records keep the minute of a return: nobody has touched the ball for the
// restart, and the minutes live beside the records.
#include "match/core/pending_react.h"

#include "match/core/squad.h"

uint8_t RestartTouchPerson = 1;

namespace {
uint8_t returnMinutes[2 * MT_SQUAD_SLOTS + 1];  // the last entry takes records outside the squads
}

uint8_t* mtSquadReturnMinute(const SquadParamRecord* record) {
    if (!record || record < mtSquad || record >= mtSquad + 2 * MT_SQUAD_SLOTS) return &returnMinutes[2 * MT_SQUAD_SLOTS];
    return &returnMinutes[record - mtSquad];
}
