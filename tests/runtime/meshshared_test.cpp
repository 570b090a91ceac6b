// Shared model data: index conversion of the part kinds, node matrices,
// materials, part objects, the file checks; the geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/gfx/device.h"
#include "runtime/memory.h"
#include "runtime/meshshared.h"
#include "support/modelfile.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

using Tri = std::array<uint16_t, 3>;

std::vector<Tri> convert(uint8_t kind, uint32_t count, const std::vector<uint16_t>& in) {
    MdlPartRec p{};
    p.kind = kind;
    p.count = count;
    uint32_t n = 0;
    meshIndexCount(&p, &n);
    std::vector<uint16_t> out(n, 0xffff);
    const uint16_t* s = in.data();
    uint16_t* d = out.data();
    meshConvertIndices(&p, &s, &d, out.data() + out.size());
    std::vector<Tri> tris;
    for (uint16_t* q = out.data(); q < d; q += 3) tris.push_back({q[0], q[1], q[2]});
    return tris;
}

TEST(MeshIndices, KindsGiveTheirTriangles) {
    struct Case {
        const char* what;
        uint8_t kind;
        uint32_t count;
        std::vector<uint16_t> in;
        std::vector<Tri> want;
    };
    const Case cases[] = {
        {"strip flips odd triangles", MDL_STRIP, 2, {0, 1, 2, 3}, {{0, 1, 2}, {1, 3, 2}}},
        {"strip skips degenerate joins", MDL_STRIP, 2, {0, 1, 1, 2}, {}},
        {"strip keeps parity across a join", MDL_STRIP, 4, {0, 1, 2, 2, 3, 4}, {{0, 1, 2}, {2, 4, 3}}},
        {"list copies", MDL_LIST, 2, {5, 6, 7, 8, 9, 10}, {{5, 6, 7}, {8, 9, 10}}},
        {"triples overlap without flipping", MDL_STRIP_TRIPLES, 3, {0, 1, 2, 3, 4}, {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}}},
        {"unknown kind adds nothing", 3, 2, {0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.kind, c.count, c.in), c.want) << c.what;
}

TEST(MeshIndices, CountIsThreePerTriangleForEveryKind) {
    uint32_t n = 1;  // adds to what is there
    for (uint8_t kind : {MDL_STRIP, MDL_LIST, MDL_STRIP_TRIPLES}) {
        MdlPartRec p{};
        p.kind = kind;
        p.count = 5;
        meshIndexCount(&p, &n);
    }
    EXPECT_EQ(n, 1u + 3 * 15);
}

TEST(Geometry, RayTriangle) {
    const float v0[3] = {0, 0, 0}, v1[3] = {1, 0, 0}, v2[3] = {0, 1, 0};
    struct Case {
        const char* what;
        float orig[3], dir[3];
        int hit;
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
    const float m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 3, -2, 5, 1};
    float inv[16], prod[16];
    geoInvertRigid(inv, m);
    mul(m, inv, prod);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(prod[i], id[i], 1e-5f) << i;
    float same[16];
    std::memcpy(same, m, sizeof same);
    geoInvertRigid(same, same);
    for (int i = 0; i < 16; i++) EXPECT_EQ(same[i], inv[i]) << i;
}

TEST(Geometry, Copy4CopiesFourWords) {
    uint32_t src[5] = {1, 2, 3, 4, 5}, dst[5] = {0, 0, 0, 0, 9};
    geoCopy4(dst, src);
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[3], 4u);
    EXPECT_EQ(dst[4], 9u);
}

MdlMaterialRec material(uint8_t kind, uint8_t idxPlusOne, float param) {
    MdlMaterialRec m{};
    m.kind = kind;
    m.indexPlusOne = idxPlusOne;
    m.colourA[0] = 255;
    m.colourA[3] = 51;
    m.colourB[1] = 102;
    m.colourC[2] = 255;
    m.param = param;
    return m;
}

