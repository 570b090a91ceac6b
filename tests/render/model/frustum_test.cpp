// The view tests: spheres against the side planes and the near and far
// distances, boxes and point hulls against the clip planes, in both forms.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "render/model/frustum.h"
#include "render/view/frame.h"
#include "render/view/view.h"

namespace {

class Frustum : public ::testing::Test {
protected:
    void SetUp() override {
        grViewReset();
        grRenderBaseReset();
        grViewSetScreenSize(640, 480);
        grViewSetProjDistance(320);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        grViewSetViewMatrix(identity);
        grBuildFrustumPlanes();
        clip(identity);
    }
    void TearDown() override { grRenderBaseReset(); }
    static void clip(const float m[16]) { std::memcpy(grFrustum.clip, m, sizeof grFrustum.clip); }
    static GrBoundBox box(float x0, float y0, float z0, float x1, float y1, float z1) {
        GrBoundBox b{};
        const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
        std::memcpy(b.min, lo, sizeof lo);
        std::memcpy(b.max, hi, sizeof hi);
        return b;
    }
    static std::vector<uint8_t> hull(const std::vector<std::array<float, 4>>& points) {
        std::vector<uint8_t> r(sizeof(GrBoundHullHead) + 16 * points.size());
        GrBoundHullHead h{};
        h.kind = 3;
        h.count = uint16_t(points.size());
        std::memcpy(r.data(), &h, sizeof h);
        if (!points.empty()) std::memcpy(r.data() + sizeof h, points.data(), 16 * points.size());
        return r;
    }
};

TEST_F(Frustum, SidePlanesThroughTheScreenEdges) {
    // 640 x 480 at distance 320: the side edges 45 degrees out, the top and bottom at (0, 240, 320) / 400.
    const float s = 0.70710677f;
    const float want[4][4] = {{-s, 0, s, 0}, {s, 0, s, 0}, {0, 0.8f, 0.6f, 0}, {0, -0.8f, 0.6f, 0}};
    for (int p = 0; p < 4; p++)
        for (int k = 0; k < 4; k++) EXPECT_NEAR(grFrustum.side[p][k], want[p][k], 1e-6f) << "plane " << p << " " << k;
}

TEST_F(Frustum, SpheresAgainstTheSidesAndTheDistances) {
    struct Case {
        const char* name;
        float centre[3], radius;
        int want;
    };
    const Case cases[] = {
        {"in front, inside", {0, 0, 1000}, 10, 0},
        {"touching the near distance", {0, 0, 100}, 28, 1},  // z + r = 128
        {"just over the near distance", {0, 0, 100}, 28.5f, 0},
        {"touching the far distance", {0, 0, 200010}, 10, 1},
        {"just inside the far distance", {0, 0, 200009}, 10, 0},
        {"past the right edge", {1000, 0, 500}, 10, 1},
        {"past the left edge", {-1000, 0, 500}, 10, 1},
        {"below the bottom edge", {0, -1000, 500}, 10, 1},
        {"above the top edge", {0, 1000, 500}, 10, 1},
        // 45 degrees to the side: (600, 0, 500) lies 70.7 outside the right plane.
        {"beside the right edge, reaching in", {600, 0, 500}, 71, 0},
        {"beside the right edge, short of it", {600, 0, 500}, 70, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(grSphereOutside(c.centre, c.radius), c.want) << c.name;
    // The view matrix places the sphere: moved 2000 along x, the first case's sphere leaves the view.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2000, 0, 0, 1};
    grViewSetViewMatrix(moved);
    EXPECT_EQ(grSphereOutside(cases[0].centre, cases[0].radius), 1) << "seen through the view matrix";
}

TEST_F(Frustum, BoxesOutsideOnlyBeyondOnePlane) {
    struct Case {
        const char* name;
        GrBoundBox b;
        int want;
    };
    const Case cases[] = {
        {"inside", box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), 0},
        {"across the plane x = 1", box(0.5f, -0.5f, -0.5f, 1.5f, 0.5f, 0.5f), 0},
        {"wholly beyond x = 1, corners past other planes too", box(1.5f, -5, -5, 2, 5, 5), 1},
        {"on the plane x = -1 counts as beyond", box(-3, 0, 0, -1, 0.5f, 0.5f), 1},
        {"beyond z = 1", box(0, 0, 1, 0.5f, 0.5f, 3), 1},
        {"beyond y = 1", box(0, 1.5f, 0, 0.5f, 2, 0.5f), 1},
        {"beyond y = -1", box(0, -2, 0, 0.5f, -1.5f, 0.5f), 1},
        {"across y = 1", box(0, 0.5f, 0, 0.5f, 2, 0.5f), 0},
        {"round the whole view", box(-5, -5, -5, 5, 5, 5), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grBoxOutsidePlain(&c.b), c.want) << c.name;
        EXPECT_EQ(grBoxOutsideVector(&c.b), c.want) << c.name << " (vector form)";
    }
    // w = z: corners behind the eye are divided by a negative w and flipped, so a box
    // right of the view both in front and behind lies beyond x = 1 throughout.
    const float perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    clip(perspective);
    const GrBoundBox across = box(1.5f, -0.5f, -1, 2, 0.5f, 1);
    EXPECT_EQ(grBoxOutsidePlain(&across), 1) << "flipped behind the eye";
    EXPECT_EQ(grBoxOutsideVector(&across), 1) << "flipped behind the eye (vector form)";
    const GrBoundBox centred = box(-0.5f, -0.5f, -1, 0.5f, 0.5f, 1);
    EXPECT_EQ(grBoxOutsidePlain(&centred), 0);
    EXPECT_EQ(grBoxOutsideVector(&centred), 0);
}

TEST_F(Frustum, BoxFormsAgreeOverManyBoxes) {
    const float m[16] = {1.2f, 0.1f, 0.3f, 0.2f, -0.2f, 1.6f, 0.1f, -0.1f, 0.3f, 0.2f, 0.9f, 1, 0.5f, -0.4f, 0.2f, 0.3f};
    clip(m);
    uint32_t s = 12345;
    auto next = [&s](float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    };
    int outside = 0;
    for (int i = 0; i < 2000; i++) {
        float x = next(-6, 6), y = next(-6, 6), z = next(-6, 6);
        const GrBoundBox b = box(x, y, z, x + next(0, 2), y + next(0, 2), z + next(0, 2));
        const int plain = grBoxOutsidePlain(&b);
        outside += plain;
        ASSERT_EQ(grBoxOutsideVector(&b), plain) << "box " << i;
    }
    EXPECT_GT(outside, 100) << "both answers seen";
    EXPECT_LT(outside, 1900);
}

TEST_F(Frustum, HullsAndWhereTheTwoFormsDiffer) {
    EXPECT_EQ(grHullOutsidePlain(hull({}).data()), 1) << "no points: outside";
    EXPECT_EQ(grHullOutsideVector(hull({}).data()), 1) << "no points: outside (vector form)";
    const auto inside = hull({{0, 0, 0, 1}, {3, 0, 0, 1}});
    const auto beyond = hull({{2, 0, 0, 1}, {4, 3, 0, 2}});
    EXPECT_EQ(grHullOutsidePlain(inside.data()), 0);
    EXPECT_EQ(grHullOutsideVector(inside.data()), 0);
    EXPECT_EQ(grHullOutsidePlain(beyond.data()), 1) << "points take their own w";
    EXPECT_EQ(grHullOutsideVector(beyond.data()), 1);
    // On the plane x = w: beyond for the divided form, not for the strict vector one.
    const auto onPlane = hull({{1, 0, 0, 1}, {2, 0.5f, 0, 2}});
    EXPECT_EQ(grHullOutsidePlain(onPlane.data()), 1);
    EXPECT_EQ(grHullOutsideVector(onPlane.data()), 0);
    // Behind the eye (w < 0): flipped when divided, taken as it is by the vector form.
    const auto behind = hull({{0.5f, 0, 0, -1}, {2, 0, 0, 1}});
    EXPECT_EQ(grHullOutsidePlain(behind.data()), 0);
    EXPECT_EQ(grHullOutsideVector(behind.data()), 1);
}

TEST_F(Frustum, TheFirstCallBindsTheFormByTheProcessorRule) {
    const auto onPlane = hull({{1, 0, 0, 1}});  // plain: outside; vector: inside
    const GrBoundBox b = box(1, 0, 0, 1, 0.5f, 0.5f);  // a flat box on x = 1: outside in both forms
    grCaps.sseMath = 1;
    EXPECT_EQ(grHullOutside(onPlane.data()), 0) << "the vector form bound";
    EXPECT_EQ(grBoxOutside(&b), 1);
    grCaps.sseMath = 0;
    EXPECT_EQ(grHullOutside(onPlane.data()), 0) << "kept after the rule changes";
    grFrustumReset();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    clip(identity);  // the reset cleared it with the binding
    EXPECT_EQ(grHullOutside(onPlane.data()), 1) << "bound again: the plain form";
    grCaps.sseMath = 1;
    EXPECT_EQ(grHullOutside(onPlane.data()), 1) << "kept";
}

}  // namespace
