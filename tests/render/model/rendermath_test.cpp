// The float clamp and the planar projection: points go along the light onto the plane.
#include <gtest/gtest.h>

#include "render/model/rendermath.h"
#include "runtime/objmodel.h"

namespace {

void transform(const float m[16], const float p[3], float out[3]) {
    float r[4];
    for (int k = 0; k < 4; k++) r[k] = p[0] * m[k] + p[1] * m[4 + k] + p[2] * m[8 + k] + m[12 + k];
    for (int k = 0; k < 3; k++) out[k] = r[k] / r[3];
}

TEST(RenderMath, ClampAtAndPastBothEnds) {
    const struct {
        float x, want;
    } cases[] = {{5, 3}, {-1, 0}, {3, 3}, {0, 0}, {1.5f, 1.5f}};
    for (const auto& c : cases) EXPECT_EQ(grClampF(c.x, 0, 3), c.want) << c.x;
}

TEST(RenderMath, PlanarProjectionMeetsThePlaneAlongTheLight) {
    struct Case {
        const char* name;
        float light[3];
        float a, b, c;
        int point;
        float p[3], want[3];
    };
    const Case cases[] = {
        {"straight down a direction onto z = 1", {0, 0, 1}, 0, 0, 1, 0, {2, 3, 5}, {2, 3, 1}},
        {"from a light at (0, 0, 10) onto z = 1", {0, 0, 10}, 0, 0, 1, 1, {1, 1, 5}, {1.8f, 1.8f, 1}},
        // Along (1, 0, 1) onto x + y = 1 (a = b = 1): (3, 0, 2) lies 2 past it, so it moves back by (2, 0, 2).
        {"a slanting direction onto a slanting plane", {1, 0, 1}, 1, 1, 0, 0, {3, 0, 2}, {1, 0, 0}},
        // From (0, 2, 0) onto y = 1 (b = 1): the ray to (2, 0, 4) meets it half way.
        {"a light above the plane", {0, 2, 0}, 0, 1, 0, 1, {2, 0, 4}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        float m[16], got[3];
        grBuildPlanarProjection(m, c.light, c.a, c.b, c.c, c.point);
        transform(m, c.p, got);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(got[k], c.want[k], 1e-5f) << c.name << " component " << k;
    }
}

TEST(RenderMath, PlanarProjectionEdges) {
    float m[16];
    // A direction along the plane never meets it: points stay put.
    const float along[3] = {1, 0, 0};
    grBuildPlanarProjection(m, along, 0, 0, 1, 0);
    for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "identity, element " << i;
    // Every point flattened to one height (column 1 all zero above the last row): kept open by a tiny scale.
    const float down[3] = {0, 1, 0};
    grBuildPlanarProjection(m, down, 0, 1, 0, 0);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_EQ(m[5], 1e-8f);
    EXPECT_EQ(m[9], 0.0f);
    EXPECT_EQ(m[13], 1.0f) << "onto y = 1";
    // A column that is not flat stays as computed: along z onto z = 1, y passes through.
    const float onto[3] = {0, 0, 1};
    grBuildPlanarProjection(m, onto, 0, 0, 1, 0);
    EXPECT_EQ(m[5], 1.0f);
    // Down y onto y + c z = 1: column 1 is (0, 0, -c), opened only while c is under 1e-8.
    grBuildPlanarProjection(m, down, 0, 1, 1e-9f, 0);
    EXPECT_EQ(m[5], 1e-8f);
    grBuildPlanarProjection(m, down, 0, 1, 1e-7f, 0);
    EXPECT_EQ(m[5], 0.0f);
    EXPECT_FLOAT_EQ(m[9], -1e-7f);
}

TEST(RenderMath, LockingTheMatricesMarksThemChanged) {
    float nodes[32] = {};
    MeshInstance inst{};
    inst.nodeCount = 2;
    inst.nodeMatrices = nodes;
    EXPECT_EQ(grObjLockMatrices(&inst), nodes);
    EXPECT_EQ(inst.matricesChanged, 1);
    EXPECT_EQ(grObjLockMatrices(nullptr), nullptr);
}

}  // namespace
