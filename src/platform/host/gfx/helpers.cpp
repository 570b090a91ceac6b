// Helper-library stand-ins.
#include "platform/host/gfx/helpers.h"

#include <cstdio>

// Turns shader text into a program, converts and rescales pixels into surfaces, does small matrix,
// vector and quaternion maths, and reports basic CPU features. Pixel loads pass through an
// A8R8G8B8 intermediate: a surface-to-surface copy reads the source, cuts out a rectangle and
// hands it to the memory loader, which filters, encodes and writes it under a lock. The flags in
// hostGfxFaults make assembly or surface copies fail on demand, and gHostCpuForcePlain does the
// like for CPU detection. The maths functions keep no state and return their output pointer,
// except that the inverse returns null when there is none.
int32_t hostGfxAssembleShader(const char* text, size_t length, uint32_t, HgVpProgram* code, char* errors,
                              size_t errorBytes) {
    if (hostGfxFaults.assembleFails) {
        if (errors && errorBytes) std::snprintf(errors, errorBytes, "line 1: the assembler is unavailable");
        return HG_ERR_INVALIDCALL;
    }
    return hostGfxVpAssemble(text, length, code, errors, errorBytes) ? HG_OK : HG_ERR_INVALIDCALL;
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <cpuid.h>

namespace {

// A plain format's bytes for one A8R8G8B8 colour; false for a format written otherwise.
bool encode(uint32_t format, uint32_t c, uint8_t* out) {
    uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    uint32_t v;
    switch (format) {
        case HG_FMT_A8R8G8B8:
        // The X8 format shares this path, so its unused byte carries the source alpha.
        case HG_FMT_X8R8G8B8:
            std::memcpy(out, &c, 4);
            return true;
        case HG_FMT_R5G6B5: v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; break;
        case HG_FMT_X1R5G5B5: v = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; break;
        case HG_FMT_A1R5G5B5: v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; break;
        case HG_FMT_A4R4G4B4:
        // As with X8, the four spare bits of X4R4G4B4 receive alpha, whereas X1R5G5B5 above leaves
        // its spare bit zero.
        case HG_FMT_X4R4G4B4: v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4; break;
        default: return false;
    }
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
    return true;
}

// Bilinear blend of four packed colours, one byte channel at a time, so channel order doesn't
// matter. The first digit of each name is the x step, the second the y step; fx and fy are weights
// from 0 to 1.
uint32_t mix4(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, float fx, float fy) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        float a = float((c00 >> sh) & 255), b = float((c10 >> sh) & 255);
        float c = float((c01 >> sh) & 255), d = float((c11 >> sh) & 255);
        float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        float v = top + (bottom - top) * fy;
        // Adding 0.5 rounds to nearest. A full channel gives 255.5, which truncates to 255, so
        // nothing spills into the next channel.
        out |= uint32_t(v + 0.5f) << sh;
    }
    return out;
}

}  // namespace

