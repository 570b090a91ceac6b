/*
 * Every match draw loads gSeed into stream 1, takes one value from the runtime generator and
 * stores the stream's state back in gSeed. Setting or syncing the seed beforehand therefore fixes
 * the whole sequence that follows. The other parts leave the seed alone: a referee bias worked out
 * from an official's profile, and rotations that read a sine table filled during static
 * initialisation.
 */
#include "match/core/random.h"

#include <cmath>

#include "match/core/officials.h"
#include "runtime/fade.h"

uint8_t mtVenueFlag;
int8_t mtRefereeBias;
uint8_t mtConditionA;
uint8_t mtConditionB;

namespace {

// The match draws only through random stream 1.
constexpr uint32_t kStream = 1;
uint32_t gSeed;

int16_t gSine[512];
struct SineInit {
    SineInit() {
        for (int i = 0; i < 512; i++)
            gSine[i] = static_cast<int16_t>(std::trunc(-4096.0 * std::sin(2.0 * M_PI * i / 512.0)));
    }
} sineInit;

int32_t draw() {
    sysRandomSeed(kStream, gSeed);
    const int32_t v = static_cast<int32_t>(sysRandomN(kStream, 32767));
    gSeed = sysRandomState(kStream);
    return v;
}

// v reduced to n as the truncating remainder; a negative n gives n+1..0.
int32_t reduce(int32_t v, int32_t n) { return n > 0 ? v % n : (-v) % n; }

}  // namespace

const int16_t* mtSineTable() { return gSine; }

void mtSetRandomSeed(uint32_t seed) { gSeed = seed; }
uint32_t mtGetRandomSeed() { return gSeed; }

uint32_t mtSyncRandomSeed() {
    gSeed = sysRandomState(kStream);
    return gSeed;
}

int32_t mtRandom(int32_t n) {
    const int32_t v = draw();
    return n == 0 ? 0 : reduce(v, n);
}

int32_t mtRandomSpread(int32_t n) {
    // For n = 3 both draws reduce to 0..3 and their difference lies in -3..3, with 0 the
    // likeliest. n == -1 would make m zero and divide by it, so it answers 0, but still uses up
    // both draws.
    const int32_t m = n + 1;
    const int32_t a = draw();
    const int32_t d = n == -1 ? 0 : reduce(a, m);
    const int32_t b = draw();
    return n == -1 ? d : d - reduce(b, m);
}

int mtChance(int16_t percent) { return draw() % 100 < percent; }

int8_t refBiasFromProfile(int8_t p, int a, int b) {
    const float x = ((((p + 50) * 0.01010101f - 0.5f + (6 * a - b) * 0.055555556f) * 0.5f + 0.5f) * 99.0f - 50.0f);
    return static_cast<int8_t>(static_cast<int32_t>(x));
}

int8_t refComputeBias(int official) {
    if (!mtVenueFlag) return 0;
    const uint8_t* profile = recGetOfficialProfile(official);
    const int8_t p = static_cast<int8_t>(profile[21]);
    return refBiasFromProfile(p, mtConditionA, mtConditionB);
}

int32_t mtNegSinMul(uint32_t angle, int32_t r) {
    const int32_t t = gSine[(angle & 0xffffu) >> 7];
    return static_cast<int32_t>((static_cast<int64_t>(t) * r) >> 12);
}

int32_t mtCosMul(uint32_t angle, int32_t r) {
    // Going back a quarter turn makes the table's negative sine a cosine: angle 0 reads entry 384,
    // which holds 4096, so r comes back whole.
    const int32_t t = gSine[((angle - 16384u) & 0xffffu) >> 7];
    return static_cast<int32_t>((static_cast<int64_t>(t) * r) >> 12);
}

float mtWrapRadians(float a) {
    constexpr float kPi = 3.14159265f;
    constexpr float kTwoPi = 6.28318531f;
    if (a > kPi) return a - kTwoPi;
    if (a < -kPi) return a + kTwoPi;
    return a;
}

void mtRandomReset() {
    gSeed = 0;
    mtVenueFlag = 0;
    mtRefereeBias = 0;
    mtConditionA = mtConditionB = 0;
}
