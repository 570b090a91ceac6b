// Set pieces and team management: the calls the match core makes.
#pragma once

void spFreeKickSituation();

// 1 when the play situation is a restart: 2, 3, 4 or 9.
int taiIsRestartSituation();