// Every argument is checked and the whole source converted before the target is locked, so no
// early return can leave a lock held. The source is stretched to fill the whole target.
int32_t hostGfxLoadSurfaceFromMemory(HgSurface dst, const void* src, uint32_t srcFormat, uint32_t srcPitch,
                                     const uint32_t* palette, uint32_t sw, uint32_t sh, uint32_t filter) {
    uint32_t dw, dh, dstFormat;
    if (!src || sw == 0 || sh == 0 || !hostGfxSurfaceInfo(dst, &dw, &dh, &dstFormat)) return HG_ERR_INVALIDCALL;
    uint32_t bpp = hostGfxFormatBytes(srcFormat);
    // The pitch test is done in 64 bits so that a large width can't wrap and pass. Pitch may
    // exceed the row's bytes; the padding is skipped.
    if (bpp == 0 || (srcFormat == HG_FMT_P8 && !palette) || uint64_t(srcPitch) < uint64_t(sw) * bpp) return HG_ERR_INVALIDCALL;
    if (filter != HG_FILTER_NONE && filter != HG_FILTER_POINT && filter != HG_FILTER_LINEAR) return HG_ERR_INVALIDCALL;
    uint8_t probe[4];
    // Trial encode of one pixel: it rejects target formats encode can't write, which is why the
    // result of the call in the loop below can be ignored.
    if (!encode(dstFormat, 0, probe)) return HG_ERR_INVALIDCALL;
    // The source as A8R8G8B8 first.
    std::vector<uint32_t> argb(size_t(sw) * sh);
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    for (uint32_t y = 0; y < sh; y++)
        for (uint32_t x = 0; x < sw; x++) {
            const uint8_t* p = bytes + size_t(y) * srcPitch + size_t(x) * bpp;
            // For P8 the byte is an index, so the palette must reach at least the highest index
            // present in the source.
            argb[size_t(y) * sw + x] = srcFormat == HG_FMT_P8 ? palette[*p] : hostGfxPixelToArgb(srcFormat, p);
        }
    void* bits = nullptr;
    uint32_t pitch = 0;
    HgTexture owner = 0;
    uint32_t level = 0;
    bool viaTexture = hostGfxSurfaceOwner(dst, &owner, &level);
    // A surface that belongs to a texture is locked through that texture and its level, and the
    // unlock at the end must take the same route.
    int32_t r = viaTexture ? hostGfxLockTexture(owner, level, &bits, &pitch) : hostGfxLockSurface(dst, &bits, &pitch);
    if (r != HG_OK) return r;
    uint32_t dbpp = hostGfxFormatBytes(dstFormat);
    for (uint32_t y = 0; y < dh; y++)
        for (uint32_t x = 0; x < dw; x++) {
            uint32_t c;
            // Pixel centres of the target in source texels.
            float fx = (float(x) + 0.5f) * float(sw) / float(dw) - 0.5f;
            // Halving the resolution ratio shows the offsets: 2 source texels over 4 target pixels
            // put x = 0 at -0.25 and x = 1 at 0.25, a quarter of the way from texel 0 to texel 1.
            // With equal sizes the position is the pixel's own index.
            float fy = (float(y) + 0.5f) * float(sh) / float(dh) - 0.5f;
            if (filter == HG_FILTER_LINEAR) {
                float x0f = std::floor(fx), y0f = std::floor(fy);
                int x0 = int(x0f), y0 = int(y0f);
                // Neighbours beyond the border repeat the edge texel. At position -0.25 the pair
                // is -1 and 0, both read as texel 0, so the edge colour comes out unchanged.
                auto at = [&](int xx, int yy) {
                    xx = xx < 0 ? 0 : xx >= int(sw) ? int(sw) - 1 : xx;
                    yy = yy < 0 ? 0 : yy >= int(sh) ? int(sh) - 1 : yy;
                    return argb[size_t(yy) * sw + size_t(xx)];
                };
                // The weights come from the unclamped floor, which keeps them from 0 up to 1 even
                // at the borders.
                c = mix4(at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx - x0f, fy - y0f);
            } else {
                // NONE and POINT both land here and pick one texel by integer scaling, with 64-bit
                // products against overflow. From 4 texels to 2 pixels, x = 1 takes texel 2.
                uint32_t sx = uint32_t(uint64_t(x) * sw / dw), sy = uint32_t(uint64_t(y) * sh / dh);
                c = argb[size_t(sy) * sw + sx];
            }
            encode(dstFormat, c, static_cast<uint8_t*>(bits) + size_t(y) * pitch + size_t(x) * dbpp);
        }
    return viaTexture ? hostGfxUnlockTexture(owner, level) : hostGfxUnlockSurface(dst);
}

// srcRect holds left, top, right, bottom, with right and bottom exclusive. The source is read
// completely before the target is locked.
int32_t hostGfxLoadSurfaceFromSurface(HgSurface dst, HgSurface src, const int32_t srcRect[4], uint32_t filter) {
    uint32_t sw = 0, sh = 0;
    if (!srcRect || !hostGfxSurfaceSize(src, &sw, &sh) || hostGfxFaults.surfaceCopyFails) return HG_ERR_INVALIDCALL;
    // Widened to 64 bits so that the differences and offsets below can't overflow.
    const int64_t l = srcRect[0], t = srcRect[1], r = srcRect[2], b = srcRect[3];
    // The rectangle must be non-empty and overlap the source, but it may stick out on any side.
    if (r <= l || b <= t || l >= int64_t(sw) || t >= int64_t(sh) || r <= 0 || b <= 0) return HG_ERR_INVALIDCALL;
    std::vector<uint32_t> whole(size_t(sw) * sh);
    if (!hostGfxReadSurface(src, whole.data(), whole.size())) return HG_ERR_INVALIDCALL;
    const uint32_t w = uint32_t(r - l), h = uint32_t(b - t);
    std::vector<uint32_t> part(size_t(w) * h);
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            // Parts outside the source repeat its edge. For a source 4 wide, left -1 and right 5
            // give six columns: 0, 0, 1, 2, 3, 3.
            const int64_t sx = std::clamp<int64_t>(l + x, 0, int64_t(sw) - 1);
            const int64_t sy = std::clamp<int64_t>(t + y, 0, int64_t(sh) - 1);
            part[size_t(y) * w + x] = whole[size_t(sy) * sw + size_t(sx)];
        }
    return hostGfxLoadSurfaceFromMemory(dst, part.data(), HG_FMT_A8R8G8B8, w * 4, nullptr, w, h, filter);
}

// Element r * 4 + c is row r, column c. With row vectors the product applies a first, then b. The
// result is built in a local array, so out may be a or b.
float* hostGfxMatrixMultiply(float out[16], const float a[16], const float b[16]) {
    float m[16];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            m[r * 4 + c] = a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
    std::memcpy(out, m, sizeof m);
    return out;
}

