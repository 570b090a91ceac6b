// Least body: a stopped receiver waits for the next frame.
#include "match/ai/pending_hplan.h"

int aiReceiverShouldPlay(int) { return 0; }
