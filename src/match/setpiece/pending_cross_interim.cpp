// Least body: the plain kick's middle spin rate.
#include "match/setpiece/pending_cross.h"

#include "match/core/ball.h"

void actSetCurlSpinRate(int) { mtBall->curveCounter = 108; }
