// Least body until the support operations land.
#include "match/control/motion/pending_turns.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"

void plMarkKickMoment8(int) { KickMomentTimer = FrameStepTable[8]; }
