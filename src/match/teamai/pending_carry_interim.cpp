// Least body until the player motion layer provides it.
#include "match/teamai/pending_carry.h"

#include "match/control/motion/opponents.h"

uint32_t plMinDist356OrOppKeeper(int person) { return plDistToOppKeeper(person); }
