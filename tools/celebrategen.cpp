// The celebration effects' textures, drawn as strengths over a white ramp
// palette (the effects colour them by their vertices).
#include "celebrategen.h"

#include <algorithm>
#include <cmath>

#include "objpack.h"
#include "render/fireworks.h"
#include "render/splash.h"

namespace {

// Entry i white at i / 255 of full strength, its alpha the same share of
// opaque (128).
std::vector<uint8_t> whiteRamp() {
    std::vector<uint8_t> pal(1024, 0);
    for (int i = 0; i < 256; i++) {
        for (int c = 0; c < 3; c++) pal[size_t(4 * i + c)] = 255;
        pal[size_t(4 * i + 3)] = uint8_t(128 * i / 255);
    }
    return pal;
}

float disc(float x, float y, float cx, float cy, float r) {
    const float d = std::hypot(x - cx, y - cy) / r;
    return d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
}

// A fixed stream of numbers in 0..1, so the pictures come out the same every build.
struct Scatter {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
};

template <typename Shape>
PackBytes picture(uint32_t number, int size, Shape shape) {
    std::vector<uint8_t> px(size_t(size) * size_t(size));
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float v = shape((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            px[size_t(y) * size_t(size) + size_t(x)] = uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        }
    return packTexture8(number, size, size, px, whiteRamp());
}

// The burst: a hot core with sixteen rays reaching to the rim.
float burst(float x, float y) {
    constexpr float kRays = 16.0f;
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy) * 2.0f;
    if (r >= 1.0f) return 0.0f;
    const float ray = std::pow(std::fabs(std::cos(std::atan2(dy, dx) * kRays / 2.0f)), 12.0f);
    return std::max(disc(x, y, 0.5f, 0.5f, 0.22f), ray * (1.0f - r) * 0.9f + (1.0f - r) * 0.25f);
}

// The burst's end: sparks scattered over a ring, brighter toward the rim.
struct FadeSparks {
    float pos[48][2];
    FadeSparks() {
        Scatter s{11005};
        for (auto& p : pos) {
            const float a = s.next() * 6.2831855f, r = 0.22f + s.next() * 0.24f;
            p[0] = 0.5f + r * std::cos(a);
            p[1] = 0.5f + r * std::sin(a);
        }
    }
    float operator()(float x, float y) const {
        float v = 0.0f;
        for (const auto& p : pos) v = std::max(v, disc(x, y, p[0], p[1], 0.035f));
        return v;
    }
};

// The shared sheet, 128 square: its top-left 64 x 32 holds spray and clumps
// (the splash's strip reads it 0..0.5 across and 0..0.25 down, its outer
// edge along the top; a clod reads an eighth of the width of the top half),
// and the top-right 8 x 8 cell a snowflake.
constexpr int kSheet = 128;
struct Sheet {
    float blobs[90][3];
    Sheet() {
        Scatter s{11009};
        for (auto& b : blobs) {
            b[0] = s.next() * 0.5f;
            b[1] = s.next() * s.next() * 0.25f;  // thicker toward the top
            b[2] = 0.012f + s.next() * 0.02f;
        }
    }
    float operator()(float x, float y) const {
        if (x >= 0.9375f && y < 0.0625f) return std::sqrt(disc(x, y, 0.96875f, 0.03125f, 0.03125f));
        if (x >= 0.5f || y >= 0.25f) return 0.0f;
        float v = 0.0f;
        for (const auto& b : blobs) v = std::max(v, std::sqrt(disc(x, y, b[0], b[1], b[2])));
        return std::max(v, 0.35f * (1.0f - y / 0.25f));
    }
};

}  // namespace

std::vector<PackBytes> celebrationTextures() {
    return {picture(FX_FIREWORK_TEXTURE, 64, burst), picture(FX_FIREWORK_FADE_TEXTURE, 64, FadeSparks{}),
            picture(FX_SPLASH_TEXTURE, kSheet, Sheet{})};
}

std::vector<uint32_t> celebrationTextureNumbers() {
    return {FX_FIREWORK_TEXTURE, FX_FIREWORK_FADE_TEXTURE, FX_SPLASH_TEXTURE};
}
