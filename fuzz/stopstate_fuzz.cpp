// Feeds arbitrary bytes to the client's reader of the host's injury stop
// state (packet type 27). The first four bytes give the period's ticks, the
// rest is the packet as it came off the wire.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/camera/records/injurystop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t ticks;
    std::memcpy(&ticks, data, sizeof ticks);
    // Copied so that a read past the packet is a read past its own buffer.
    std::vector<uint8_t> packet(data + 4, data + size);
    InjuryStopPacket out;
    if (injReadStopState(packet.data(), packet.size(), ticks, &out)) {
        if (out.clock > ticks || !(out.restartX == out.restartX)) __builtin_trap();
        for (int i = 0; i < INJ_STOP_PERSONS; i++)
            if (out.shown[i] && out.persons[i].spare) __builtin_trap();
    }
    return 0;
}
