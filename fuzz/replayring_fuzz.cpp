// Feeds arbitrary bytes to the loader of a saved replay ring: a ring and a
// cursor it takes must hold nothing the playback cannot index with, and a
// refused one must leave the match's ring as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/camera/replay/ringcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Short inputs are spread over a whole ring so that the checks see them.
    std::vector<uint8_t> bytes(sizeof(ReplayRing) + sizeof(ReplayCursor));
    if (size == 0) return 0;
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = data[i % size];
    const uint16_t before = rpCursor.frame;
    const uint8_t why = rpLoadRing(bytes.data(), bytes.size());
    if (why == RP_CHECK_OK) {
        if (rpCheckRing(&rpRing) != RP_CHECK_OK || rpCheckCursor(&rpCursor) != RP_CHECK_OK) __builtin_trap();
        for (uint16_t w : rpCursor.window)
            if (w >= RP_RING_FRAMES) __builtin_trap();
    } else if (rpCursor.frame != before) {
        __builtin_trap();
    }
    if (rpLoadRing(data, size) == RP_CHECK_OK && size != bytes.size()) __builtin_trap();
    return 0;
}
