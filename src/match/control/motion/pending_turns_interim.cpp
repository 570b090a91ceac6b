// Least bodies until the ball touch and the support operations land.
#include "match/control/motion/pending_turns.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"

uint16_t ContactDir;
int32_t ContactSpeed;

void plMarkKickMoment8(int) { KickMomentTimer = FrameStepTable[8]; }
