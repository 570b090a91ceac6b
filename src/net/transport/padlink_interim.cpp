// Least bodies until the pad link is built: the head records are the lists
// tests hand in, and the flag words are kept here as the status messages
// would leave them.
#include "net/transport/padlink.h"

#include "net/transport/peerpad.h"
#include "net/transport/transport.h"

namespace {
uint32_t gSideFlags[2];
}

uint32_t netGetPadButtons(int side) {
    const PeerPadState* head = netPeerPadList(side);
    return head ? head->pressed : 0;
}

int netOwnPadRequestBits() { return (netGetPadButtons(netOwnSide()) & 0x4008u) ? 1 : 0; }

uint32_t netSetSideFlags(uint32_t bits) { return gSideFlags[netOwnSide()] |= bits; }
void netClearSideFlags(uint32_t bits) { gSideFlags[netOwnSide()] &= ~bits; }
void netPutSideFlags(int side, uint32_t word) {
    if (side == 0 || side == 1) gSideFlags[side] = word;
}
uint32_t netSideFlagsWord(int side) { return side == 0 || side == 1 ? gSideFlags[side] : 0; }
void netSideFlagsReset() { gSideFlags[0] = gSideFlags[1] = 0; }
