#include "render/model/rendermath.h"

#include <cmath>
#include <cstring>

#include "runtime/objmodel.h"

namespace {
// Below this, a column that would flatten every point to one height is kept open.
constexpr float kFlatColumn = 1e-8f;
}  // namespace

float grClampF(float x, float lo, float hi) {
    if (x < lo) return lo;
    return x <= hi ? x : hi;
}

void grBuildPlanarProjection(float out[16], const float light[3], float a, float b, float c, int pointLight) {
    const float lx = light[0], ly = light[1], lz = light[2];
    const float d = a * lx + b * ly + c * lz;
    float (*m)[4] = reinterpret_cast<float (*)[4]>(out);
    if (pointLight) {
        // P maps to (P (1 - d) + L (n.P - 1)) / (n.P - d): where the ray from L through P meets the plane.
        const float k = 1.0f - d;
        const float rows[4][4] = {{a * lx + k, a * ly, a * lz, a},
                                  {b * lx, b * ly + k, b * lz, b},
                                  {c * lx, c * ly, c * lz + k, c},
                                  {-lx, -ly, -lz, k - 1.0f}};
        std::memcpy(out, rows, sizeof rows);
        return;
    }
    if (d == 0.0f) {
        // Light along the plane: no point reaches it; leave points where they are.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::memcpy(out, identity, sizeof identity);
        return;
    }
    // P maps to P - L (n.P - 1) / d.
    const float s = -1.0f / d;
    const float rows[4][4] = {{(a * lx - d) * s, a * ly * s, a * lz * s, 0},
                              {b * lx * s, (b * ly - d) * s, b * lz * s, 0},
                              {c * lx * s, c * ly * s, (c * lz - d) * s, 0},
                              {-lx * s, -ly * s, -lz * s, 1}};
    std::memcpy(out, rows, sizeof rows);
    if (std::fabs(m[0][1]) < kFlatColumn && std::fabs(m[1][1]) < kFlatColumn && std::fabs(m[2][1]) < kFlatColumn)
        m[1][1] = kFlatColumn;
}

float* grObjLockMatrices(MeshInstance* inst) {
    if (!inst) return nullptr;
    inst->matricesChanged = 1;
    return inst->nodeMatrices;
}
