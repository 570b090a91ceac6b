#include "match/camera/camrandom.h"

#include "match/core/frame.h"
#include "match/core/random.h"
#include "runtime/fade.h"

namespace {
// The camera borrows the display stream for one draw and gives it back as it
// was, so the shake and everything else on that stream draw as before.
constexpr uint32_t kStream = 0;
constexpr uint16_t kDrawRange = 32767;
uint32_t gSeed = 1;
}  // namespace

int32_t camRandom(int32_t n) {
    const uint32_t kept = sysRandomState(kStream);
    sysRandomSeed(kStream, gSeed);
    const int32_t v = int32_t(sysRandomN(kStream, kDrawRange));
    gSeed = sysRandomState(kStream);
    sysRandomSeed(kStream, kept);
    if (n == 0) return 0;
    return n > 0 ? v % n : (-v) % n;
}

void camSetRandomSeed(uint32_t seed) { gSeed = seed; }
uint32_t camGetRandomSeed() { return gSeed; }

void camReseedOnline() {
    if (!mtOnlineSession()) return;
    // The match core's reseed names the shared seed; the match's own seed
    // word goes back as it was.
    const uint32_t kept = mtGetRandomSeed();
    mtReseedOnline();
    gSeed = mtGetRandomSeed();
    mtSetRandomSeed(kept);
}
