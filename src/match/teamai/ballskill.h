// The team AI's answers on a dribbler's skill and its push of the ball.
#pragma once

// 1 when the person keeps the ball through a hard move.
int taiHasBallSkill(int person);
// The ball owner's push of the ball ahead of the run.
void taiPushBallAhead(int person);
