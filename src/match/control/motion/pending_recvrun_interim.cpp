#include "match/control/motion/pending_recvrun.h"

#include "match/actions/actions.h"

// The motion has already advanced this frame; the person moves with it.
void plContinueMotion(int person) { actApplyMotionMovement(person); }
