// Least bodies: the motion runs on by itself; nobody commits.
#include "match/control/pending_chase2.h"

void plContinueMotion(int) {}
int plMayCommitTackle(int) { return 0; }
