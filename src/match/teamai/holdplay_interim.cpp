// Least body until the team AI's held play is built: the answer a test sets.
#include "match/teamai/holdplay.h"

int taiHoldPlayBallAnswer;

int taiHoldPlayBallTest(int) { return taiHoldPlayBallAnswer; }
