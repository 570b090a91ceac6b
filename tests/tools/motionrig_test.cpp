// The skeleton the generated motions pose: the joints the match reads sit
// where a standing person has them, and the game's track player poses it as
// the generator's own solver does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "motiongen.h"
#include "motionrig.h"
#include "render/track.h"
#include "runtime/motionfile.h"

namespace {

TEST(MotionRig, StandingJointsSitWhereAPersonHasThem) {
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(rigRest(), pos, rot);
    struct Case {
        int joint;
        float heightMin, heightMax;  // above the ground (y up negative)
        int side;                    // +1 the left (x positive), -1 the right, 0 the middle
    };
    const Case cases[] = {
        {RIG_PELVIS, 200, 260, 0},     {RIG_CHEST, 330, 400, 0},      {RIG_HEAD, 400, 445, 0},
        {RIG_SHOULDER_L, 330, 400, 1}, {RIG_SHOULDER_R, 330, 400, -1}, {RIG_FOOT_L, 0, 20, 1},
        {RIG_FOOT_R, 0, 20, -1},       {RIG_HAND_L, 180, 260, 1},     {RIG_HAND_R, 180, 260, -1},
        {RIG_PALM_L, 160, 250, 1},     {RIG_PALM_R, 160, 250, -1},    {RIG_SHIN_R, 40, 100, -1},
        {RIG_NECK, 380, 430, 0},
    };
    for (const Case& c : cases) {
        const float h = -pos[c.joint][1];
        EXPECT_GE(h, c.heightMin) << c.joint;
        EXPECT_LE(h, c.heightMax) << c.joint;
        EXPECT_EQ(pos[c.joint][0] > 1 ? 1 : pos[c.joint][0] < -1 ? -1 : 0, c.side) << c.joint;
        float bind[16];
        rigBindMatrix(c.joint, bind);
        EXPECT_FLOAT_EQ(bind[13], pos[c.joint][1]) << "bind pose of " << c.joint;
    }
    EXPECT_LT(-pos[RIG_HEAD][1], RIG_STATURE) << "the head's centre below the crown";
    for (int k = 1; k < RIG_JOINTS; k++) EXPECT_LT(rigJoints[k].parent, k) << "parents first, joint " << k;
}

// One motion written and posed by the game's track player lands every joint
// where the generator's solver put it.
TEST(MotionRig, TrackPlayerAgreesWithTheSolver) {
    for (int id : {53, 118, 344, 908, 650, 999}) {
        const MotionGenMotion m = motionGenFor(id);
        const PackBytes bare = motionBareWrite(m);
        uint16_t trackAt;
        std::memcpy(&trackAt, bare.data() + 20, 2);
        ASSERT_EQ(grTrackCheck(bare.data() + trackAt, uint32_t(bare.size() - trackAt)), 1) << id;
        SklNode nodes[RIG_JOINTS];
        std::memset(static_cast<void*>(nodes), 0, sizeof nodes);
        for (int k = 0; k < RIG_JOINTS; k++) {
            for (int i = 0; i < 4; i++) nodes[k].local[i * 5] = 1.0f;
            const RigVec rest = rigToEngine(rigJoints[k].rest);
            for (int i = 0; i < 3; i++) nodes[k].local[12 + i] = rest[size_t(i)];
            nodes[k].parent = rigJoints[k].parent < 0 ? nullptr : &nodes[rigJoints[k].parent];
            nodes[k].next = k + 1 < RIG_JOINTS ? &nodes[k + 1] : nullptr;
        }
        // At each key time of the pelvis the pose is the keys' own.
        for (const MotionGenKey& key : m.nodes[0].keys) {
            grTrackPose(bare.data() + trackAt, key.time, nodes);
            RigPose pose = rigRest();
            pose.root = rigFromEngine(key.p);
            for (int k = 0; k < RIG_JOINTS; k++) {
                float q[4], p[3];
                if (grTrackNodePose(bare.data() + trackAt, uint32_t(k), key.time, q, p)) pose.q[k] = rigQuatToEngine({q[0], q[1], q[2], q[3]});  // a half turn is its own inverse
            }
            RigVec pos[RIG_JOINTS];
            RigQuat rot[RIG_JOINTS];
            rigSolve(pose, pos, rot);
            for (int k = 0; k < RIG_JOINTS; k++) {
                const RigVec back = rigFromEngine(nodes[k].matrix + 12);
                for (int i = 0; i < 3; i++)
                    ASSERT_NEAR(back[size_t(i)], pos[k][size_t(i)], 0.05f) << id << " joint " << k << " at " << key.time;
            }
        }
    }
}

}  // namespace