TestModelFile twoNodeFile() {
    TestModelFile f;
    f.nodes = {{0, 0, 0, 1, 2, 3}, {0, 0, float(M_PI / 2), 0, 0, 0}};
    f.materials = {material(3, 2, 200.0f), material(1, 1, -5.0f)};
    f.parts = {{MDL_STRIP, 4, 2, {0, 1, 2, 3}, 0},
               {MDL_LIST, 3, 1, {4, 5, 6}, 7},
               {MDL_STRIP_TRIPLES, 0, 1, {7, 8, 9}, 0}};
    f.word = 0x1234;
    f.indexFormat = 33;
    return f;
}

class SharedBuild : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        c9SmallDevice();
        if (HasFatalFailure()) return;
    }
    void TearDown() override { mdlSetIndicesPlain(0); }
    std::vector<uint16_t> indices(const ModelShared* s, uint32_t n) {
        void* p = nullptr;
        EXPECT_EQ(hostGfxLockBuffer(s->indexBuffer, 0, n * 2, &p), HG_OK);
        std::vector<uint16_t> out(static_cast<uint16_t*>(p), static_cast<uint16_t*>(p) + n);
        hostGfxUnlockBuffer(s->indexBuffer);
        return out;
    }
};

TEST_F(SharedBuild, TwoNodesMaterialsAndParts) {
    std::vector<uint8_t> f = twoNodeFile().build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & 1u, 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s->matrices) % 16, 0u);
    EXPECT_EQ(s->nodeCount, 2u);
    EXPECT_EQ(s->word, 0x1234);
    // Node 0: translation only; node 1: a quarter turn about Z takes +X to +Y.
    EXPECT_EQ(s->matrices[12], 1.0f);
    EXPECT_EQ(s->matrices[14], 3.0f);
    EXPECT_EQ(s->matrices[15], 1.0f);
    const float* m1 = s->matrices + 16;
    EXPECT_NEAR(m1[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m1[1], 1.0f, 1e-6f);
    EXPECT_NEAR(m1[4], -1.0f, 1e-6f);
    EXPECT_EQ(m1[10], 1.0f);

    ASSERT_EQ(s->materialCount, 2u);
    const MeshMaterial& a = s->materials[0];
    EXPECT_EQ(a.kind, 2);  // kind 3 is kept as 2
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(a.colourA[0], 1.0f);
    EXPECT_NEAR(a.colourA[3], 0.2f, 1e-6f);
    EXPECT_NEAR(a.colourB[1], 0.4f, 1e-6f);
    EXPECT_EQ(a.colourC[2], 1.0f);
    EXPECT_EQ(a.param[0], 200.0f);
    EXPECT_EQ(a.param[1], 200.0f);
    EXPECT_EQ(a.paramClamped, 128.0f);
    const MeshMaterial& b = s->materials[1];
    EXPECT_EQ(b.kind, 1);
    EXPECT_EQ(b.index, 0);
    EXPECT_EQ(b.param[0], 0.0f);
    EXPECT_EQ(b.paramClamped, -5.0f);

    ASSERT_EQ(s->partCount, 3u);
    ASSERT_NE(s->parts[0], nullptr);
    EXPECT_EQ(s->parts[0]->skinned, 0);
    ASSERT_NE(s->parts[1], nullptr);
    EXPECT_EQ(s->parts[1]->skinned, 1);
    EXPECT_EQ(s->parts[1]->skinWord, 33u);
    EXPECT_EQ(s->parts[2], nullptr);  // no vertices, no object

    // 3 parts, 4 triangles reserved; the converted ones come first.
    std::vector<uint16_t> got = indices(s, 12);
    std::vector<uint16_t> want = {0, 1, 2, 1, 3, 2, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(got, want);
    meshSharedFree(s);
}

TEST_F(SharedBuild, NoNodesGivesOneIdentityAndNoArrays) {
    TestModelFile t;
    std::vector<uint8_t> f = t.build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & 1u, 1u);
    EXPECT_EQ(s->nodeCount, 0u);
    for (int i = 0; i < 16; i++) EXPECT_EQ(s->matrices[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    EXPECT_EQ(s->materialCount, 0u);
    EXPECT_EQ(s->partCount, 0u);
    EXPECT_EQ(s->indexBuffer, 0u);
    meshSharedFree(s);
}

TEST_F(SharedBuild, PlainIndicesAreCopiedAsStored) {
    mdlSetIndicesPlain(1);
    std::vector<uint8_t> f = twoNodeFile().build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    std::vector<uint16_t> want = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(indices(s, 10), want);
    meshSharedFree(s);
}

TEST_F(SharedBuild, DeviceRefusalStopsBeforeThePartsAndMaterials) {
    hostGfxReset();  // no device: the index buffer cannot be made
    std::vector<uint8_t> f = twoNodeFile().build();
    ModelShared* s = meshSharedBuild(f.data(), uint32_t(f.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & 1u, 0u);
    EXPECT_EQ(s->parts[0], nullptr);
    EXPECT_EQ(s->materials[0].kind, 0);
    EXPECT_NEAR(s->matrices[16 + 1], 1.0f, 1e-6f);  // matrices come before the buffer
    meshSharedFree(s);
}

// Each node's parent follows the node records; a root, and any index past
// the nodes, answers none.
TEST(ModelFileCheck, ParentListFollowsTheNodes) {
    TestModelFile t;
    t.nodes = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 2, 0, 0}};
    t.parents = {MDL_NO_PARENT, 0, 7};
    t.parts = {{MDL_LIST, 3, 1, {0, 1, 2}, 0}};
    const std::vector<uint8_t> f = t.build();
    MdlView v;
    ASSERT_EQ(mdlOpen(f.data(), uint32_t(f.size()), &v), 1);
    EXPECT_EQ(mdlGetParent(&v, 0), MDL_NO_PARENT);
    EXPECT_EQ(mdlGetParent(&v, 1), 0);
    EXPECT_EQ(mdlGetParent(&v, 2), 7) << "kept as stored: the skeleton builder judges it";
    EXPECT_EQ(mdlGetParent(&v, 3), MDL_NO_PARENT) << "past the nodes";
    EXPECT_EQ(mdlNode(&v, 2).tx, 2.0f) << "the records before the list";
    // The list is part of the node table: a node count that leaves no room for it is refused.
    std::vector<uint8_t> g = f;
    MdlHeader h;
    std::memcpy(&h, g.data(), sizeof h);
    // Padded so that a whole number of records fills the rest of the file.
    g.resize(g.size() + (24 - (g.size() - h.nodeOffset - 2) % 24) % 24, 0);
    const uint16_t more = uint16_t((g.size() - h.nodeOffset - 2) / 24);  // records fit, their parents not
    std::memcpy(g.data() + h.nodeOffset, &more, 2);
    EXPECT_EQ(mdlOpen(g.data(), uint32_t(g.size()), &v), 0);
}

TEST(ModelFileCheck, DamagedFilesAreRefused) {
    std::vector<uint8_t> good = twoNodeFile().build();
    MdlView v;
    ASSERT_EQ(mdlOpen(good.data(), uint32_t(good.size()), &v), 1);
    EXPECT_EQ(v.partCount, 3u);
    // Every cut short of the whole file is refused (the part-extra table ends it).
    for (uint32_t n = 0; n < good.size(); n++)
        EXPECT_EQ(mdlOpen(good.data(), n, &v), 0) << "cut at " << n;

    auto at32 = [](std::vector<uint8_t>& f, uint32_t off, uint32_t val) { std::memcpy(f.data() + off, &val, 4); };
    MdlHeader h;
    std::memcpy(&h, good.data(), sizeof h);
    struct Case {
        const char* what;
        uint32_t off, value;
    };
    const uint32_t part0 = h.partOffset + 2;
    const Case cases[] = {
        {"magic", 0, 0x20040521u},
        {"node table past the end", 4, uint32_t(good.size())},
        {"material table offset huge", 8, 0xfffffff0u},
        {"part index range past the data", part0 + 8, 8},
        {"part count of triangles huge", part0 + 4, 0x80000000u},
        {"index count past the file", h.indexOffset, 0x7fffffffu},
        {"part extra offset outside", h.partExtraOffset + 4, 0xffffffffu},
        {"unknown part kind", part0, 6},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = good;
        at32(f, c.off, c.value);
        EXPECT_EQ(mdlOpen(f.data(), uint32_t(f.size()), &v), 0) << c.what;
        EXPECT_EQ(meshSharedBuild(f.data(), uint32_t(f.size())), nullptr) << c.what;
    }
}

}  // namespace
