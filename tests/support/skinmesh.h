// A skinned limb for the program tests and benchmark: a tube of rings around
// the y axis, its lower half on bone 0 and its upper half on bone 1, blended
// across the middle; with the constants the person's program reads.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "support/vprograms.h"

// The person program's vertex: position, weights and bone indices as packed
// colours, normal, one coordinate set.
struct TestSkinVertex {
    float x, y, z;
    uint32_t weights, bones;
    float nx, ny, nz;
    float u, v;
};
// The same vertex for the fixed-function baseline (HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_TEX1).
struct TestPlainVertex {
    float x, y, z, nx, ny, nz, u, v;
};

struct TestSkinMesh {
    std::vector<TestSkinVertex> vertices;
    std::vector<TestPlainVertex> plain;
    std::vector<uint16_t> indices;
};

// rings x segments vertices, height 2 from y = -1, radius r.
inline TestSkinMesh c9SkinMesh(int rings, int segments, float r) {
    TestSkinMesh m;
    for (int i = 0; i < rings; i++) {
        float t = float(i) / float(rings - 1), y = -1.0f + 2.0f * t;
        // Bone 1's weight rises from 0 to 1 across the middle third.
        float w1 = t < 1.0f / 3 ? 0.0f : t > 2.0f / 3 ? 1.0f : (t - 1.0f / 3) * 3.0f;
        uint32_t b1 = uint32_t(w1 * 255.0f + 0.5f), b0 = 255 - b1;
        for (int j = 0; j < segments; j++) {
            float a = 6.2831853f * float(j) / float(segments), cx = std::cos(a), sz = std::sin(a);
            m.vertices.push_back(TestSkinVertex{r * cx, y, r * sz, b0 << 16 | b1 << 8, 0u << 16 | 1u << 8, cx, 0, sz,
                                                float(j) / float(segments), t});
            m.plain.push_back(TestPlainVertex{r * cx, y, r * sz, cx, 0, sz, float(j) / float(segments), t});
        }
    }
    for (int i = 0; i + 1 < rings; i++)
        for (int j = 0; j < segments; j++) {
            uint16_t a = uint16_t(i * segments + j), b = uint16_t(i * segments + (j + 1) % segments);
            uint16_t c = uint16_t(a + segments), d = uint16_t(b + segments);
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

// Row-vector matrices.
inline void c9RotateZ(float m[16], float angle, float tx, float ty, float tz) {
    float c = std::cos(angle), s = std::sin(angle);
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1};
    std::memcpy(m, r, sizeof r);
}

// Bone 0 still, bone 1 bent by `bend` about the tube's middle; the view and
// projection of a camera 4 units back (zoomed by zoom); light from the upper left and front.
inline void c9SkinConstants(float c[96][4], float bend, float offsetX, float zoom = 1.0f) {
    std::memset(c, 0, sizeof(float) * 96 * 4);
    float still[16], bent[16];
    c9RotateZ(still, 0, 0, 0, 0);
    c9RotateZ(bent, bend, 0, 0, 0);
    c9BoneInto(c, 0, still);
    c9BoneInto(c, 1, bent);
    const float wvp[16] = {1.2f * zoom, 0, 0, 0, 0, 1.6f * zoom, 0, 0, 0, 0, 1.0f / 3.0f, 1, offsetX, 0, 1.0f, 4};
    c9TransposedInto(c, 58, wvp);
    const float k57[4] = {0.0f, 0.25f, 765.03f, 0.5f};
    std::memcpy(c[57], k57, 16);
    const float fog[4] = {0, 0, 0, 1};  // no fog
    std::memcpy(c[67], fog, 16);
    const float ambient[4] = {0.2f, 0.2f, 0.25f, 1}, colour[4] = {0.9f, 0.8f, 0.7f, 1}, one[4] = {1, 1, 1, 1};
    std::memcpy(c[68], ambient, 16);
    std::memcpy(c[69], colour, 16);
    std::memcpy(c[72], one, 16);
    const float dir[4] = {-0.48f, 0.6f, -0.64f, 1}, light[4] = {0.8f, 0.8f, 0.8f, 1};
    std::memcpy(c[95], dir, 16);
    std::memcpy(c[94], light, 16);
}
