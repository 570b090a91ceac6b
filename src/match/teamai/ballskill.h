// The team AI's answers on a dribbler's skill and its push of the ball.
#pragma once

// 1 when the person keeps the ball through a hard move: a skill flag, a
// skill of 90 or more, or one of two chances on his skills (draws in order).
int taiSkillMoveChance(int person);
// The ball owner's push of the ball ahead of the run.
void taiPushBallAhead(int person);
