// Least bodies until the online match records are built: no pauses counted
// for anyone, the local node is player 0, the online overlay's state only kept.
#include "net/online/online.h"

uint8_t onlPauseCountLeft[ONL_PLAYERS];

namespace {
int gOverlayState;
}  // namespace

int onlLocalPlayerNumber() { return 0; }
void onlOverlaySetState(int state) { gOverlayState = state; }
int onlOverlayState() { return gOverlayState; }
