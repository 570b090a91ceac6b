// Least body until the close-down decisions land: nothing is controlled.
#include "match/actions/defend/pending_keepout.h"

int actBallControlToMotion(int, uint32_t, uint32_t) { return 0; }