// Divides the transposed cofactors by the determinant. For a diagonal of 2, 2, 2, 1, inv[0] is 4
// and d is 8, giving 0.5. Since m is copied first, out may be m.
float* hostGfxMatrixInverse(float out[16], float* det, const float m[16]) {
    // Cofactors in double, so that near-singular matrices keep their digits.
    double inv[16], a[16];
    for (int i = 0; i < 16; i++) a[i] = m[i];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, reusing the cofactors already in the first column of inv.
    double d = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det) *det = float(d);
    // det has been written by now, but out is left untouched when null is returned.
    if (d == 0.0 || !std::isfinite(d)) return nullptr;
    for (int i = 0; i < 16; i++) out[i] = float(inv[i] / d);
    return out;
}

// A zero vector stays zero instead of dividing by zero. The scale is fixed before the first write,
// so out may be v.
float* hostGfxVec3Normalize(float out[3], const float v[3]) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    float k = len > 0.0f ? 1.0f / len : 0.0f;
    out[0] = v[0] * k, out[1] = v[1] * k, out[2] = v[2] * k;
    return out;
}

// Components are x, y, z, w. The order matches hostGfxMatrixMultiply: for unit quaternions, the
// matrix of this product is the matrix of a times the matrix of b.
float* hostGfxQuaternionMultiply(float out[4], const float a[4], const float b[4]) {
    // The rotation a followed by b: the Hamilton product b a.
    const float q[4] = {b[3] * a[0] + b[0] * a[3] + b[1] * a[2] - b[2] * a[1],
                        b[3] * a[1] - b[0] * a[2] + b[1] * a[3] + b[2] * a[0],
                        b[3] * a[2] + b[0] * a[1] - b[1] * a[0] + b[2] * a[3],
                        b[3] * a[3] - b[0] * a[0] - b[1] * a[1] - b[2] * a[2]};
    std::memcpy(out, q, sizeof q);
    return out;
}

float* hostGfxQuaternionNormalize(float out[4], const float q[4]) {
    float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    float k = len > 0.0f ? 1.0f / len : 0.0f;
    for (int i = 0; i < 4; i++) out[i] = q[i] * k;
    return out;
}

// Expects unit quaternions and doesn't renormalise the result. Halfway from (0, 0, 0, 1) to (0, 0,
// 1, 0) the angle is 90 degrees and both weights are about 0.707, giving (0, 0, 0.707, 0.707).
float* hostGfxQuaternionSlerp(float out[4], const float a[4], const float b[4], float t) {
    float cosom = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = 1.0f;
    // q and -q are the same rotation, so flipping b's sign loses nothing; at t = 1 the result may
    // then be -b.
    if (cosom < 0.0f) cosom = -cosom, sign = -1.0f;  // the shorter way round
    float k0 = 1.0f - t, k1 = t;
    // Nearly equal inputs keep the linear weights, because the sine would approach zero as a
    // divisor and rounding could push the cosine above 1, outside the domain of acos.
    if (cosom < 0.9999f) {
        float om = std::acos(cosom), s = std::sin(om);
        k0 = std::sin((1.0f - t) * om) / s;
        k1 = std::sin(t * om) / s;
    }
    float q[4];
    for (int i = 0; i < 4; i++) q[i] = a[i] * k0 + b[i] * k1 * sign;
    std::memcpy(out, q, sizeof q);
    return out;
}

// Expects a unit quaternion and lays the rotation out for row vectors. For (0, 0, 0.707, 0.707),
// m[1] is about 1 and m[4] about -1, so the x axis turns to y.
float* hostGfxMatrixFromQuaternion(float out[16], const float q[4]) {
    float x = q[0], y = q[1], z = q[2], w = q[3];
    const float m[16] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
                         2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
                         2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
                         0,                       0,                       0,                       1};
    std::memcpy(out, m, sizeof m);
    return out;
}

// When true, hostCpuIdentify skips the query and reports a CPU without CPUID.
bool gHostCpuForcePlain;

HostCpuInfo hostCpuIdentify() {
    HostCpuInfo info{};
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (gHostCpuForcePlain || !__get_cpuid(0, &a, &b, &c, &d)) return info;
    info.hasCpuid = true;
    // Leaf 0 returns the 12 vendor characters in the order EBX, EDX, ECX, hence d before c.
    std::memcpy(info.vendor, &b, 4);
    std::memcpy(info.vendor + 4, &d, 4);
    std::memcpy(info.vendor + 8, &c, 4);
    // Leaf 0 left the highest supported leaf in a, which is tested before the second call
    // overwrites it. Bit 25 of EDX in leaf 1 is the SSE flag.
    if (a >= 1 && __get_cpuid(1, &a, &b, &c, &d)) info.sse = (d >> 25) & 1;
    return info;
}
