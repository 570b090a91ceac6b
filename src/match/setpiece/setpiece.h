// Set pieces and team management: the calls the match core makes.
#pragma once

void spFreeKickSituation();

// 1 when the play situation is a restart: 2, 3, 4 or 9.
int taiIsRestartSituation();
// Sets the person's AI behaviour (0 none), clears its sub-state and sets flag bit 0.
void aiSetBehaviour(int person, int behaviour);
