// Object models: layout from the counts, attach and detach through the shared
// cache, draw-list links, scene flags, quaternion helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/gfx/device.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "support/modelfile.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

// Fixture for the model tests. Each test starts from reset state with memory and a small device
// ready. fileA and fileB only point into bytesA and bytesB, so those vectors must not be resized
// or freed while the cache may still use the files; TearDown empties the cache while the fixture's
// members still exist.
class ObjModels : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        c9SmallDevice();
        // A fatal assertion inside a helper returns only from that helper, so its failure has to
        // be checked here before going on.
        if (HasFatalFailure()) return;
        TestModelFile t;
        t.nodes = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}};
        t.triangle = true;
        bytesA = t.build();
        TestModelFile empty;
        bytesB = empty.build();
        fileA = {bytesA.data(), uint32_t(bytesA.size())};
        fileB = {bytesB.data(), uint32_t(bytesB.size())};
        // Same bytes as fileA but with a stated size of 8, which gives the refusal test a file
        // that cannot attach.
        bad = {bytesA.data(), 8};
    }
    void TearDown() override { meshCacheClear(); }
    std::vector<uint8_t> bytesA, bytesB;
    MdlFile fileA{}, fileB{}, bad{};
};

TEST_F(ObjModels, ArraysFollowTheHeaderInOrder) {
    struct Case {
        int sk, parts, skinned, meshes, shadows;
    };
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 2, 1, 3, 1}, {0, 1, 0, 0, 2}, {3, 0, 2, 0, 0}};
    for (const Case& c : cases) {
        ObjModel* m = objModelCreate(c.sk, c.parts, c.skinned, c.meshes, c.shadows);
        ASSERT_NE(m, nullptr);
        auto* base = reinterpret_cast<uint8_t*>(m);
        // The end comes from objModelSize with the same counts, so the last position check ties
        // the size calculation to the real layout.
        const uint8_t* end = base + objModelSize(c.sk, c.parts, c.skinned, c.meshes, c.shadows);
        // Each array is present exactly when its count is, and they tile the block.
        const uint8_t* at = base + ((sizeof(ObjModel) + 15) & ~size_t(15));
        // Captures the running position by reference, so the calls below must keep the order of
        // the arrays in memory. An empty array must be null and leaves the position where it was.
        // Equality also rules out padding between arrays.
        auto expectArray = [&](const void* p, int n, size_t each, const char* what) {
            if (n == 0) {
                EXPECT_EQ(p, nullptr) << what;
                return;
            }
            EXPECT_EQ(p, at) << what;
            at += n * each;
        };
        // A non-zero skeleton count gets two extra entries: 1 gives 3 and 3 gives 5, while 0 stays
        // 0 with no array.
        expectArray(m->skeletons, c.sk ? c.sk + 2 : 0, sizeof(ObjSkeletonPair), "skeletons");
        expectArray(m->parts, c.parts, sizeof(ObjPart), "parts");
        expectArray(m->skinned, c.skinned, sizeof(ObjSkinned), "skinned");
        expectArray(m->meshes, c.meshes, sizeof(ObjMesh), "meshes");
        expectArray(m->shadows, c.shadows, sizeof(ObjShadow), "shadows");
        EXPECT_EQ(at, end);
        EXPECT_EQ(m->skeletonCount, c.sk ? c.sk + 2 : 0);
        // With no parts both sides are null, so this holds for every case.
        EXPECT_EQ(m->curBody[0], m->parts);
        // A new model starts with the identity turn, w being the last component, and with ones at
        // the checked diagonal ends of its base matrix.
        EXPECT_EQ(m->quat[3], 1.0f);
        EXPECT_EQ(m->base[0], 1.0f);
        EXPECT_EQ(m->base[15], 1.0f);
        EXPECT_EQ(m->base[1], 0.0f);
        EXPECT_EQ(m->pos[3], 1.0f);
        EXPECT_EQ(m->fade, 1.0f);
        EXPECT_EQ(m->drawn, 0);
        objModelFree(m);
    }
    EXPECT_EQ(objModelCreate(0, 128, 0, 0, 0), nullptr);  // counts are signed bytes
    EXPECT_EQ(objModelCreate(0, -1, 0, 0, 0), nullptr);
}

