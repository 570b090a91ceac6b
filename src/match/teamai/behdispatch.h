// The computer's decision step for one player: the active persons' movement,
// the think schedule, the role pass of open play and the behaviour handler.
#pragma once

void taiRunBehaviour(int person);
// Open play: the person's positioning target of this frame (aiHomeX/Z).
void taiPositionStep(int person);
