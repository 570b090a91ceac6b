// A model file's clusters on the mesh stream classes: a record without
// morph targets a static mesh on stream 0, one with targets a morph mesh
// whose active targets follow as streams; empty records and records that do
// not fit their file make no cluster.
#include "render/model/cluster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/model/shading.h"
#include "render/model/vsbuild.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kStride = 16;

void put32(Bytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Three vertices of kStride bytes with two bones each; with `targets`
// dense targets in weight slots 0.. after them.
Bytes record(uint16_t targets) {
    Bytes b(MESH_BLOCK_HEAD + 3 * kStride, 0);
    b[0] = 3;
    b[2] = kStride;
    b[3] = 0x20 | 2;  // bits above the low four are not the bones
    if (!targets) return b;
    const uint32_t table = uint32_t(b.size());
    put32(b, 4, table);
    b.resize(b.size() + 4 + targets * MESH_MORPH_ENTRY, 0);
    std::memcpy(b.data() + table, &targets, 2);
    for (uint16_t i = 0; i < targets; i++) {
        const uint32_t e = table + 4 + i * MESH_MORPH_ENTRY;
        b[e] = uint8_t(i);
        b[e + 2] = 3;  // dense
        put32(b, e + 8, uint32_t(b.size()) - table);
        b.resize(b.size() + 3 * MESH_DELTA_BYTES, 0);
    }
    return b;
}

struct ModelClusters : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        grShadingReset();
        grShaderKey = ShaderKey{};
        meshStreamsReset();
    }
    void TearDown() override { c9Reset(); }
};

TEST_F(ModelClusters, StaticRecordOnStreamZeroWithItsBones) {
    const Bytes b = record(0);
    GrCluster* c = grClusterCreate(b.data(), uint32_t(b.size()));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->bones, 2);
    meshStreams.bound = 3;  // a morph draw before it
    grShaderKey.morphCount = 2;
    grClusterBind(c, nullptr);
    EXPECT_EQ(fxBoundStreamCount(), 1u);
    EXPECT_EQ(meshStreams.buffer[0], c->mesh.base.vertexBuffer);
    EXPECT_EQ(meshStreams.stride[0], kStride);
    EXPECT_EQ(meshStreams.buffer[1], 0u);
    EXPECT_EQ(meshStreams.buffer[2], 0u);
    EXPECT_EQ(grShaderKey.morphCount, 0);
    EXPECT_EQ(grShaderKey.hasWeights, 1);
    grClusterDestroy(c);
}

TEST_F(ModelClusters, MorphRecordBindsItsActiveTargets) {
    const Bytes b = record(3);
    GrCluster* c = grClusterCreate(b.data(), uint32_t(b.size()));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->mesh.targetCount, 3);
    for (int k = 0; k < 3; k++) EXPECT_NE(c->mesh.deltas[k], 0u) << "target " << k << " has its buffer";
    const float w[3] = {0.5f, 0.0f, 1.0f};
    const MeshModel weights{3, w};
    grClusterBind(c, &weights);
    EXPECT_EQ(fxBoundStreamCount(), 3u);
    EXPECT_EQ(meshStreams.buffer[1], c->mesh.deltas[0]);
    EXPECT_EQ(meshStreams.buffer[2], c->mesh.deltas[2]);
    EXPECT_EQ(grShaderKey.morphCount, 2);
    // The bound targets' weights in stream order, from constant register 81.
    float c81[4] = {};
    ASSERT_EQ(hostGfxGetVertexShaderConstant(GR_VC_MORPH, c81, 1), HG_OK);
    EXPECT_FLOAT_EQ(c81[0], 0.5f);
    EXPECT_FLOAT_EQ(c81[1], 1.0f);
    // Weights past the mesh's targets bind nothing.
    const float w4[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const MeshModel past{4, w4};
    grClusterBind(c, &past);
    EXPECT_EQ(fxBoundStreamCount(), 1u);
    // Without weights it draws its base vertices alone.
    grClusterBind(c, nullptr);
    EXPECT_EQ(fxBoundStreamCount(), 1u);
    EXPECT_EQ(grShaderKey.morphCount, 0);
    grClusterDestroy(c);
}

TEST_F(ModelClusters, OneTargetHasItsBuffer) {
    const Bytes b = record(1);
    GrCluster* c = grClusterCreate(b.data(), uint32_t(b.size()));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->mesh.targetCount, 1);
    EXPECT_NE(c->mesh.deltas[0], 0u);
    const float w[1] = {1.0f};
    const MeshModel one{1, w};
    grClusterBind(c, &one);
    EXPECT_EQ(fxBoundStreamCount(), 2u);
    grClusterDestroy(c);
}

TEST_F(ModelClusters, EmptyAndShortRecordsMakeNone) {
    Bytes b = record(0);
    b[2] = 0;  // no mesh in the block
    EXPECT_EQ(grClusterCreate(b.data(), uint32_t(b.size())), nullptr);
    b = record(0);
    b[0] = 0;  // no vertices
    EXPECT_EQ(grClusterCreate(b.data(), uint32_t(b.size())), nullptr);
    b = record(0);
    for (uint32_t room : {0u, 7u, uint32_t(b.size()) - 1}) EXPECT_EQ(grClusterCreate(b.data(), room), nullptr) << room;
    const Bytes m = record(2);
    EXPECT_EQ(grClusterCreate(m.data(), uint32_t(m.size()) - 1), nullptr) << "a delta past the file";
    EXPECT_EQ(grClusterCreate(nullptr, 64), nullptr);
    StaticMesh s;
    MorphMesh mm;
    EXPECT_EQ(staticMeshCreate(&s, nullptr), 0);
    EXPECT_EQ(morphMeshCreate(&mm, nullptr, 4), 0);
    grClusterBind(nullptr, nullptr);
    grClusterDestroy(nullptr);
    EXPECT_EQ(fxBoundStreamCount(), 0u);
}

}  // namespace
