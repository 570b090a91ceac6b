// Least bodies until the records and the injury code keep these: no forced
// result is read, the period's end tick is not kept, the open substitutions
// are counted as made without changing the players on the pitch, no injury
// is pending and an injured player's counter starts at 0.
#include "match/setpiece/pending_restart.h"

#include "match/core/teamblock.h"

uint8_t mtForcedResultFlag;
uint8_t mtForcedWinner;
uint8_t RedressPending;

int taiPeriodHasEndTick() { return 0; }

void recApplyPendingSubstitutions() {
    for (int side = 0; side < 2; side++) {
        mtSubsDone[side] = uint8_t(mtSubsDone[side] + mtSubsPending[side]);
        mtSubsPending[side] = 0;
    }
    mtTeamChanged = 0;
}

int taiInjuryPendingByte(const SquadParamRecord*) { return 0; }
int taiInjuryCounter(int) { return 0; }
