// Least bodies of the match presentation's pad count and result page until
// they are built: the pad count is the pads of the pad-control records that hold a side (online
// pad 0 alone); the match counts as finished while the result task
// runs, and quitting a competition match carries no warning. Online the
// line-up sent to the peer is the side alone.
#include "matchui/menupages.h"

#include "match/core/match.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/pausemenu.h"
#include "ui/ui.h"

uint8_t mpResultRoutineDFlag;
uint8_t mpResultNoWaitFlag;
uint8_t mpOnlineSpectator;

namespace {
constexpr int kPads = 8;
constexpr int32_t kOnlineCountDown = 300;  ///< five seconds at 60 Hz
// The line-up packet until the team set-up builds it: the side, and byte 19
// set as the sender marks a packet of the pause.
constexpr int kLineupPacketBytes = 20, kLineupPauseByte = 19;
}  // namespace


int hudPadCount() {
    if (netIsActive()) return 1;  // online only pad 0 plays
    int n = 0;
    for (int p = 0; p < kPads; p++) n += hudPadSide(p) >= 0 ? 1 : 0;
    return n;
}
int lineupSendToPeer(int side) {
    if (!netIsActive()) return 1;
    uint8_t packet[kLineupPacketBytes] = {};
    packet[0] = uint8_t(side);
    packet[kLineupPauseByte] = 1;
    return onlSendLineup(packet, kLineupPacketBytes) != -1 ? 1 : 0;
}
int mpPauseCountDown() { return kOnlineCountDown; }

int hudMatchFinished() { return PauseFlags.resultActive ? 1 : 0; }
int hudCupQuitWarns() { return 0; }
void resOnlineEnd() {}


void mpMenuPagesReset() {
    mpResultRoutineDFlag = mpResultNoWaitFlag = mpOnlineSpectator = 0;
}
