// Mesh vertex streams: the command walker's record sizes, the block check,
// stream binding with and without a slot map, the processor blend.
#include "render/meshstream.h"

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

int recordOffsets(const uint8_t* r, void* ctx) {
    auto* v = static_cast<std::vector<const uint8_t*>*>(ctx);
    v->push_back(r);
    return 0;
}

TEST(MeshWalkCommands, RecordSizesByType) {
    struct Case { uint8_t type, n; uint32_t bytes; } const cases[] = {
        {3, 5, 8}, {3, 6, 12}, {3, 0, 4}, {3, 1, 4}, {3, 2, 8}, {5, 0, 28}, {6, 0, 20}, {7, 0, 12},
        {8, 0, 8}, {9, 0, 8}, {10, 0, 4}, {14, 0, 8}, {18, 0, 4}, {1, 0, 4}, {2, 0, 4}, {4, 0, 4},
        {11, 0, 4}, {12, 0, 4}, {13, 0, 4}, {15, 0, 4}, {16, 0, 4}, {17, 0, 4},
    };
    for (const Case& c : cases) {
        Bytes s(64, 0);
        s[0] = c.type;
        s[2] = c.n;
        std::vector<const uint8_t*> seen;
        EXPECT_EQ(meshWalkCommands(s.data(), uint32_t(s.size()), recordOffsets, &seen), 0) << int(c.type);
        ASSERT_EQ(seen.size(), 2u) << int(c.type);
        EXPECT_EQ(uint32_t(seen[1] - seen[0]), c.bytes) << int(c.type) << " n " << int(c.n);
    }
}

TEST(MeshWalkCommands, FailuresEndTheWalk) {
    Bytes s(16, 0);
    s[0] = 19;  // no such type
    EXPECT_EQ(meshWalkCommands(s.data(), 16, nullptr, nullptr), 1);
    s[0] = 5;  // 28 bytes in a 16-byte stream
    EXPECT_EQ(meshWalkCommands(s.data(), 16, nullptr, nullptr), 1);
    s[0] = 1;  // no end record inside the bytes
    s[4] = 1;
    s[8] = 1;
    s[12] = 1;
    EXPECT_EQ(meshWalkCommands(s.data(), 16, nullptr, nullptr), 1);
    s[12] = 0;
    EXPECT_EQ(meshWalkCommands(s.data(), 16, nullptr, nullptr), 0);
    EXPECT_EQ(meshWalkCommands(s.data(), 15, nullptr, nullptr), 1);
    // The callback stops it.
    EXPECT_EQ(meshWalkCommands(s.data(), 16, [](const uint8_t*, void*) { return 1; }, nullptr), 1);
}

constexpr uint32_t kVertexSize = 16;

