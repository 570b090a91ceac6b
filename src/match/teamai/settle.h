// Whether a person stands ready for a restart: the placement of the restart
// chain places a person only once he is settled or, a keeper, in his catch pose.
#pragma once

int taiIsPersonSettled(int person);     // 1 when ready for the restart
int taiIsKeeperCatchReady(int person);  // 1 for a keeper low in his catch pose with the ball
