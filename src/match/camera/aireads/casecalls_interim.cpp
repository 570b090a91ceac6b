// Least body: no free lane is seen, so a touch is noted as a plain touch.
#include "match/camera/aireads/casecalls.h"

int recLaneTest(int) { return 0; }
