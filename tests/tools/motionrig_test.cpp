// The skeleton the generated motions pose: the joints the match reads sit
// where a standing person has them, and the game's track player poses it as
// the generator's own solver does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "motiongen.h"
#include "match/control/motionpoints.h"
#include "motionrig.h"
#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/motionfile.h"
#include "support/skeleton.h"
#include "support/trackref.h"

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
        {RIG_PELVIS, 200, 260, 0},      {RIG_SPINE, 260, 310, 0},        {RIG_HIP_L, 200, 260, 1},
        {RIG_HIP_R, 200, 260, -1},      {RIG_KNEE_L, 100, 150, 1},       {RIG_KNEE_R, 100, 150, -1},
        {RIG_CHEST, 330, 400, 0},       {RIG_COLLAR_L, 330, 400, 1},     {RIG_COLLAR_R, 330, 400, -1},
        {RIG_SHOULDER_L, 330, 400, 1},  {RIG_SHOULDER_R, 330, 400, -1},  {RIG_NECK, 380, 430, 0},
        {RIG_FOOT_L, 0, 20, 1},         {RIG_FOOT_R, 0, 20, -1},         {RIG_ELBOW_L, 260, 320, 1},
        {RIG_ELBOW_R, 260, 320, -1},    {RIG_HEAD, 390, 420, 0},         {RIG_HAND_L, 160, 250, 1},
        {RIG_HAND_R, 160, 250, -1},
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
    // Joint 16 is the neck's base the head turns on; the match's head point
    // 30 up along it is the head's centre, under the crown and over the neck.
    const RigVec head = rigHeadCentre(pos, rot);
    EXPECT_FLOAT_EQ(head[1], pos[RIG_HEAD][1] - RIG_HEAD_UP);
    EXPECT_GT(-head[1], -pos[RIG_NECK][1]) << "the head's centre above the neck";
    EXPECT_LT(-head[1], RIG_STATURE - 20) << "the head's centre well below the crown";
    EXPECT_GT(-head[1], RIG_STATURE - 40) << "the head's centre near the crown";
    for (int k = 1; k < RIG_JOINTS; k++) EXPECT_LT(rigJoints[k].parent, k) << "parents first, joint " << k;
}

// The match reads the body by joint number (the head for headers, the feet
// for kicks, the hands for the keeper, the shoulders for a shoulder charge,
// the frame points' joints): each number is that part, on its own limb.
TEST(MotionRig, JointsCarryTheNumbersTheMatchReads) {
    struct Case {
        int joint, number, parent;
    };
    const Case cases[] = {
        {RIG_PELVIS, 0, -1},          {RIG_SPINE, 1, RIG_PELVIS},       {RIG_HIP_L, 2, RIG_PELVIS},
        {RIG_HIP_R, 3, RIG_PELVIS},   {RIG_KNEE_L, 4, RIG_HIP_L},       {RIG_KNEE_R, 5, RIG_HIP_R},
        {RIG_CHEST, 6, RIG_SPINE},    {RIG_COLLAR_L, 7, RIG_CHEST},     {RIG_COLLAR_R, 8, RIG_CHEST},
        {RIG_SHOULDER_L, 9, RIG_COLLAR_L}, {RIG_SHOULDER_R, 10, RIG_COLLAR_R}, {RIG_NECK, 11, RIG_CHEST},
        {RIG_FOOT_L, 12, RIG_KNEE_L}, {RIG_FOOT_R, 13, RIG_KNEE_R},     {RIG_ELBOW_L, 14, RIG_SHOULDER_L},
        {RIG_ELBOW_R, 15, RIG_SHOULDER_R}, {RIG_HEAD, 16, RIG_NECK},    {RIG_HAND_L, 17, RIG_ELBOW_L},
        {RIG_HAND_R, 18, RIG_ELBOW_R},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.joint, c.number);
        EXPECT_EQ(rigJoints[c.joint].parent, c.parent) << "joint " << c.number;
    }
    EXPECT_EQ(int(MOT_JOINT_HEAD), RIG_HEAD);
    EXPECT_EQ(int(MOT_JOINT_FOOT), RIG_FOOT_L);
    EXPECT_EQ(int(MOT_JOINT_HAND), RIG_HAND_L);
    EXPECT_EQ(int(MOT_JOINT_CHEST), RIG_CHEST);
}

// One motion written and posed by the game's track player lands every joint
// where the generator's solver put it.
TEST(MotionRig, TrackPlayerAgreesWithTheSolver) {
    for (int id : {53, 118, 344, 908, 650, 999}) {
        const MotionGenMotion m = motionGenFor(id);
        const PackBytes bare = motionBareWrite(m);
        uint16_t trackAt;
        std::memcpy(&trackAt, bare.data() + 20, 2);
        ASSERT_EQ(trackClipCheck(bare.data() + trackAt, uint32_t(bare.size() - trackAt)), 1) << id;
        std::vector<int> parents;
        std::vector<std::array<float, 3>> rests;
        for (int k = 0; k < RIG_JOINTS; k++) {
            parents.push_back(rigJoints[k].parent);
            const RigVec rest = rigToEngine(rigJoints[k].rest);
            rests.push_back({rest[0], rest[1], rest[2]});
        }
        TestSkeleton sk(parents, rests);
        // At each key time of the pelvis the pose is the keys' own.
        for (const MotionGenKey& key : m.nodes[0].keys) {
            sk.pose(bare.data() + trackAt, key.time);
            RigPose pose = rigRest();
            pose.root = rigFromEngine(key.p);
            for (int k = 0; k < RIG_JOINTS; k++) {
                float q[4], p[3];
                if (trackref::refTrackNodePose(bare.data() + trackAt, uint32_t(k), key.time, q, p)) pose.q[k] = rigQuatToEngine({q[0], q[1], q[2], q[3]});  // a half turn is its own inverse
            }
            RigVec pos[RIG_JOINTS];
            RigQuat rot[RIG_JOINTS];
            rigSolve(pose, pos, rot);
            for (int k = 0; k < RIG_JOINTS; k++) {
                const RigVec back = rigFromEngine(sk.nodes[size_t(k)].matrix + 12);
                for (int i = 0; i < 3; i++)
                    ASSERT_NEAR(back[size_t(i)], pos[k][size_t(i)], 0.05f) << id << " joint " << k << " at " << key.time;
            }
        }
    }
}

}  // namespace
