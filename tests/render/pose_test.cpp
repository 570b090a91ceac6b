// Pose buffers: a blend is the spherical interpolation of the rotations
// along the shorter arc and the straight one of the positions; a root
// matrix turns and moves node 0 only; evaluation without a track keeps the pose.
#include <gtest/gtest.h>

#include <cmath>

#include "render/pose.h"
#include "render/track.h"
#include "render/view/view.h"

namespace {

void aboutY(float q[4], float angle) {
    q[0] = 0;
    q[1] = std::sin(angle / 2);
    q[2] = 0;
    q[3] = std::cos(angle / 2);
}

TEST(PoseBuffers, BlendTakesTheShorterArcAndTheStraightLine) {
    static GrPoseBuffer a{}, b{}, out{};
    a.count = 2;
    b.count = 3;
    const float half = 1.5707964f;
    for (int k = 0; k < 2; k++) {
        aboutY(a.rot[k], 0);
        aboutY(b.rot[k], half);
        a.pos[k][0] = 0;
        b.pos[k][0] = 10;
        b.pos[k][2] = float(k);
    }
    // Node 1's second rotation given as its opposite: the same turn the long way round.
    for (float& c : b.rot[1]) c = -c;
    struct Case {
        float t, angle, x;
    } cases[] = {{0, 0, 0}, {1, half, 10}, {0.5f, half / 2, 5}, {0.25f, half / 4, 2.5f}};
    for (const Case& c : cases) {
        grPoseBlend(&out, &a, &b, c.t);
        EXPECT_EQ(out.count, 2) << "the fewer nodes";
        for (int k = 0; k < 2; k++) {
            float want[4];
            aboutY(want, c.angle);
            const float sign = out.rot[k][3] < 0 ? -1.0f : 1.0f;
            for (int i = 0; i < 4; i++) EXPECT_NEAR(sign * out.rot[k][i], want[i], 1e-5f) << c.t << " node " << k;
            EXPECT_GT(out.rot[k][3] * sign, 0.7f) << "never the long way round";
            EXPECT_NEAR(out.pos[k][0], c.x, 1e-5f);
            EXPECT_NEAR(out.pos[k][2], c.t * float(k), 1e-5f);
        }
    }
    // Into one of its inputs; nearly equal rotations stay unit length.
    aboutY(b.rot[0], 1e-4f);
    grPoseBlend(&a, &a, &b, 0.5f);
    const float* q = a.rot[0];
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f);
    EXPECT_NEAR(q[1], std::sin(0.25e-4f), 1e-6f);
    EXPECT_NEAR(a.pos[0][0], 5.0f, 1e-6f);
}

TEST(PoseBuffers, RootMatrixTurnsAndMovesTheRootOnly) {
    static GrPoseBuffer p{};
    p.count = 2;
    aboutY(p.rot[0], 0);
    aboutY(p.rot[1], 0);
    p.pos[0][0] = 1;
    p.pos[1][0] = 1;
    // A quarter turn about y (row vectors: x goes to -z), then 100 along x.
    const float m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 0, 0, 1};
    grPoseApplyRoot(&p, m);
    EXPECT_NEAR(p.pos[0][0], 100, 1e-5f);
    EXPECT_NEAR(p.pos[0][2], -1, 1e-5f);
    EXPECT_NEAR(std::fabs(p.rot[0][1]), std::sin(0.7853982f), 1e-5f) << "a quarter turn about y";
    EXPECT_NEAR(std::fabs(p.rot[0][3]), std::cos(0.7853982f), 1e-5f);
    EXPECT_EQ(p.pos[1][0], 1.0f) << "only the root";
    EXPECT_EQ(p.rot[1][3], 1.0f);
    // No track to read: the pose stays.
    grPoseEvaluate(&p, 0);
    EXPECT_NEAR(p.pos[0][0], 100, 1e-5f);
    grPoseEvaluate(nullptr, 0);
}

// The root placed by the matrix is the root's own matrix times it, for
// turns that take every path from a matrix to its rotation.
TEST(PoseBuffers, RootMatrixComposesWithTheRootsOwnPlace) {
    const float s = std::sqrt(0.5f);
    const float matrices[][16] = {
        {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 5, 6, 7, 1},    // half turn about x
        {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1},    // half turn about y
        {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -3, 0, 1},   // half turn about z
        {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1},      // a third of a turn about (1, 1, 1)
        {s, s, 0, 0, -s, s, 0, 0, 0, 0, 1, 0, 0, 0, 100, 1},   // an eighth about z
    };
    for (const auto& m : matrices) {
        static GrPoseBuffer p{};
        p.count = 1;
        // The root: a third of a turn about (1, 1, 1) (every part of it in play), at (1, 2, 3).
        const float root[4] = {0.5f, 0.5f, 0.5f, 0.5f}, at[3] = {1, 2, 3};
        for (int k = 0; k < 4; k++) p.rot[0][k] = root[k];
        for (int k = 0; k < 3; k++) p.pos[0][k] = at[k];
        float before[16], want[16], got[16];
        grMatrixFromPose(before, root, at);
        grMatrixMultiply(want, before, m);
        grPoseApplyRoot(&p, m);
        const float* q = p.rot[0];
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);
        grMatrixFromPose(got, p.rot[0], p.pos[0]);
        for (int k = 0; k < 16; k++) EXPECT_NEAR(got[k], want[k], 1e-5f) << m[0] << " " << m[5] << " [" << k << "]";
    }
}

// Two rotations of no length: the blend falls back to no turn at all.
TEST(PoseBuffers, ABlendOfNothingIsNoTurn) {
    static GrPoseBuffer a{}, b{}, out{};
    a.count = b.count = 1;
    grPoseBlend(&out, &a, &b, 0.5f);
    EXPECT_EQ(out.rot[0][3], 1.0f);
    EXPECT_EQ(out.rot[0][0] + out.rot[0][1] + out.rot[0][2], 0.0f);
    // A non-unit pair comes out unit length.
    a.rot[0][0] = 2;
    b.rot[0][0] = 2;
    grPoseBlend(&out, &a, &b, 0.5f);
    EXPECT_NEAR(out.rot[0][0], 1.0f, 1e-6f);
}

}  // namespace
