/*
 * Decides whether the current situation's request stands, from the own pad, both sides' flag words
 * or the peer's state bytes. Only when that fails does it look at the match events.
 */
#include "net/transport/rulehelpers.h"

#include <cstdint>

#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "net/transport/padlink.h"
#include "net/transport/restartsync.h"
#include "net/transport/transport.h"

namespace {

bool bothSides(uint32_t flag) { return (netSideFlagsWord(0) & flag) && (netSideFlagsWord(1) & flag); }

bool flagged() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_10_SCRIPTED_RESTART:
    case SIT_14_HIGHLIGHTS: return netOwnPadRequestBits() != 0;
    case SIT_11_REPLAY: return bothSides(0x4);
    // The peer's stage in 12 or 23 is enough alone, without either side's flag.
    case SIT_23_POST_STOPPAGE_SCENE: return bothSides(0x2) || PeerSyncState[0] == 12 || PeerSyncState[0] == 23;
    default: return bothSides(0x2);
    }
}

}  // namespace

int netSideRequestFlagged() {
    if (flagged()) return 1;
    return netCheckEvent(&netEvents, 1, netOwnPlayerId(), 0x06000000u, 0) ? 1 : 0;
}
