// Least bodies until the match event records are built: goals by player set
// by tests, no other kinds; the match report's shot sequences are not kept
// yet, so a team has shot none.
#include "match/camera/records/playerevents.h"

uint8_t recInterimPlayerGoals[2][32];

int32_t recCountPlayerEvents(int side, int rosterSlot, int kind, int, int) {
    if (kind != 0 || side < 0 || side > 1 || rosterSlot < 0 || rosterSlot >= 32) return 0;
    return recInterimPlayerGoals[side][rosterSlot];
}

int recCountTeamEvents(int, int, int) { return 0; }
