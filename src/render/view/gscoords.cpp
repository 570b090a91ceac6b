// Console screen coordinates to render-target pixels, device depth and
// normalised texture coordinates.
#include "render/view/gscoords.h"

#include <cmath>

#include "platform/win32/device.h"

namespace {

constexpr float kDepthStep = 1.5259255e-5f;  // 1 / 65534
constexpr uint32_t kUvDigits = 5;

}  // namespace

// A fraction of one half or more is left in place, not rounded up: 10.25 gives 10, 10.5 stays
// 10.5.
float grGsSnap(float p) {
    const float whole = std::floor(p);
    return p - whole < 0.5f ? whole : p;
}

// The left picture edge, 2048 - 256 = 1792, maps to pixel 0; x = 0x8000 is 2048 and lands at half
// the target width.
float grGsToScreenX(uint32_t x) {
    const float w = float(pcGetRenderWidth());
    return grGsSnap(w * (float(x & 0xffffu) / 16.0f - 2048.0f + 256.0f) / 512.0f);
}

float grGsToScreenY(uint32_t y) {
    const float h = float(pcGetRenderHeight());
    return grGsSnap(h * (float(y & 0xffffu) / 16.0f - 2048.0f + 224.0f) / 448.0f);
}

float grGsDepthToZ(int32_t depth) {
    if (depth < 1) depth = 1;
    if (depth > 65535) depth = 65535;
    return 1.0f - float(depth - 1) * kDepthStep;
}

// numerator * 10^digits must fit 32 bits, as 1023 * 100000 does. 1 over 3 to 5 digits: 100001 / 3
// = 33333, so 0.33333.
float grFixedRatio(uint32_t digits, uint32_t numerator, uint32_t denominator) {
    if (denominator == 0) return 0.0f;
    uint32_t p = 1;
    for (uint32_t i = 0; i < digits; i++) p *= 10;
    const uint32_t q = (numerator * p + denominator / 2) / denominator;
    return float(q % p) / float(p) + float(q / p);
}

// The shift drops the four fraction bits, so whole texels count.
float grGsUvToU(uint64_t uv, uint32_t width) { return grFixedRatio(kUvDigits, uint32_t(uv >> 4) & 0x3ffu, width); }
float grGsUvToV(uint64_t uv, uint32_t height) { return grFixedRatio(kUvDigits, uint32_t(uv >> 20) & 0x3ffu, height); }
