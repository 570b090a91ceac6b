// Least bodies: the motion runs on by itself; nobody commits.
#include "match/control/pending_chase2.h"

int plMayCommitTackle(int) { return 0; }
