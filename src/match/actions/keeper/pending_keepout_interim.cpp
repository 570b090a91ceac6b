// Least bodies until the ready state lands: the frame does nothing, the pad never steers.
#include "match/actions/keeper/pending_keepout.h"

void gkState130Ready(int) {}
int gkPadSteers(int) { return 0; }
