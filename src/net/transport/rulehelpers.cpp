#include "net/transport/rulehelpers.h"

#include <cstdint>

#include "match/core/seqstate.h"
#include "net/transport/padlink.h"
#include "net/transport/restartsync.h"
#include "net/transport/transport.h"

namespace {

bool bothSides(uint32_t flag) { return (netSideFlagsWord(0) & flag) && (netSideFlagsWord(1) & flag); }

bool flagged() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case 10:
    case 14: return netOwnPadRequestBits() != 0;
    case 11: return bothSides(0x4);
    case 23: return bothSides(0x2) || PeerSyncState[0] == 12 || PeerSyncState[0] == 23;
    default: return bothSides(0x2);
    }
}

}  // namespace

int netSideRequestFlagged() {
    if (flagged()) return 1;
    return netCheckEvent(&netEvents, 1, netOwnPlayerId(), 0x06000000u, 0) ? 1 : 0;
}
