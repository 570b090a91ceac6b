// Least bodies until the peer pad exchange is built: lists handed in by tests.
#include "net/transport/peerpad.h"

namespace {
PeerPadState* gLists[2];
}

PeerPadState* netPeerPadList(int side) { return side == 0 || side == 1 ? gLists[side] : nullptr; }
void netInterimSetPeerPadList(int side, PeerPadState* head) {
    if (side == 0 || side == 1) gLists[side] = head;
}
