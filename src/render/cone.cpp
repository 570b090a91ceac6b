// The celebration parts' throw cones.
#include "render/cone.h"

#include <cmath>

#include "render/track.h"
#include "runtime/objmodel.h"

// Turns the four edge directions of a throw cone onto an aim and mixes them into one throw.
// fxConeOfAngle gives the directions about +z, fxConeTurn takes them through a rotation whose rows
// are scaled by the length, and fxConeMix blends the turned set.
void fxConeTurn(const float cone[4][3], const float aim[3], float length, float out[4][4]) {
    constexpr float kForward[3] = {0.0f, 0.0f, 1.0f};
    constexpr float kAt[3] = {0.0f, 0.0f, 0.0f};
    float q[4], turn[16], m[16];
    quatArc(q, kForward, aim);
    grMatrixFromPose(turn, q, kAt);
    const float scale[4] = {length, length, length, 1.0f};
    grMatrixScaleRows(m, turn, scale);
    for (int k = 0; k < 4; k++) {
        for (int a = 0; a < 3; a++) out[k][a] = cone[k][0] * m[a] + cone[k][1] * m[4 + a] + cone[k][2] * m[8 + a];
        out[k][3] = 1.0f;
    }
}

void fxConeOfAngle(float a, float out[4][3]) {
    const float s = std::sin(a), c = std::cos(a);
    const float cone[4][3] = {{0.0f, s, c}, {0.0f, -s, c}, {s, 0.0f, c}, {-s, 0.0f, c}};
    for (int k = 0; k < 4; k++)
        for (int i = 0; i < 3; i++) out[k][i] = cone[k][i];
}

// The weights sum to 2 plus the jitters, so the result is not a unit vector: u = v = 0.5 without
// jitter on a unit cone of 60 degrees gives 2 cos 60 = 1 along the aim.
void fxConeMix(const float e[4][4], float u, float v, const float j[4], float out[3]) {
    const float w[4] = {u + j[0], 1.0f - u + j[1], v + j[2], 1.0f - v + j[3]};
    for (int a = 0; a < 3; a++) out[a] = w[0] * e[0][a] + w[1] * e[1][a] + w[2] * e[2][a] + w[3] * e[3][a];
}
