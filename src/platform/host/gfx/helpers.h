// The helper library's calls the renderer makes beside the device: program
// assembly, surface loading with conversion and resampling, matrix, vector and
// quaternion arithmetic, and the processor's identity.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"

// Assembles program text into code; on failure the result is an error and
// errors holds "line N: what" (the fault switch refuses every text).
int32_t hostGfxAssembleShader(const char* text, size_t length, uint32_t flags, HgVpProgram* code, char* errors,
                              size_t errorBytes);

// Loads a w x h picture of srcFormat (rows srcPitch bytes apart; palette for
// P8, null otherwise) into a lockable surface of any plain format, resampled
// to its size. Filters: none or point (nearest texel) or linear (the mean of
// the four texels nearest each pixel centre).
enum : uint32_t { HG_FILTER_NONE = 1, HG_FILTER_POINT = 2, HG_FILTER_LINEAR = 3 };
int32_t hostGfxLoadSurfaceFromMemory(HgSurface dst, const void* src, uint32_t srcFormat, uint32_t srcPitch,
                                     const uint32_t* palette, uint32_t srcWidth, uint32_t srcHeight, uint32_t filter);
// Loads the rectangle {left, top, right, bottom} (right and bottom exclusive)
// of src into the whole of dst, resampled as above. Texels of the rectangle
// past src's edge repeat the edge; a rectangle wholly outside src is refused.
int32_t hostGfxLoadSurfaceFromSurface(HgSurface dst, HgSurface src, const int32_t srcRect[4], uint32_t filter);

// Row-vector 4 x 4 matrices. The inverse returns null (and leaves out alone)
// for a singular matrix; det, when given, receives the determinant.
float* hostGfxMatrixMultiply(float out[16], const float a[16], const float b[16]);
float* hostGfxMatrixInverse(float out[16], float* det, const float m[16]);
// A zero vector stays zero.
float* hostGfxVec3Normalize(float out[3], const float v[3]);
// Quaternions as x, y, z, w. out = a then b (b x a in the product's order).
float* hostGfxQuaternionMultiply(float out[4], const float a[4], const float b[4]);
float* hostGfxQuaternionNormalize(float out[4], const float q[4]);
float* hostGfxQuaternionSlerp(float out[4], const float a[4], const float b[4], float t);
float* hostGfxMatrixFromQuaternion(float out[16], const float q[4]);

// The processor's identity: its vendor string (12 characters) and whether
// it has the streaming vector instructions. The forced-plain switch makes the
// vendor read as none and the bit clear.
struct HostCpuInfo {
    bool hasCpuid;
    char vendor[13];
    bool sse;
};
extern bool gHostCpuForcePlain;
HostCpuInfo hostCpuIdentify();
