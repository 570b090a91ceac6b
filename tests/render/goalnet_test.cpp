// The goal nets: the resting shape and quad table the net physics relies
// on, the strips built over the full and the coarse mesh, and which goal
// draws which mesh, or none, from where the camera stands.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "render/goalnet.h"
#include "render/prim3d.h"
#include "render/view/view.h"
#include "support/lookat.h"
#include "support/reset.h"

namespace {


struct Entry {
    uint16_t vertex;
    uint8_t u, v;
};

// The strips of a mesh, each a list of entries, up to the end header.
std::vector<std::vector<Entry>> stripsOf(int kind) {
    std::vector<std::vector<Entry>> out;
    for (uint32_t s = 0;; s++) {
        uint16_t first, count;
        if (!fxNetMeshStrip(kind, s, &first, &count)) break;
        if (first == 65535) break;
        std::vector<Entry> strip;
        for (uint32_t k = 0; k < count; k++) {
            Entry e{};
            EXPECT_EQ(fxNetMeshEntry(kind, first + k, &e.vertex, &e.u, &e.v), 1);
            strip.push_back(e);
        }
        out.push_back(strip);
    }
    return out;
}

}  // namespace

// The back net sags between its supports and rests on the ground at its
// foot; the quad table's first back, roof and seam quads.
TEST(GoalNets, RestingShapeAndQuadTable) {
    EXPECT_FLOAT_EQ(fxNetVertexRest(6)[1], 0.0f) << "column 0's foot";
    EXPECT_FLOAT_EQ(fxNetVertexRest(3)[1], -320.0f);
    EXPECT_NEAR(fxNetVertexRest(56)[1], 72.0f - 640.0f, 1e-3f) << "column 8 sags 72, the most of its span";
    EXPECT_FLOAT_EQ(fxNetVertexRest(56)[2], 8 * 118.875f - 951.0f);
    EXPECT_FLOAT_EQ(fxNetVertexRest(187)[2], -951.0f);
    EXPECT_FLOAT_EQ(fxNetVertexRest(211)[2], 951.0f);
    struct Case {
        uint32_t q;
        uint16_t want[4];
    };
    const Case cases[] = {
        {0, {7, 8, 0, 1}},          {96, {123, 124, 119, 120}}, {99, {126, 7, 122, 0}},
        {160, {120, 208, 119, 207}},  // the -951 side's top row joins the roof
        {161, {208, 204, 207, 203}}, {165, {192, 188, 191, 187}},
        {178, {0, 1, 122, 210}},      // its back column joins the back net
        {184, {186, 234, 112, 113}},  // the +951 side: roof and back net both
        {185, {234, 230, 113, 114}}, {190, {185, 233, 186, 234}},
    };
    for (const Case& c : cases) {
        uint16_t v[4] = {};
        fxNetQuadVertices(c.q, v);
        for (int i = 0; i < 4; i++) EXPECT_EQ(v[i], c.want[i]) << "quad " << c.q << " corner " << i;
    }
    uint16_t untouched[4] = {9, 9, 9, 9};
    fxNetQuadVertices(208, untouched);
    EXPECT_EQ(untouched[0], 9);
}

// The full mesh: every quad is one step of a strip, pairs (a, c) opening a
// strip and (b, d) continuing it, u counting the quads along it; the strip
// list ends with its end header. A fresh build rests the moved vertices.
TEST(GoalNets, FullMeshStripsCoverEveryQuadOnce) {
    fxNetMeshCreate(0);
    ASSERT_EQ(fxNetMeshVertexCount(0), 235u);
    EXPECT_EQ(fxNetMeshVertex(0, 3)[3], 1.0f) << "w";
    EXPECT_EQ(fxNetMeshVertex(0, 235), nullptr);
    const auto strips = stripsOf(0);
    ASSERT_FALSE(strips.empty());
    // The back net's first column of quads opens the first strip.
    const std::vector<Entry>& s0 = strips[0];
    ASSERT_GE(s0.size(), 6u);
    const Entry want0[6] = {{7, 0, 0}, {0, 0, 1}, {8, 1, 0}, {1, 1, 1}, {9, 2, 0}, {2, 2, 1}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(s0[size_t(i)].vertex, want0[i].vertex) << i;
        EXPECT_EQ(s0[size_t(i)].u, want0[i].u) << i;
        EXPECT_EQ(s0[size_t(i)].v, want0[i].v) << i;
    }
    std::set<std::vector<uint16_t>> steps;
    size_t quads = 0;
    for (const auto& s : strips) {
        ASSERT_EQ(s.size() % 2, 0u);
        for (size_t k = 2; k + 1 < s.size(); k += 2) {
            steps.insert({s[k - 2].vertex, s[k].vertex, s[k - 1].vertex, s[k + 1].vertex});
            EXPECT_EQ(s[k].u, k / 2);
            quads++;
        }
    }
    EXPECT_EQ(quads, 208u);
    for (uint32_t q = 0; q < 208; q++) {
        uint16_t v[4];
        fxNetQuadVertices(q, v);
        EXPECT_TRUE(steps.count({v[0], v[1], v[2], v[3]})) << "quad " << q;
    }
    float* moved = fxGoalNetVertex(10);
    moved[0] += 50.0f;
    fxNetMeshCreate(0);
    EXPECT_EQ(fxGoalNetVertex(10), moved) << "the physics keeps its pointers";
    EXPECT_FLOAT_EQ(moved[0], fxNetVertexRest(10)[0]);
}

