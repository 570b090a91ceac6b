// Least bodies until the head-follow and the run-on bonus are built.
#include "match/control/pending_recvstate.h"

void plFollowDirection(int, uint32_t) {}
int32_t plRunOnBonus(int) { return 0; }
