// Least body until the ball-meeting steering lands: the body stays at its height.
#include "match/actions/common/pending_moverules.h"

void actJumpToBallHeight(int) {}
