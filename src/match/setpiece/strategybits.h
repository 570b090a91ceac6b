// Switching a side's strategy buttons on, with the strategy's start effects.
#pragma once

// Sets button bit 1, 2, 4 or 8 (16, 32 and 64 name buttons 2, 3 and 4) of the
// team: most strategies stop a timed order; the timed order (code 10) starts
// its timer in a live or restart situation and sends the outfield players of
// a team without the ball after it.
void taiActivateStrategy(int team, int bit);
