// Feeds arbitrary peer packets to the reader of the online restart records:
// every length, type, situation, spot and check word comes from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/teamai/restartrec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Copied so that a read past the packet is a read past its own buffer.
    std::vector<uint8_t> packet(data, data + size);
    RestartRecord out{};
    const int rc = taiParseRestartRecord(packet.data(), uint32_t(packet.size()), &out);
    if (rc == RESTART_REC_OK && out.type == RESTART_REC_THROW) {
        volatile uint8_t sink = out.thr.kicker;
        (void)sink;
    }
    (void)taiRestartRecErrorText(rc);
    return 0;
}
