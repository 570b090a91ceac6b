// Shared model data: node matrices and the draw record of a checked file,
// the refusal of damaged files; the geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/model/mdlfile.h"
#include "runtime/memory.h"
#include "runtime/meshshared.h"
#include "support/modelfile.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

// The triangle lies in the plane z = 0, so the numbers can be read off: u is the share of v1, v
// the share of v2, and t the distance in units of dir. From (0.25, 0.5, -2) along +Z the ray meets
// the plane at (0.25, 0.5), giving u 0.25, v 0.5, t 2.
TEST(Geometry, RayTriangle) {
    const float v0[3] = {0, 0, 0}, v1[3] = {1, 0, 0}, v2[3] = {0, 1, 0};
    struct Case {
        const char* what;
        float orig[3], dir[3];
        int hit;
        // Tells apart the two kinds of miss. A triangle behind the origin returns 0 but still
        // fills the outputs (t = -3), while a parallel ray or a point outside the edges leaves
        // them alone. A caller must therefore go by the return value and not by t.
        bool written;
        float u, v, t;
    };
    const Case cases[] = {
        {"hit in front", {0.25f, 0.5f, -2}, {0, 0, 1}, 1, true, 0.25f, 0.5f, 2},
        {"behind the origin still writes", {0.25f, 0.25f, 3}, {0, 0, 1}, 0, true, 0.25f, 0.25f, -3},
        {"parallel to the plane", {0.25f, 0.25f, 1}, {1, 0, 0}, 0, false, 0, 0, 0},
        {"outside past the long edge", {0.75f, 0.75f, -1}, {0, 0, 1}, 0, false, 0, 0, 0},
        {"outside before v0", {-0.5f, 0.2f, -1}, {0, 0, 1}, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // -9 is the expected result of no case, so finding it afterwards means the output was not
        // touched.
        float u = -9, v = -9, t = -9;
        EXPECT_EQ(geoRayTriangle(c.orig, c.dir, v0, v1, v2, &u, &v, &t), c.hit) << c.what;
        if (c.written) {
            EXPECT_NEAR(u, c.u, 1e-5f) << c.what;
            EXPECT_NEAR(v, c.v, 1e-5f) << c.what;
            EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(t, -9) << c.what;
        }
    }
    // Outputs are optional.
    const float o[3] = {0.1f, 0.1f, -1}, d[3] = {0, 0, 1};
    EXPECT_EQ(geoRayTriangle(o, d, v0, v1, v2, nullptr, nullptr, nullptr), 1);
}

// Row-major product for row vectors: a is applied first, then b, and the translation sits in
// elements 12 to 14. The result is written while the inputs are still being read, so o must not be
// a or b.
void mul(const float a[16], const float b[16], float o[16]) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0;
            for (int k = 0; k < 4; k++) s += a[i * 4 + k] * b[k * 4 + j];
            o[i * 4 + j] = s;
        }
}

TEST(Geometry, InvertRigidUndoesTheTransform) {
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float out[16];
    geoInvertRigid(out, id);
    for (int i = 0; i < 16; i++) EXPECT_EQ(out[i], id[i]) << i;

    // Rotation about Y by 0.7 with a translation; product with its inverse
    // is the identity, also when inverted in place.
    float c = std::cos(0.7f), s = std::sin(0.7f);
    // The upper 3x3 is a pure rotation without scale, which a rigid inverse relies on. The
    // translation 3, -2, 5 has to be negated and also turned back, so a plain sign change would
    // fail the product below.
    const float m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 3, -2, 5, 1};
    float inv[16], prod[16];
    geoInvertRigid(inv, m);
    mul(m, inv, prod);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(prod[i], id[i], 1e-5f) << i;
    float same[16];
    std::memcpy(same, m, sizeof same);
    // Input and output are the same array, so the inverse has to read what it needs before
    // overwriting it. The comparison is exact because the arithmetic should not depend on where
    // the result goes.
    geoInvertRigid(same, same);
    for (int i = 0; i < 16; i++) EXPECT_EQ(same[i], inv[i]) << i;
}

TEST(Geometry, Copy4CopiesFourWords) {
    // The fifth word is a guard: dst[4] keeps its 9 if the copy stops after four words.
    uint32_t src[5] = {1, 2, 3, 4, 5}, dst[5] = {0, 0, 0, 0, 9};
    geoCopy4(dst, src);
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[3], 4u);
    EXPECT_EQ(dst[4], 9u);
}

// A node is three rotation angles in radians followed by three translations. Node 0 only moves and
// node 1 only turns, so a mix-up of the two halves shows in the matrices.
TestModelFile twoNodeFile() {
    TestModelFile f;
    f.nodes = {{0, 0, 0, 1, 2, 3}, {0, 0, float(M_PI / 2), 0, 0, 0}};
    f.triangle = true;
    return f;
}

// Heaps and the small device must be up before a build, in this order after the reset. There is no
// teardown here, so a test frees the record it built.
class SharedBuild : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        c9SmallDevice();
    }
};

