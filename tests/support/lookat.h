// A view for the effects' off-screen tests: from an eye to a target in
// layer space (y down), depth along +z, set as the renderer's view matrix.
#pragma once
#include <cmath>

#include "render/view/view.h"

inline void lookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
    float f[3] = {tx - ex, ty - ey, tz - ez};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& c : f) c /= fl;
    // right = down x forward, up = forward x right
    float r[3] = {-f[2], 0.0f, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    for (float& c : r) c /= rl;
    const float u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    const float e[3] = {ex, ey, ez};
    float m[16] = {};
    for (int i = 0; i < 3; i++) {
        m[i * 4 + 0] = r[i];
        m[i * 4 + 1] = u[i];
        m[i * 4 + 2] = f[i];
    }
    m[12] = -(e[0] * r[0] + e[1] * r[1] + e[2] * r[2]);
    m[13] = -(e[0] * u[0] + e[1] * u[1] + e[2] * u[2]);
    m[14] = -(e[0] * f[0] + e[1] * f[1] + e[2] * f[2]);
    m[15] = 1.0f;
    grViewSetViewMatrix(m);
}
