// Least bodies: the open-play hold counter of the records step, and the
// state check that lets the plan go on.
#include "match/camera/pending_aiplan.h"

#include "match/core/ballowner.h"

uint8_t aiHoldTime;
uint8_t HoldTimeTeam = kHoldTimeNoTeam;

void recCountHoldTime() {
    // The team in possession: the one whose out-of-possession byte alone is clear.
    uint8_t team = kHoldTimeNoTeam;
    if (SideOutOfPossession[0] == 0 && SideOutOfPossession[1] == 1) team = 0;
    if (SideOutOfPossession[1] == 0 && SideOutOfPossession[0] == 1) team = 1;
    if (team != HoldTimeTeam) {
        HoldTimeTeam = team;
        aiHoldTime = 0;
    }
    if (team != kHoldTimeNoTeam && aiHoldTime < 255) aiHoldTime++;
}

int plDodgeChance(int) { return 0; }
