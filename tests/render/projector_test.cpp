// The shadow projectors' look-at projection: the origin seen from the
// projector at the centre, the far plane at depth 1, and a finite matrix for
// the positions and up vectors a light can give it.
#include <gtest/gtest.h>

#include <cmath>

#include "render/light.h"

namespace {

// (x, y, z, 1) x m, divided by w; w itself in out[3].
void project(const float m[16], const float p[3], float out[4]) {
    float r[4];
    for (int k = 0; k < 4; k++) r[k] = p[0] * m[k] + p[1] * m[4 + k] + p[2] * m[8 + k] + m[12 + k];
    for (int k = 0; k < 3; k++) out[k] = r[k] / r[3];
    out[3] = r[3];
}

TEST(Projector, LooksAtTheOriginWithDepthFromNearToFar) {
    const float position[3] = {0, 0, -10}, up[3] = {0, 1, 0};
    float m[16];
    grLookAtProjection(m, position, up, 100.0f, 0, 0);
    struct Case {
        float p[3];
        float want[4];  // x, y, z after the division, and w
    } cases[] = {
        {{0, 0, 0}, {0, 0, (100.0f / 99.0f) * 0.9f, 10}},  // the origin: the centre, 10 away
        {{1, 2, 0}, {0.1f, 0.2f, (100.0f / 99.0f) * 0.9f, 10}},  // right and up keep their sides
        {{0, 0, 90}, {0, 0, 1, 100}},   // on the far plane
        {{0, 0, -9}, {0, 0, 0, 1}},     // on the near plane, one unit away
    };
    for (const Case& c : cases) {
        float got[4];
        project(m, c.p, got);
        for (int k = 0; k < 4; k++) EXPECT_NEAR(got[k], c.want[k], 1e-4f) << c.p[0] << " " << c.p[1] << " " << c.p[2] << " [" << k << "]";
    }
}

TEST(Projector, AnUpAlongTheLookOrAProjectorAtTheOriginStillGivesAFiniteView) {
    const struct {
        float position[3], up[3], far;
    } cases[] = {
        {{0, 50, 0}, {0, 1, 0}, 999.9f},   // straight above, up along the look
        {{0, 0, 30}, {0, 0, 1}, 999.9f},   // along z, and so is the first spare axis
        {{0, 0, 0}, {0, 1, 0}, 999.9f},    // at the origin
        {{0, 0, -10}, {0, 1, 0}, 1.0f},    // no depth between near and far
    };
    for (const auto& c : cases) {
        float m[16];
        grLookAtProjection(m, c.position, c.up, c.far, 0, 0);
        for (int k = 0; k < 16; k++) ASSERT_TRUE(std::isfinite(m[k])) << c.position[1] << " " << k;
        const float origin[3] = {0, 0, 0};
        float got[4];
        project(m, origin, got);
        const float distance = std::sqrt(c.position[0] * c.position[0] + c.position[1] * c.position[1] +
                                         c.position[2] * c.position[2]);
        if (distance > 0) {
            EXPECT_NEAR(got[0], 0, 1e-5f) << "the origin stays at the centre";
            EXPECT_NEAR(got[1], 0, 1e-5f);
            EXPECT_NEAR(got[3], distance, 1e-3f);
        }
        // The side axis is a unit one: one unit across the look at the origin is 1 / distance on the picture.
        const float side[3] = {m[0], m[4], m[8]};
        EXPECT_NEAR(side[0] * side[0] + side[1] * side[1] + side[2] * side[2], 1.0f, 1e-4f);
    }
}

TEST(Projector, LinearFogSlopeAndOffset) {
    grLinearFogReset();
    grSetFogLinear(10, 40, 0.2f, 1.0f);
    EXPECT_NEAR(grLinearFog.slope, 0.8f / 40, 1e-7f);
    EXPECT_NEAR(grLinearFog.offset, 1.0f - 50 * (0.8f / 40), 1e-6f);
    grSetFogLinear(10, 0, 0.2f, 1.0f);
    EXPECT_EQ(grLinearFog.slope, 0.0f) << "no range: flat";
    EXPECT_EQ(grLinearFog.offset, 1.0f);
    EXPECT_EQ(grLinearFog.calls, 2u);
}

}  // namespace
