// Least body until the lane search of the opponents lands: the kick keeps
// its direction.
#include "match/actions/basic/kickflight.h"

uint32_t actKickSteerPastOpponents(int, uint32_t dir, int32_t, int) { return dir & 0xFFFFu; }
