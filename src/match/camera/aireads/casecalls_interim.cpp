// Least body of a lane test no rule describes beyond its caller's one line:
// no free lane is seen, so a touch is noted as a plain touch.
#include "match/camera/aireads/casecalls.h"

int recLaneTest(int) { return 0; }
