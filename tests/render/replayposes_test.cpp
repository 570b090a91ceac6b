// The pose services the replay rebuilds poses with, over a two-node skeleton
// chain: a step's pose (mirrored by its flag) is kept per slot, a blend runs
// node by node, only the drawn slot reaches the chain, and a new replay has
// no drawn pose to ease from.
#include "match/camera/replay/replaypose.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "render/animtrack.h"
#include "render/track.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {

constexpr int kPerson = 6;
constexpr uint16_t kNoData = 2047;  // a motion without data: the chain's rest pose

struct ReplayPoseOpsTest : ::testing::Test {
    AnimNode nodes[2]{};
    ObjSkeletonTrack player{};
    float rot[2][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}};
    float pos[2][3] = {{100.0f, 0, 0}, {0, 50.0f, 0}};  // the root 100 along x, the child 50 above it
    ObjSkeletonPair pair{};
    ObjModel model{};
    EngineObject obj{};
    EngineObject* before = nullptr;
    void SetUp() override {
        for (AnimNode& n : nodes) n.matrix[0] = n.matrix[5] = n.matrix[10] = n.matrix[15] = 1.0f;
        nodes[0].next = &nodes[1];
        nodes[0].flags = ANIM_NODE_ROOT;
        nodes[1].parent = &nodes[0];
        player.track.first = nodes;
        player.rest = TrackClipRest{2, rot, pos};
        pair.nodes = nodes;
        pair.track = &player;
        model.skeletonCount = 3;
        model.skeletons = &pair;
        model.curSkeleton[0] = &pair;
        obj.model = &model;
        before = mtMotionCtrlObject(mtMotionCtrl(kPerson));
        mtMotionCtrlSetObject(mtMotionCtrl(kPerson), &obj);
        rpPoseOpsReset();
    }
    void TearDown() override {
        mtMotionCtrlSetObject(mtMotionCtrl(kPerson), before);
        rpPoseOpsReset();
    }
    static ReplayPersonEntry entry(bool mirrored) {
        ReplayPersonEntry e{};
        e.motionWord = kNoData;
        e.flags = mirrored ? uint8_t(1u << 2) : 0;
        return e;
    }
};

TEST_F(ReplayPoseOpsTest, AStepsPoseIsKeptPerSlotAndOnlyTheDrawnSlotReachesTheChain) {
    ASSERT_TRUE(rpPoseOps.fromEntry && rpPoseOps.blend && rpPoseOps.eases) << "installed";
    const ReplayPersonEntry plain = entry(false), mirrored = entry(true);
    EXPECT_EQ(rpPoseOps.eases(kPerson), 0) << "nothing drawn yet";
    rpPoseOps.fromEntry(kPerson, RP_POSE_A, &plain);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 100.0f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[13], 50.0f);
    rpPoseOps.fromEntry(kPerson, RP_POSE_B, &mirrored);
    rpPoseOps.blend(kPerson, RP_POSE_OUT, RP_POSE_A, RP_POSE_B, 0.25f);
    // x: 100 x 0.75 + (-100) x 0.25.
    EXPECT_FLOAT_EQ(nodes[0].matrix[12], 50.0f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 50.0f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[13], 50.0f);
    // The mirrored rest pose is the rest pose reflected: its frames stay
    // unturned (not the half turn the mirror gives the body on its way), so
    // the blend turns nothing and the rotation stays whole.
    EXPECT_NEAR(nodes[1].matrix[0], 1.0f, 1e-5f) << "the rotation stays whole";
    EXPECT_NEAR(nodes[1].matrix[10], 1.0f, 1e-5f) << "the rotation stays whole";
    EXPECT_EQ(rpPoseOps.eases(kPerson), 1);

    // A scratch pose is posed on the chain to be read, then the drawn one goes back.
    rpPoseOps.fromEntry(kPerson, RP_POSE_A, &mirrored);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 50.0f);
    rpPoseOps.blend(kPerson, RP_POSE_B, RP_POSE_A, RP_POSE_OUT, 0.5f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 50.0f) << "a blend into a scratch slot leaves the chain";
    rpPoseOps.blend(kPerson, RP_POSE_OUT, RP_POSE_OUT, RP_POSE_B, 1.0f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], -25.0f);

    rpPoseOpsReset();
    EXPECT_EQ(rpPoseOps.eases(kPerson), 0) << "a new replay eases from nothing";
    rpPoseOps.blend(kPerson, RP_POSE_OUT, RP_POSE_A, RP_POSE_B, 0.5f);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], -25.0f) << "no blend of poses not taken";
}

TEST_F(ReplayPoseOpsTest, PersonsSlotsAndChainsOutsideTheRangeAreLeftAlone) {
    const ReplayPersonEntry plain = entry(false);
    for (int person : {-1, MT_PERSONS}) {
        rpPoseOps.fromEntry(person, RP_POSE_A, &plain);
        rpPoseOps.blend(person, RP_POSE_OUT, RP_POSE_A, RP_POSE_B, 0.5f);
        EXPECT_EQ(rpPoseOps.eases(person), 0);
    }
    rpPoseOps.fromEntry(kPerson, 3, &plain);
    rpPoseOps.fromEntry(kPerson, RP_POSE_A, nullptr);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 0.0f) << "nothing posed";
    player.rest.nodeCount = 65;  // longer than a kept pose
    rpPoseOps.fromEntry(kPerson, RP_POSE_A, &plain);
    EXPECT_FLOAT_EQ(nodes[1].matrix[12], 0.0f);
}

}  // namespace
