// The ADX decoder on arbitrary bytes: the header, then runs over the rest
// into a small ring at positions taken from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/adxb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kRing = 100;
    std::vector<int16_t> ring(2 * (kRing + ADXB_RING_SLACK));
    AdxbHandle* h = adxbCreate(ring.data(), kRing, 0, 0);
    if (!h) return 0;
    const int32_t len = adxbDecodeHeader(h, data, int32_t(size));
    if (len > 0 && size_t(len) <= size) {
        int32_t pos = size > 0 ? data[0] % kRing : 0;
        for (size_t at = size_t(len); at < size;) {
            adxbSetInput(h, data + at, int32_t(size - at), pos, 1000);
            adxbStart(h);
            adxbExec(h);
            adxbExec(h);
            const int32_t used = adxbGetConsumedBytes(h);
            adxbAck(h);
            if (used <= 0) break;
            at += size_t(used);
            pos = (pos + adxbGetProducedSamples(h)) % kRing;
        }
    }
    adxbDestroy(h);
    return 0;
}
