// The behaviours of computer players around restarts: the corner and
// free-kick set-ups, the throw-in and goal-kick places, the waits of the
// shoot-out and the penalty, and the shape kept while a keeper holds the ball.
#pragma once

void aiBehCornerSetup(int person);    // 1
void aiBehFreeKickSetup(int person);  // 2
void aiBehRestart3(int person);       // 3
void aiBehRestart9(int person);       // 4
void aiBehShootoutWait(int person);   // 5
void aiBehPenaltyWait(int person);    // 6
void aiBehRestartShape(int person);   // 7
// The defender who may take the own penalty spot at a free kick in the own third.
bool aiBoxSpotFree(int person);
