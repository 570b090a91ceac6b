// A model's bound from its file against the view, and the part boxes that
// test against the clip matrix the model's own test leaves.
#include <gtest/gtest.h>

#include <cstring>

#include "mdlwrite.h"
#include "render/model/frustum.h"
#include "render/model/mdlfile.h"
#include "render/view/frame.h"
#include "render/view/view.h"

namespace {

// Builds one-triangle models in memory, in some tests rewrites the bound record inside the file
// bytes, and asks grBoundOutside whether the model falls outside a fixed view. Zero means it may
// be seen, nonzero that it lies outside. The view is global state that the fixture sets again
// before each test. A bound test also leaves the clip matrix for a later part box test, so the
// order of calls matters.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void translation(float m[16], float x, float y, float z) {
    std::memcpy(m, kIdentity, sizeof kIdentity);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

// mdlCheck runs before a test patches the bytes, so a file the reader refuses is reported here and
// not mistaken for a wrong bound.
PackBytes model(uint8_t kind) {
    MdlwModel m;
    m.nodes.push_back({{0, 0, 0}, {0, 0, 0}});
    m.parents.push_back(0xFFFF);
    m.materials.push_back({MDLW_LIT, {}, {}, {}, 0});
    MdlwPart p;
    MdlwVertex a{}, b{}, c{};
    b.pos[0] = 10;
    c.pos[1] = 10;
    p.vertices = {a, b, c};
    p.triangles = {0, 1, 2};
    m.parts.push_back(p);
    m.boundKind = kind;
    m.sphere[3] = 10;
    std::string error;
    PackBytes bytes = mdlwBuild(m, &error);
    EXPECT_FALSE(bytes.empty()) << error;
    char line[128];
    EXPECT_EQ(mdlCheck(bytes.data(), uint32_t(bytes.size()), "bound", line, sizeof line), 1) << line;
    return bytes;
}

// The ninth 32-bit word of the file holds the record's offset. The pointer goes into b's own
// storage, so b must not be resized while it is in use.
uint8_t* boundRecord(PackBytes& b) {
    uint32_t at;
    std::memcpy(&at, b.data() + 32, 4);
    return b.data() + at;
}

class Bound : public ::testing::Test {
protected:
    void SetUp() override {
        grViewReset();
        grRenderBaseReset();
        grViewSetScreenSize(640, 480);
        grViewSetProjDistance(320);
        grViewSetViewMatrix(kIdentity);
        // The planes come after the screen size and distance they are derived from. With 640
        // across at distance 320 the side edges run at 45 degrees, so at depth 1000 the view ends
        // at x = 1000.
        grBuildFrustumPlanes();
        translation(ahead, 0, 0, 1000);
        translation(aside, 100000, 0, 1000);
    }
    void TearDown() override { grRenderBaseReset(); }
    float ahead[16], aside[16];
};

TEST_F(Bound, BoxAndSphereModelsAheadAndAside) {
    for (uint8_t kind : {uint8_t(MDLW_BOX), uint8_t(MDLW_SPHERE)}) {
        const PackBytes b = model(kind);
        EXPECT_EQ(grBoundOutside(b.data(), ahead, kIdentity), 0) << int(kind);
        EXPECT_NE(grBoundOutside(b.data(), aside, kIdentity), 0) << int(kind);
        EXPECT_EQ(grBoundOutside(b.data(), ahead, nullptr), 0) << int(kind);
    }
}

TEST_F(Bound, SphereIsPlacedByNodeZeroThenTheWorld) {
    const PackBytes b = model(MDLW_SPHERE);
    float node[16];
    translation(node, 100000, 0, 0);
    EXPECT_NE(grBoundOutside(b.data(), ahead, node), 0);
    // -100000 from the node and 100000 from the world cancel, which puts the sphere back on the
    // axis.
    translation(node, -100000, 0, 0);
    EXPECT_EQ(grBoundOutside(b.data(), aside, node), 0);
}

TEST_F(Bound, OtherKindsAreSeenAndAnEmptyHullIsNot) {
    PackBytes b = model(MDLW_BOX);
    uint8_t* record = boundRecord(b);
    record[0] = 2;
    EXPECT_EQ(grBoundOutside(b.data(), aside, kIdentity), 0);
    record[0] = 3;
    // Bytes 4 and 5 hold the hull's point count. No points means outside, even straight ahead.
    std::memset(record + 4, 0, 2);
    EXPECT_NE(grBoundOutside(b.data(), ahead, kIdentity), 0);
}

TEST_F(Bound, HullIsPlacedByNodeZero) {
    PackBytes b = model(MDLW_BOX);
    uint8_t* record = boundRecord(b);
    record[0] = 3;
    const uint16_t one = 1;
    std::memcpy(record + 4, &one, 2);
    // One point at the node's origin, w 1, over the box's bytes (the record keeps 28 bytes).
    const float point[4] = {0, 0, 0, 1};
    std::memcpy(record + 8, point, sizeof point);
    EXPECT_EQ(grBoundOutside(b.data(), ahead, kIdentity), 0);
    EXPECT_EQ(grBoundOutside(b.data(), ahead, nullptr), 0);  // no node matrices: the identity
    EXPECT_NE(grBoundOutside(b.data(), aside, nullptr), 0);
    const float wide[4] = {5000, 0, 0, 1};  // beyond x = 1 at the model's distance
    std::memcpy(record + 8, wide, sizeof wide);
    EXPECT_NE(grBoundOutside(b.data(), ahead, nullptr), 0);
    std::memcpy(record + 8, point, sizeof point);
    float node[16];
    translation(node, 100000, 0, 0);
    EXPECT_NE(grBoundOutside(b.data(), ahead, node), 0);
}

// A part's box tests against the clip matrix of its own model, whatever that model's bound kind.
TEST_F(Bound, PartBoxesUseTheirOwnModelsClipMatrix) {
    GrBoundBox part{};
    part.max[0] = part.max[1] = part.max[2] = 1;
    for (uint8_t kind : {uint8_t(MDLW_SPHERE), uint8_t(MDLW_BOX), uint8_t(2)}) {
        PackBytes far = model(MDLW_BOX), near = model(kind);
        boundRecord(near)[0] = kind;
        // Leaves a clip matrix from a model far aside, so the part box below passes only if the
        // near model's test replaces it.
        ASSERT_NE(grBoundOutside(far.data(), aside, kIdentity), 0);
        ASSERT_EQ(grBoundOutside(near.data(), ahead, kIdentity), 0) << int(kind);
        EXPECT_EQ(grPartBoxOutside(&part, ahead), 0) << int(kind);
        // For kind 2 the answer stays 0, yet the clip matrix must still move aside, which the part
        // box then shows.
        ASSERT_EQ(grBoundOutside(near.data(), aside, kIdentity) != 0, kind != 2) << int(kind);
        EXPECT_NE(grPartBoxOutside(&part, aside), 0) << int(kind);
    }
}

}  // namespace