// The coarse mesh: its 17 vertices from the full numbering and eight fixed
// strips, the first over the back net's first span.
TEST(GoalNets, CoarseMeshHasSeventeenVerticesAndEightStrips) {
    fxNetMeshCreate(1);
    ASSERT_EQ(fxNetMeshVertexCount(1), 17u);
    const uint32_t full[17] = {0, 6, 14, 35, 41, 56, 77, 83, 91, 112, 118, 119, 139, 163, 183, 187, 211};
    for (uint32_t i = 0; i < 17; i++)
        for (int a = 0; a < 3; a++) EXPECT_EQ(fxNetMeshVertex(1, i)[a], fxNetVertexRest(full[i])[a]) << i;
    const auto strips = stripsOf(1);
    ASSERT_EQ(strips.size(), 8u);
    const Entry first[5] = {{0, 0, 5}, {1, 6, 5}, {2, 0, 3}, {4, 6, 0}, {3, 0, 0}};
    ASSERT_EQ(strips[0].size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(strips[0][size_t(i)].vertex, first[i].vertex);
        EXPECT_EQ(strips[0][size_t(i)].u, first[i].u);
        EXPECT_EQ(strips[0][size_t(i)].v, first[i].v);
    }
    EXPECT_EQ(strips[4][1].vertex, 12) << "the middle roof span's front";
    EXPECT_EQ(strips[4][0].v, 6) << "the middle span is six columns wide";
    EXPECT_EQ(strips[7][3].vertex, 16);
    EXPECT_EQ(strips[3][3].vertex, 12) << "the first roof span's back";
    EXPECT_EQ(strips[7][0].vertex, 9);
    EXPECT_EQ(strips[7][0].u, 0);
    EXPECT_EQ(strips[7][0].v, 4);
}

// A goal whose box is off screen is not drawn even when the other is; near
// the camera a goal draws its full mesh, far off the coarse one, unless the
// override holds both at full detail.
TEST(GoalNets, OffScreenGoalsSkipAndFarGoalsDrawCoarse) {
    c9Reset();
    EXPECT_EQ(fxGoalNetsDraw(), 0) << "no nets before the scene makes them";
    fxGoalNetsCreate();
    EXPECT_EQ(fxGoalNet(0)->paletteA, 10900u);
    EXPECT_EQ(fxGoalNet(0)->paletteB, 10901u);
    EXPECT_EQ(fxGoalNet(1)->paletteA, 10902u);
    EXPECT_EQ(fxGoalNet(1)->paletteB, 10903u);
    // Behind goal 0 looking along the pitch: goal 0 nearer than the
    // projection distance (drawn larger than life), goal 1 far beyond it.
    const float eyeX = 2734.6f + 0.5f * grView.projDistance;
    ASSERT_GT(2 * 2734.6f, 1.5f * grView.projDistance) << "the far goal lies past the projection distance";
    lookAt(eyeX, -64.0f, 0.0f, 0.0f, -64.0f, 0.0f);
    sprDevResetState();
    sprPrim3D.fogOn = 0;
    EXPECT_EQ(fxGoalNetsDraw(), 3);
    // Through the 3D primitive state: fogged as the scene, depth not written.
    EXPECT_EQ(sprPrim3D.testWord & 0x3FFF, 0x1001u);
    EXPECT_EQ(sprPrim3D.fogOn, 1);
    EXPECT_EQ(fxGoalNet(0)->full, 1u);
    EXPECT_EQ(fxGoalNet(1)->full, 0u);
    fxGoalNetsSetOverride(1);
    EXPECT_EQ(fxGoalNetsDraw(), 3);
    EXPECT_EQ(fxGoalNet(1)->full, 1u) << "the override";
    fxGoalNetsSetOverride(0);
    // In front of goal 1, looking out past it: goal 0 behind the camera.
    lookAt(-2000.0f, -300.0f, 0.0f, -2737.0f, -60.0f, 0.0f);
    EXPECT_EQ(fxGoalNetsDraw(), 2);
    EXPECT_EQ(fxGoalNet(0)->culled, 1u);
    EXPECT_EQ(fxGoalNet(1)->culled, 0u);
    // Looking up into the sky: neither.
    lookAt(0.0f, -300.0f, 0.0f, 100.0f, -3000.0f, 100.0f);
    EXPECT_EQ(fxGoalNetsDraw(), 0);
    EXPECT_EQ(fxGoalNet(0)->culled & fxGoalNet(1)->culled, 1u);
    fxGoalNetsDestroy();
    EXPECT_EQ(fxGoalNetsDraw(), 0);
    c9Reset();
}
