// Least body until the team AI's push is built: no push is given.
#include "match/teamai/ballskill.h"

void taiPushBallAhead(int) {}
