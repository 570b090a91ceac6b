// Least bodies until the team AI's shoulder contact and its view of a ball
// along the run are built.
#include "match/teamai/pending_recvstate.h"

int taiTryShoulderContact(int) { return 0; }
int taiBallComesStraight(int) { return 0; }
