// Least bodies until the match random numbers and trigonometry land: the
// 512-entry Q12 table of negated sines and the two products on it.
#include "match/core/trig.h"

#include <cmath>

namespace {
struct SineTable {
    int16_t v[512];
    SineTable() {
        for (int i = 0; i < 512; ++i) v[i] = static_cast<int16_t>(std::trunc(-4096.0 * std::sin(2.0 * 3.14159265358979323846 * i / 512)));
    }
};
const SineTable& table() {
    static const SineTable t;
    return t;
}
}  // namespace

namespace {
// The product is kept as a signed 32-bit value (wrapping, as the match
// expects) and shifted arithmetically; widened first so the multiply itself
// cannot overflow.
int32_t mul(int idx, int32_t r) { return static_cast<int32_t>(static_cast<int64_t>(table().v[idx]) * r) >> 12; }
}  // namespace

int32_t mtNegSinMul(uint16_t angle, int32_t r) { return mul(angle >> 7, r); }
int32_t mtCosMul(uint16_t angle, int32_t r) { return mul(((angle - 16384) & 65535) >> 7, r); }
