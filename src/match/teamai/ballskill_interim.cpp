// Least bodies until the team AI's ball skill and push are built: every
// dribbler keeps the ball and no push is given.
#include "match/teamai/ballskill.h"

int taiHasBallSkill(int) { return 1; }
void taiPushBallAhead(int) {}
