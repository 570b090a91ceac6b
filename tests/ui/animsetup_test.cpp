// Skeleton set-up: rigid inverse, bind pose, matrices loaded and mirror pairs.
#include "ui/animsetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/track.h"

namespace {

void mul(const float a[16], const float b[16], float out[16]) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0;
            for (int k = 0; k < 4; k++) s += a[i * 4 + k] * b[k * 4 + j];
            out[i * 4 + j] = s;
        }
}

void poseMatrix(float m[16], float angleY, float x, float y, float z) {
    const float q[4] = {0, std::sin(angleY / 2), 0, std::cos(angleY / 2)};
    const float p[3] = {x, y, z};
    grMatrixFromPose(m, q, p);
}

TEST(MathMatrixRigidInverse, TranslationAndRotation) {
    float m[16];
    poseMatrix(m, 0, 5, 6, 7);
    float inv[16];
    mathMatrixRigidInverse(m, inv);
    EXPECT_FLOAT_EQ(inv[12], -5);
    EXPECT_FLOAT_EQ(inv[13], -6);
    EXPECT_FLOAT_EQ(inv[14], -7);
    EXPECT_FLOAT_EQ(inv[15], 1);
    poseMatrix(m, 0.7f, 5, -6, 70);
    mathMatrixRigidInverse(m, inv);
    float id[16];
    mul(m, inv, id);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(id[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << i;
    // In place gives the same.
    float same[16];
    std::memcpy(same, m, 64);
    mathMatrixRigidInverse(same, same);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(same[i], inv[i]) << i;
    EXPECT_EQ(inv[3], 0.0f);
    EXPECT_EQ(inv[7], 0.0f);
    EXPECT_EQ(inv[11], 0.0f);
}

struct Chain {
    std::vector<AnimNode> nodes;
    AnimTrack track{};
    explicit Chain(size_t n) : nodes(n) {
        for (size_t i = 0; i < n; i++) {
            nodes[i].next = i + 1 < n ? &nodes[i + 1] : nullptr;
            nodes[i].parent = i ? &nodes[0] : nullptr;
            nodes[i].flags = i ? 0 : ANIM_NODE_ROOT;
        }
        track.first = &nodes[0];
    }
};

TEST(AnimSetBindPose, LocalPoseRelativeToTheParent) {
    Chain c(2);
    float mats[32];
    poseMatrix(mats, 1.5707963f, 1, 2, 3);  // root: a quarter turn about y at (1, 2, 3)
    poseMatrix(mats + 16, 1.5707963f, 1, 2, 13);  // child: the same turn, 10 further along z
    animSetBindPose(c.track.first, mats);
    EXPECT_FLOAT_EQ(c.nodes[0].posKeyA[0], 1);
    EXPECT_FLOAT_EQ(c.nodes[0].localPos[2], 3);
    EXPECT_NEAR(c.nodes[0].localRot[1], std::sqrt(0.5f), 1e-6f);
    // A quarter turn about y takes x to -z: world +z 10 is local (-10, 0, 0), no turn.
    EXPECT_NEAR(c.nodes[1].posKeyA[0], -10.0f, 1e-5f);
    EXPECT_NEAR(c.nodes[1].posKeyA[2], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.nodes[1].posKeyA[3], 1.0f);
    EXPECT_NEAR(std::fabs(c.nodes[1].localRot[3]), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.nodes[1].matrix[14], 13.0f);
    // Rebuilt from that local pose, the child stands where it was bound.
    c.track.state = ANIM_LOCAL_VALID;
    animBuildWorld(&c.track);
    EXPECT_NEAR(c.nodes[1].matrix[14], 13.0f, 1e-4f);
    EXPECT_NEAR(c.nodes[1].matrix[12], 1.0f, 1e-4f);
}

TEST(AnimLoadMatrices, OnlyMatricesStayValid) {
    Chain c(2);
    float mats[32];
    poseMatrix(mats, 1.0f, 0, 0, 0);
    poseMatrix(mats + 16, 0, 4, 5, 6);
    c.track.state = 0xFF;
    animLoadMatrices(&c.track, mats);
    EXPECT_EQ(c.track.state, ANIM_MATRICES_VALID | ANIM_MIRROR_REQUESTED | ANIM_EVALUATED);
    EXPECT_NEAR(c.nodes[0].worldRot[1], std::sin(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(c.nodes[1].matrix[13], 5.0f);
}

TEST(AnimSetupMirrorPairs, MapBytesAndBases) {
    Chain c(5);
    for (AnimNode& n : c.nodes) n.localRot[3] = n.localPos[3] = 1;
    // Node 3 turned a quarter about z against node 4; 1 and 2 equal.
    c.nodes[3].localRot[2] = std::sqrt(0.5f);
    c.nodes[3].localRot[3] = std::sqrt(0.5f);
    c.track.state = ANIM_LOCAL_VALID;
    const uint8_t map[5] = {0, 2, 1, 4, 3};
    animSetupMirrorPairs(&c.track, map);
    EXPECT_EQ(c.nodes[0].keepOnMirror, 1);
    EXPECT_EQ(c.nodes[0].partner, nullptr);
    EXPECT_EQ(c.nodes[1].partner, &c.nodes[2]);
    EXPECT_EQ(c.nodes[2].partner, &c.nodes[1]);
    for (int i = 1; i <= 2; i++) {
        const float id[4] = {0, 0, 0, 1};
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(c.nodes[i].mirrorBasis[k], id[k]) << i;
    }
    // d is a pure z turn: x and y small, z not: a half turn about x for the first.
    EXPECT_FLOAT_EQ(c.nodes[3].mirrorBasis[0], 1.0f);
    EXPECT_FLOAT_EQ(c.nodes[3].mirrorBasis[3], 0.0f);
    EXPECT_FLOAT_EQ(c.nodes[4].mirrorBasis[3], 1.0f);
    // All 0xFF (or bytes naming no node, the count itself the first past
    // the list): nobody paired, nobody kept.
    const uint8_t none[5] = {0xFF, 5, 0xFF, 9, 0xFF};
    animSetupMirrorPairs(&c.track, none);
    for (AnimNode& n : c.nodes) {
        EXPECT_EQ(n.partner, nullptr);
        EXPECT_EQ(n.keepOnMirror, 0);
    }
}

TEST(AnimSetupMirrorPairs, GeneralAndXOnlyTurns) {
    struct Case { float axis[3]; float firstBasis[4]; } const cases[] = {
        {{1, 0, 0}, {0, 0, 1, 0}},  // x only: a half turn about z
    };
    for (const Case& k : cases) {
        Chain c(2);
        for (AnimNode& n : c.nodes) n.localRot[3] = n.localPos[3] = 1;
        c.nodes[1].parent = nullptr;
        for (int i = 0; i < 3; i++) c.nodes[1].localRot[i] = k.axis[i] * std::sqrt(0.5f);
        c.nodes[1].localRot[3] = std::sqrt(0.5f);
        c.track.state = ANIM_LOCAL_VALID;
        const uint8_t map[2] = {1, 0};
        animSetupMirrorPairs(&c.track, map);
        for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(c.nodes[0].mirrorBasis[i], k.firstBasis[i]) << i;
    }
    // A turn about x and y together: the bases are a half turn about y against d and its conjugate.
    Chain c(2);
    for (AnimNode& n : c.nodes) n.localRot[3] = n.localPos[3] = 1;
    c.nodes[1].parent = nullptr;
    c.nodes[1].localRot[0] = 0.5f;
    c.nodes[1].localRot[1] = 0.5f;
    c.nodes[1].localRot[3] = std::sqrt(0.5f);
    c.track.state = ANIM_LOCAL_VALID;
    const uint8_t map[2] = {1, 0};
    animSetupMirrorPairs(&c.track, map);
    const float* d = c.nodes[1].worldRot;
    const float y[4] = {0, 1, 0, 0};
    float cd[4] = {-d[0], -d[1], -d[2], d[3]}, want0[4], want1[4];
    animQuatMul(y, cd, want0);
    animQuatMul(y, d, want1);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(c.nodes[0].mirrorBasis[i], want0[i], 1e-6f) << i;
        EXPECT_NEAR(c.nodes[1].mirrorBasis[i], want1[i], 1e-6f) << i;
    }
}

TEST(AnimSetupMirrorPairs, LongChainsUseAnAllocatedIndex) {
    Chain c(300);
    for (AnimNode& n : c.nodes) n.localRot[3] = n.localPos[3] = 1;
    c.track.state = ANIM_LOCAL_VALID;
    std::vector<uint8_t> map(300, 0xFF);
    map[10] = 250;
    map[250] = 10;
    map[299] = 5;  // bytes name nodes 0..255 only
    animSetupMirrorPairs(&c.track, map.data());
    EXPECT_EQ(c.nodes[10].partner, &c.nodes[250]);
    EXPECT_EQ(c.nodes[250].partner, &c.nodes[10]);
    EXPECT_EQ(c.nodes[299].partner, &c.nodes[5]);
}

}  // namespace