TEST_F(SharedBuild, TwoNodesGiveTheirRestMatricesAndTheDrawRecord) {
    std::vector<uint8_t> f = twoNodeFile().build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & 1u, 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s->matrices) % 16, 0u);
    EXPECT_EQ(s->nodeCount, 2u);
    // The record points at the caller's bytes and holds no copy of them, so f has to outlive s.
    EXPECT_EQ(s->file, f.data());
    EXPECT_EQ(s->fileSize, uint32_t(f.size()));
    ASSERT_NE(s->drawable, nullptr) << "what the draw path walks";
    // Node 0: translation only; node 1: a quarter turn about Z takes +X to +Y.
    EXPECT_EQ(s->matrices[12], 1.0f);
    EXPECT_EQ(s->matrices[13], 2.0f);
    EXPECT_EQ(s->matrices[14], 3.0f);
    EXPECT_EQ(s->matrices[15], 1.0f);
    const float* m1 = s->matrices + 16;
    // The cosine of a float quarter turn is not exactly 0, hence the tolerance. Element 10 belongs
    // to the turn's own axis and stays exactly 1.
    EXPECT_NEAR(m1[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m1[1], 1.0f, 1e-6f);
    EXPECT_NEAR(m1[4], -1.0f, 1e-6f);
    EXPECT_EQ(m1[10], 1.0f);
    meshSharedFree(s);
}

TEST_F(SharedBuild, NoNodesGivesOneIdentity) {
    // A file without nodes is still valid. nodeCount stays 0, yet one identity matrix is there to
    // read, so the matrix array is not empty and its length cannot be taken from nodeCount alone.
    TestModelFile t;
    std::vector<uint8_t> f = t.build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & 1u, 1u);
    EXPECT_EQ(s->nodeCount, 0u);
    for (int i = 0; i < 16; i++) EXPECT_EQ(s->matrices[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    meshSharedFree(s);
}

// Each node's parent follows the node records; a root answers none.
TEST(ModelFileCheck, ParentListFollowsTheNodes) {
    TestModelFile t;
    t.nodes = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 2, 0, 0}};
    t.parents = {TEST_NO_PARENT, 0, 1};
    t.triangle = true;
    const std::vector<uint8_t> f = t.build();
    ASSERT_EQ(mdlCheck(f.data(), uint32_t(f.size()), nullptr, nullptr, 0), 1);
    // The quick test of a cache's blocks: the magic in a block at least a header long.
    EXPECT_EQ(mdlIsModel(f.data(), uint32_t(sizeof(ModelFileHeader))), 1);
    EXPECT_EQ(mdlIsModel(f.data(), uint32_t(sizeof(ModelFileHeader)) - 1), 0);
    EXPECT_EQ(mdlIsModel(nullptr, uint32_t(f.size())), 0);
    const uint16_t* parents = mdlGetNodeParents(f.data());
    EXPECT_EQ(parents[0], TEST_NO_PARENT);
    EXPECT_EQ(parents[1], 0);
    EXPECT_EQ(parents[2], 1);
    // Node 2 sits under node 1, which has x = 1 itself. The answer is the record's own 2 and not
    // the chained 3, so this call does not multiply in the parents.
    float m[16];
    mdlNodeMatrix(f.data(), 2, m);
    EXPECT_EQ(m[12], 2.0f) << "the records before the list";
    // The list is part of the node table: a node count that leaves no room for it is refused.
    std::vector<uint8_t> g = f;
    const ModelFileHeader h = mdlHeader(g.data());
    // A record is six floats, 24 bytes, and a parent two more. With 240 bytes left this claims ten
    // nodes: their records alone use up the space and the ten parents would need another 20 bytes.
    const uint16_t more = uint16_t((g.size() - h.nodeTableOffset) / 24);  // records fit, their parents not
    std::memcpy(g.data() + h.nodeTableOffset, &more, 2);
    EXPECT_EQ(mdlCheck(g.data(), uint32_t(g.size()), nullptr, nullptr, 0), 0);
    EXPECT_EQ(meshSharedBuild(g.data(), uint32_t(g.size())), nullptr);
}

TEST(ModelFileCheck, DamagedFilesAreRefused) {
    c9Reset();
    memInit();
    c9SmallDevice();
    std::vector<uint8_t> good = twoNodeFile().build();
    // The undamaged file has to build first; otherwise the refusals below would prove nothing
    // about the damage.
    ModelShared* s = meshSharedBuild(good.data(), uint32_t(good.size()));
    ASSERT_NE(s, nullptr);
    meshSharedFree(s);
    // Every cut short of the whole file is refused.
    for (uint32_t n = 0; n < good.size(); n++) EXPECT_EQ(meshSharedBuild(good.data(), n), nullptr) << "cut at " << n;
    struct Case {
        const char* what;
        uint32_t off, value;
    };
    // An offset equal to the file size puts the table's first byte just outside. The huge offsets
    // catch a bound test done in 32 bits: 0xfffffff0 plus a length of 0x20 wraps to 0x10 and would
    // look as if it fitted.
    const Case cases[] = {
        {"magic", 0, 0x20040521u},
        {"node table past the end", 4, uint32_t(good.size())},
        {"material table offset huge", 8, 0xfffffff0u},
        {"cluster table past the end", 16, uint32_t(good.size())},
        {"index data offset huge", 20, 0xfffffff0u},
        {"command stream past the end", 24, uint32_t(good.size())},
    };
    // A fresh copy per case keeps the damage to one 32-bit header word, so a refusal can be put
    // down to that field.
    for (const Case& c : cases) {
        std::vector<uint8_t> f = good;
        std::memcpy(f.data() + c.off, &c.value, 4);
        EXPECT_EQ(meshSharedBuild(f.data(), uint32_t(f.size())), nullptr) << c.what;
    }
}

}  // namespace
