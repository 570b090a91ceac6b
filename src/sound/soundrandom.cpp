#include "sound/soundrandom.h"

namespace {
uint32_t gState = 1;
}  // namespace

// A zero state would stay zero: it becomes 1, as the runtime's streams do.
void sndRandomSeed(uint32_t seed) { gState = seed ? seed : 1; }

// The runtime streams' xorshift step, scaled to 0..n-1.
uint32_t sndRandom(uint16_t n) {
    if (n == 0) return 0;
    const uint32_t t = gState ^ (gState << 17);
    gState = t ^ (t >> 15);
    const uint32_t r = static_cast<uint32_t>(static_cast<double>(gState) * (1.0 / 4294967296.0) * n);
    return r < n ? r : n - 1u;
}
