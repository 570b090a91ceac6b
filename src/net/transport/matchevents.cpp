// The match's own events to the peer: the advantage signal, the injured
// player's treatment events and the scene wait byte. An event goes out as
// the own player's raised event bit, up until the peer has taken it.
#include "net/transport/matchevents.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "net/transport/peerpacket.h"
#include "net/transport/scenewait.h"
#include "net/transport/transport.h"

uint8_t netSceneWaitFlag;

namespace {
constexpr uint8_t kSignalValue = 1;
constexpr uint8_t kMatchEventValue = 100;  // the side's network byte of a started event
}  // namespace

void netSendAdvantageSignal(int code) {
    if (!netIsHost() || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    netRaiseEvent(&netEvents, 0, netOwnPlayerId(), uint32_t(code), 0, kSignalValue);
}

int netSendMatchEvent(int event) {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 1;
    return netRaiseEvent(&netEvents, 0, netOwnPlayerId(), uint32_t(event), 0, kMatchEventValue) ? 0 : 1;
}
