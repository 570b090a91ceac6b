// Least bodies until the online match records are built: no pauses counted
// for anyone, the local node is player 0, the online overlay's state only
// kept, and the network is busy only when a test says so.
#include "net/online/online.h"

uint8_t onlPauseCountLeft[ONL_PLAYERS];

namespace {
int gOverlayState;
int gNetBusy;
}  // namespace

int onlLocalPlayerNumber() { return 0; }
void onlOverlaySetState(int state) { gOverlayState = state; }
int onlOverlayState() { return gOverlayState; }
int onlNetBusy() { return gNetBusy; }
void onlInterimSetNetBusy(int busy) { gNetBusy = busy ? 1 : 0; }
