// Feeds arbitrary peer packets to the client's snapshot decoders and then runs
// the client's correction frames on what they left. The first byte picks the
// kind and the situation, the rest is the packet as it came off the wire, so
// every person, slot and motion byte the decoders index by comes from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/netclient.h"
#include "match/core/netcorrect.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "net/transport/netstate.h"
#include "render/fade.h"
#include "runtime/motion.h"

namespace {

using ApplyFn = int (*)(const uint8_t*, uint32_t);
const ApplyFn kKinds[] = {mtSnapApplyA, mtSnapApplyB, mtSnapApplyC, mtSnapApplyD, mtSnapApplyE};
const uint8_t kSituations[] = {0, 1, 2, 4, 8, 9, 24, 28};

void freshClient(uint8_t pick) {
    mtMatchStateReset();
    sysMotionBankReset();
    plPadControlReset();
    mtSnapStateReset();
    netStateReset();
    netGetLocalNode()->playerId = 2;
    netInitEventMasks(&netEvents);
    if (pick & 0x80) netRaiseEvent(&netEvents, 0, 2, 7, 1, 0);
    grFadeSetLevel(pick & 0x40 ? 128.0f : 0.0f);
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].index = uint8_t(i);
        mtPersons[i].motion = mtMotionCtrl(i);
        mtPersons[i].motion->active = uint8_t(i % 5 != 4);  // a few persons off the pitch
    }
    mtSetSeqState(0, 4);
    mtSetSeqState(1, kSituations[(pick >> 3) & 7]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t pick = data[0];
    freshClient(pick);
    // Copied so that a read past the packet is a read past its own buffer.
    std::vector<uint8_t> packet(data + 1, data + size);
    kKinds[(pick & 7) % 5](packet.data(), uint32_t(packet.size()));
    mtSnapPeerState(packet.data(), uint32_t(packet.size()));
    for (int f = 0; f < 14; f++) mtSnapClientSituation(1, nullptr);
    mtSnapClearApplied();
    return 0;
}
