// The shadow projectors' projection matrices and the linear fog of the
// shadow draws, as the runtime's light scene hands them over.
#include "render/light.h"

#include <cmath>
#include <cstring>

GrLinearFog grLinearFog;

namespace {
// False for a vector too short to have a direction (left as it is).
bool normalise3(float v[3]) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-6f)) return false;
    for (int i = 0; i < 3; i++) v[i] /= n;
    return true;
}
}  // namespace

void grLookAtProjection(float out[16], const float position[3], const float up[3], float farPlane, int, int) {
    // Row-vector look-at from the position towards the origin.
    float z[3] = {-position[0], -position[1], -position[2]};
    // A projector at the origin looks down +z.
    if (!normalise3(z)) z[2] = 1.0f;
    float x[3];
    // An up along the look has no side to it: the first of two fixed axes that is not along it.
    static const float kSpareUp[2][3] = {{0, 0, 1}, {1, 0, 0}};
    const float* u = up;
    for (int tried = 0;; tried++) {
        x[0] = u[1] * z[2] - u[2] * z[1];
        x[1] = u[2] * z[0] - u[0] * z[2];
        x[2] = u[0] * z[1] - u[1] * z[0];
        if (normalise3(x) || tried == 2) break;
        u = kSpareUp[tried];
    }
    const float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    float view[16] = {x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0, 0, 0, 0, 1};
    for (int c = 0; c < 3; c++) {
        const float* axis = c == 0 ? x : c == 1 ? y : z;
        view[12 + c] = -(axis[0] * position[0] + axis[1] * position[1] + axis[2] * position[2]);
    }
    // A 90-degree perspective from 1 to the far plane.
    const float nearPlane = 1.0f;
    // A far plane on the near one has no depth between them: depth stays 0..1 at w = 1 then.
    const float q = farPlane != nearPlane ? farPlane / (farPlane - nearPlane) : 1.0f;
    const float proj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, q, 1, 0, 0, -nearPlane * q, 0};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += view[i * 4 + k] * proj[k * 4 + j];
            out[i * 4 + j] = s;
        }
}

void grSetFogLinear(float start, float range, float value, float base) {
    // A zero range would divide by zero: the fog then stays flat at the base.
    grLinearFog.slope = range != 0.0f ? (base - value) / range : 0.0f;
    grLinearFog.offset = base - (start + range) * grLinearFog.slope;
    grLinearFog.calls++;
}

void grLinearFogReset() { std::memset(&grLinearFog, 0, sizeof grLinearFog); }
