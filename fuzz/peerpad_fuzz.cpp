// Feeds arbitrary received peer pad states to the match input block: every
// slot byte, button word and axis byte comes from the input, split into
// records of 25 bytes that alternate between the two sides' lists.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "match/control/padinput.h"
#include "net/transport/peerpad.h"

namespace {
constexpr size_t kRecordBytes = 25;  // slot, four words, eight axis bytes
constexpr size_t kMaxRecords = 32;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PeerPadState records[kMaxRecords]{};
    PeerPadState* heads[2] = {nullptr, nullptr};
    PeerPadState* tails[2] = {nullptr, nullptr};
    size_t n = 0;
    for (; n < kMaxRecords && (n + 1) * kRecordBytes <= size; n++) {
        const uint8_t* b = data + n * kRecordBytes;
        PeerPadState& r = records[n];
        r.padSlot = b[0];
        r.fresh = 1;
        std::memcpy(&r.held, b + 1, 4);
        std::memcpy(&r.repeat, b + 5, 4);
        std::memcpy(&r.pressed, b + 9, 4);
        std::memcpy(&r.released, b + 13, 4);
        std::memcpy(r.analog, b + 17, 8);
        const int side = int(n & 1);
        if (tails[side]) tails[side]->next = &r;
        else heads[side] = &r;
        tails[side] = &r;
    }
    netInterimSetPeerPadList(0, heads[0]);
    netInterimSetPeerPadList(1, heads[1]);
    taiFillInputFromPeers();
    taiUpdateStickStates();
    for (uint32_t pad = 0; pad < 9; pad++) {
        volatile uint32_t v = plGetSlotWordA(pad) + plGetSlotStrength(pad) + plGetSlotDirBits(pad);
        (void)v;
    }
    netInterimSetPeerPadList(0, nullptr);
    netInterimSetPeerPadList(1, nullptr);
    return 0;
}
