// Least body until the arriving-ball reaction lands: no receive starts.
#include "match/actions/receive/pending_keepout.h"

uint32_t actReactToArrivingBall(int) { return 0; }