void putF(Bytes& b, float f) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&f);
    b.insert(b.end(), p, p + 4);
}
void put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}
void set32(Bytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Four vertices at x = 0..3; `targets` dense targets, target i moving every
// vertex by (i + 1, 0, 0) from weight slot i; a last sparse target on
// vertex 2 when `sparse`.
Bytes meshBlock(uint16_t targets, bool sparse) {
    Bytes b;
    put16(b, 4);
    b.push_back(kVertexSize);
    b.push_back(2);
    put32(b, 0);
    for (int v = 0; v < 4; v++) {
        putF(b, float(v)); putF(b, 0); putF(b, 0); put32(b, 0xABCD0000u + v);
    }
    const uint32_t table = uint32_t(b.size());
    set32(b, 4, table);
    const uint16_t count = uint16_t(targets + (sparse ? 1 : 0));
    put16(b, count);
    put16(b, 0);
    const uint32_t entries = uint32_t(b.size());
    b.resize(b.size() + count * MESH_MORPH_ENTRY);
    for (uint16_t i = 0; i < count; i++) {
        const bool isSparse = i == targets;
        const uint32_t e = entries + i * MESH_MORPH_ENTRY;
        b[e] = uint8_t(i);
        b[e + 2] = isSparse ? 1 : 4;
        if (isSparse) {
            set32(b, e + 4, uint32_t(b.size()) - table);
            put16(b, 2);
            put16(b, 0);
        }
        set32(b, e + 8, uint32_t(b.size()) - table);
        for (int v = 0; v < (isSparse ? 1 : 4); v++) {
            putF(b, isSparse ? 100.0f : float(i + 1)); putF(b, 0); putF(b, 0);
        }
    }
    return b;
}

struct MeshStreams : ::testing::Test {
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

TEST_F(MeshStreams, BlockCheckRefusesWhatDoesNotFit) {
    const Bytes b = meshBlock(2, true);
    ASSERT_TRUE(meshBlockCheck(b.data(), uint32_t(b.size())));
    for (uint32_t n = 0; n < b.size(); n++) EXPECT_FALSE(meshBlockCheck(b.data(), n)) << n;
    Bytes bad = b;
    const uint32_t table = b[4] | b[5] << 8;
    const uint32_t list = table + (bad[table + 4 + 2 * MESH_MORPH_ENTRY + 4] | bad[table + 4 + 2 * MESH_MORPH_ENTRY + 5] << 8);
    bad[list] = 4;  // vertex 4 of four
    EXPECT_FALSE(meshBlockCheck(bad.data(), uint32_t(bad.size())));
    // A sparse target of two vertices: every index of its list is checked, not only the first.
    Bytes two = b;
    two[table + 4 + 2 * MESH_MORPH_ENTRY + 2] = 2;
    two.resize(two.size() + 12, 0);  // its second delta
    ASSERT_TRUE(meshBlockCheck(two.data(), uint32_t(two.size())));
    two[list + 2] = 4;
    EXPECT_FALSE(meshBlockCheck(two.data(), uint32_t(two.size()))) << "the second index past the vertices";
    EXPECT_FALSE(meshBlockIsStatic(b.data()));
    // A static block of exactly its vertices fits; one byte short does not.
    Bytes st(b.begin(), b.begin() + MESH_BLOCK_HEAD + 4 * kVertexSize);
    set32(st, 4, 0);
    EXPECT_TRUE(meshBlockCheck(st.data(), uint32_t(st.size())));
    EXPECT_FALSE(meshBlockCheck(st.data(), uint32_t(st.size() - 1)));
    EXPECT_TRUE(meshBlockIsStatic(st.data()));
    st[2] = 8;  // a vertex smaller than its position
    EXPECT_FALSE(meshBlockCheck(st.data(), uint32_t(st.size())));
}

TEST_F(MeshStreams, StaticDrawUnbindsStaleStreams) {
    const Bytes b = meshBlock(4, false);
    MorphMesh morph;
    ASSERT_TRUE(morphMeshCreate(&morph, b.data(), 4));
    EXPECT_EQ(morph.map, nullptr);  // fewer targets than the morph limit (8)
    const float w[4] = {0.5f, 0.25f, 1.0f, 2.0f};
    const MeshModel model{4, w};
    morphMeshDraw(&morph, &model);
    EXPECT_EQ(meshStreams.bound, 5u);
    EXPECT_EQ(grShaderKey.morphCount, 4);
    EXPECT_EQ(meshStreams.vertexKindFlag, 1) << "vertex kind 2";
    StaticMesh st;
    ASSERT_TRUE(staticMeshCreate(&st, b.data()));
    // Streams past the last draw's are not this draw's to unbind.
    const HgBuffer beyond = morph.deltas[0];
    meshStreams.buffer[5] = beyond;
    meshStreams.stride[5] = 12;
    staticMeshDraw(&st, &model);
    EXPECT_EQ(meshStreams.buffer[5], beyond);
    EXPECT_EQ(meshStreams.stride[5], 12u);
    EXPECT_EQ(meshStreams.bound, 1u);
    EXPECT_EQ(meshStreams.buffer[0], st.vertexBuffer);
    EXPECT_EQ(meshStreams.stride[0], kVertexSize);
    for (int s = 1; s < 5; s++) {
        EXPECT_EQ(meshStreams.buffer[s], 0u) << s;
        EXPECT_EQ(meshStreams.stride[s], 0u) << s;
    }
    EXPECT_EQ(grShaderKey.morphCount, 0);
    EXPECT_EQ(meshStreams.vertexKindFlag, 1);
    // Only kinds above 1 raise the flag, for either class.
    Bytes plain = b;
    plain[3] = 1;
    MorphMesh one;
    ASSERT_TRUE(morphMeshCreate(&one, plain.data(), 4));
    morphMeshDraw(&one, &model);
    EXPECT_EQ(meshStreams.vertexKindFlag, 0) << "vertex kind 1";
    morphMeshDestroy(&one);
    staticMeshDestroy(&st);
    morphMeshDestroy(&morph);
}

TEST_F(MeshStreams, WithoutMapZeroWeightsAndTheStreamLimit) {
    const Bytes b = meshBlock(5, false);
    // Built under 16 streams (morph limit 8): five targets bind directly.
    MorphMesh m;
    ASSERT_TRUE(morphMeshCreate(&m, b.data(), 5));
    ASSERT_EQ(m.map, nullptr);
    const float zero[5] = {};
    const MeshModel none{5, zero};
    morphMeshDraw(&m, &none);
    EXPECT_EQ(meshStreams.bound, 1u);
    EXPECT_EQ(grShaderKey.morphCount, 0);
    meshSetLimits(4);
    const float all[5] = {1, 1, 1, 1, 1};
    const MeshModel full{5, all};
    morphMeshDraw(&m, &full);
    EXPECT_EQ(meshStreams.bound, 4u);  // stream 0 and three targets
    EXPECT_EQ(meshStreams.buffer[3], m.deltas[2]);
    morphMeshDestroy(&m);
}

TEST_F(MeshStreams, ElevenActiveTargetsBindEightAndBlendThree) {
    const Bytes b = meshBlock(11, true);
    MorphMesh base;
    ASSERT_TRUE(morphMeshCreate(&base, b.data(), 12));
    ASSERT_NE(base.map, nullptr);
    // The original has no processor buffers: it draws its base vertices
    // alone, with no weights, and unbinds what a draw before it left.
    float w[12] = {1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0.25f, 0, 1};
    const MeshModel model{12, w};
    meshStreams.bound = 5;
    meshStreams.buffer[4] = base.deltas[0];
    grShaderKey.morphCount = 3;
    morphMeshDraw(&base, &model);
    EXPECT_EQ(meshStreams.bound, 1u);
    EXPECT_EQ(meshStreams.buffer[0], base.base.vertexBuffer);
    EXPECT_EQ(meshStreams.buffer[4], 0u);
    EXPECT_EQ(grShaderKey.morphCount, 0);
    MorphMesh* c = morphMeshClone(&base);
    ASSERT_NE(c, nullptr);
    morphMeshDraw(c, &model);
    EXPECT_EQ(meshStreams.bound, 9u);
    EXPECT_EQ(grShaderKey.morphCount, 8);
    EXPECT_EQ(c->current, 1);
    EXPECT_EQ(meshStreams.buffer[0], c->dynamic[1]);
    EXPECT_EQ(meshStreams.buffer[8], base.deltas[7]);
    // Targets 8 and 9 (0.5 x 9, 0.25 x 10) and the sparse one (100 on vertex 2) on the processor.
    void* p = nullptr;
    ASSERT_EQ(hostGfxLockBuffer(c->dynamic[1], 0, 4 * kVertexSize, &p), HG_OK);
    const uint8_t* v = static_cast<const uint8_t*>(p);
    for (int i = 0; i < 4; i++) {
        float x;
        uint32_t tail;
        std::memcpy(&x, v + i * kVertexSize, 4);
        std::memcpy(&tail, v + i * kVertexSize + 12, 4);
        EXPECT_FLOAT_EQ(x, float(i) + 4.5f + 2.5f + (i == 2 ? 100.0f : 0.0f)) << i;
        EXPECT_EQ(tail, 0xABCD0000u + i) << i;
    }
    hostGfxUnlockBuffer(c->dynamic[1]);
    morphMeshDraw(c, &model);
    EXPECT_EQ(c->current, 0);
    morphMeshRelease(c);
    morphMeshDestroy(&base);
}

// With a map, as many active targets as the morph limit already go through
// the processor buffer; one fewer bind straight after the base vertices.
TEST_F(MeshStreams, AsManyActiveTargetsAsTheLimitBlendOnTheProcessor) {
    const Bytes b = meshBlock(8, false);
    MorphMesh base;
    ASSERT_TRUE(morphMeshCreate(&base, b.data(), 8));
    ASSERT_NE(base.map, nullptr);
    MorphMesh* c = morphMeshClone(&base);
    ASSERT_NE(c, nullptr);
    float w[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    const MeshModel model{8, w};
    morphMeshDraw(c, &model);
    EXPECT_EQ(meshStreams.buffer[0], c->dynamic[1]);
    EXPECT_EQ(meshStreams.bound, 9u);
    w[7] = 0;
    morphMeshDraw(c, &model);
    EXPECT_EQ(meshStreams.buffer[0], c->base.vertexBuffer);
    EXPECT_EQ(meshStreams.bound, 8u);
    EXPECT_EQ(meshStreams.buffer[8], 0u);
    morphMeshRelease(c);
    morphMeshDestroy(&base);
}

TEST(MeshLimits, FromTheDevice) {
    struct Case { uint32_t device, streams, morphs; } const cases[] = {{0, 1, 0}, {1, 1, 0}, {4, 4, 2}, {10, 10, 8}, {16, 16, 8}, {40, 16, 8}};
    for (const Case& c : cases) {
        meshSetLimits(c.device);
        EXPECT_EQ(meshStreams.streamLimit, c.streams) << c.device;
        EXPECT_EQ(meshStreams.morphLimit, c.morphs) << c.device;
    }
    meshStreamsReset();
}

}  // namespace
