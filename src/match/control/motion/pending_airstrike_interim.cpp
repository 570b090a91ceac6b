// Least body: the motion already advanced this frame; the movement follows it.
#include "match/control/motion/pending_airstrike.h"

#include "match/actions/actions.h"

void plContinueMotion(int person) { actApplyMotionMovement(person); }