// References are counted per file, not per model: fileA goes 0, 1, 2 with the part and the mesh,
// back to 1 when the mesh detaches, and to 0 on unbinding.
TEST_F(ObjModels, TwoInstancesShareOneEntry) {
    ObjModel* m = objModelCreate(0, 1, 1, 1, 1);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &fileA), 0);
    EXPECT_EQ(meshCacheRefs(&fileA), 1);
    ASSERT_EQ(objModelAttachMesh(m, 0, &fileA), 0);
    EXPECT_EQ(meshCacheRefs(&fileA), 2);
    EXPECT_EQ(m->parts[0].inst->shared, m->meshes[0].inst->shared);
    EXPECT_EQ(m->meshes[0].parent, m->base);
    EXPECT_EQ(m->parts[0].inst->nodeCount, 2u);
    // Two nodes make indexes 0 and 1 valid; index 2 is the first one past the end and yields null.
    EXPECT_EQ(meshGetNodeRecord(&fileA, m->parts[0].inst, 1)[15], 1.0f);
    EXPECT_EQ(meshGetNodeRecord(&fileA, m->parts[0].inst, 2), nullptr);
    ASSERT_EQ(objModelAttachSkinned(m, 0, &fileB), 0);
    EXPECT_EQ(m->skinned[0].attach, m->base);
    EXPECT_EQ(meshCacheRefs(&fileB), 1);
    ASSERT_EQ(objModelAttachShadow(m, 0, nullptr), 0);  // blob only
    EXPECT_EQ(m->shadows[0].body, m->parts[0].inst);
    int sprite = 0;
    // The address merely serves as a non-null blob, so that the later check can see the unbind
    // clear it.
    objModelSetShadowBlob(m, 0, &sprite, 3.0f);

    int seen = 0;
    // The callback captures nothing, so the counter travels through the void pointer. The part,
    // the mesh and the skinned entry make three.
    objModelForEachPart(m, [](const MdlFile*, MeshInstance*, void* a) { ++*static_cast<int*>(a); }, &seen);
    EXPECT_EQ(seen, 3);  // the blob-only shadow has no file

    objModelDetachMesh(m, 0);
    // A second decrement would take the count to 0 while the part still holds its reference.
    objModelDetachMesh(m, 0);  // twice is harmless
    EXPECT_EQ(meshCacheRefs(&fileA), 1);
    objModelUnbindParts(m);
    EXPECT_EQ(meshCacheRefs(&fileA), 0);
    EXPECT_EQ(meshCacheRefs(&fileB), 0);
    EXPECT_EQ(m->shadows[0].blob, nullptr);
    objModelFree(m);
}

// A refused attach returns non-zero, leaves the slot's file null and takes no reference, so
// freeing the model afterwards has nothing extra to release.
TEST_F(ObjModels, RefusedAttachesLeaveNothingBehind) {
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(objModelAttachPart(m, 0, &bad), 0);
    EXPECT_EQ(m->parts[0].file, nullptr);
    EXPECT_EQ(meshCacheRefs(&bad), 0);
    EXPECT_NE(objModelAttachPart(m, 1, &fileA), 0);   // beyond the count
    EXPECT_NE(objModelAttachMesh(m, 0, &fileA), 0);   // no meshes
    objModelFree(m);
    EXPECT_EQ(meshCacheRefs(&fileA), 0);
}

