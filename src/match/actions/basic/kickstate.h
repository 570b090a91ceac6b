// The handler of the kick states 5 and 6: wait for the ball, play the kick
// motion the selector chose with its launch and hand-over, run on after it.
#pragma once

void actKickState(int person);