// After the three links list 1 reads c, b, a. Removing b and then c covers both unlink paths,
// relinking a neighbour and moving the head.
TEST_F(ObjModels, DrawListsLinkNewestFirstAndUnlinkAnywhere) {
    ObjModel* a = objModelCreate(0, 0, 0, 0, 0);
    ObjModel* b = objModelCreate(0, 0, 0, 0, 0);
    ObjModel* c = objModelCreate(0, 0, 0, 0, 0);
    objModelLinkList(a, 1);
    objModelLinkList(b, 1);
    objModelLinkList(c, 1);
    EXPECT_EQ(objModelListHead(1), c);
    EXPECT_EQ(objModelListHead(0), nullptr);
    objModelUnlinkList(b);  // a middle one: c now points at a
    EXPECT_EQ(c->next, a);
    objModelUnlinkList(c);  // the head
    EXPECT_EQ(objModelListHead(1), a);
    objModelLinkList(a, 2);  // moving lists leaves the old one
    EXPECT_EQ(objModelListHead(1), nullptr);
    EXPECT_EQ(objModelListHead(2), a);
    objModelFree(a);  // a linked model leaves its list when freed
    EXPECT_EQ(objModelListHead(2), nullptr);
    objModelFree(b);
    objModelFree(c);
}

// Update can be switched off while the scene stays active, so the two flags must be stored
// separately.
TEST_F(ObjModels, SceneFlags) {
    objSetSceneActive(1);
    EXPECT_EQ(objGetSceneActive(), 1);
    EXPECT_EQ(objGetSceneUpdate(), 1);
    objSetSceneUpdate(0);
    EXPECT_EQ(objGetSceneActive(), 1);
    EXPECT_EQ(objGetSceneUpdate(), 0);
    objSceneClear();
    EXPECT_EQ(objGetSceneActive(), 0);
}

TEST(Quaternions, EulerTurnsXThenYThenZ) {
    // A quarter turn about X takes +Y to +Z; the quarter turn about Y then
    // takes +Z to +X. The other order would leave +Z.
    const float ang[3] = {float(M_PI / 2), float(M_PI / 2), 0};
    float q[4], out[3];
    quatFromEuler(q, ang);
    const float y[3] = {0, 1, 0};
    quatRotateVector(out, q, y);
    EXPECT_NEAR(out[0], 1, 1e-5f);
    EXPECT_NEAR(out[1], 0, 1e-5f);
    EXPECT_NEAR(out[2], 0, 1e-5f);
}

// The result is checked by turning a, not by comparing components, because opposite vectors have
// many valid half turns. For those the cross product is zero and gives no axis; the Y and X pairs
// together catch a fallback axis that happens to be parallel to the input. All inputs have unit
// length, as in 0.36 + 0.64 = 1.
TEST(Quaternions, ArcTakesAOntoB) {
    struct Case {
        float a[3], b[3];
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-1, 0, 0}},
        {{0.6f, 0.8f, 0}, {0, 0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        float q[4], out[3];
        quatArc(q, c.a, c.b);
        quatRotateVector(out, q, c.a);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(out[i], c.b[i], 1e-4f) << i;
    }
}

TEST(Quaternions, BlendTakesTheShortWay) {
    const float a[4] = {0, 0, 0, 1};
    const float negIdentity[4] = {0, 0, 0, -1};
    float out[4];
    // Mixing the raw components halfway would give w = 0.5 - 0.5 = 0, which is no rotation at all.
    quatBlend(out, a, negIdentity, 0.5f);  // -b is the same turn: no collapse to zero
    EXPECT_NEAR(out[3], 1.0f, 1e-6f);
    // One radian about Z, written with the half angle 0.5. Its dot product with a is cos 0.5,
    // about 0.88 and positive, so no sign flip is due and the components can be compared directly.
    const float b[4] = {0, 0, std::sin(0.5f), std::cos(0.5f)};
    quatBlend(out, a, b, 1.0f);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(out[i], b[i], 1e-6f);
}

// Byte offset 12 is index 3 in 4-byte words; the neighbours on both sides must stay untouched.
TEST(Words, SetWord12WritesTheFourthWord) {
    uint32_t rec[5] = {1, 2, 3, 4, 5};
    sysSetWord12(rec, 99);
    EXPECT_EQ(rec[3], 99u);
    EXPECT_EQ(rec[2], 3u);
    EXPECT_EQ(rec[4], 5u);
}

}  // namespace
