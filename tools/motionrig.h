// The person skeleton the generated motions pose: 19 joints numbered as the
// match reads them (parents before children), in the frame-point space of
// the match (x across, with the left side positive; y up negative; z ahead
// negative), model units.
#pragma once
#include <array>

constexpr int RIG_JOINTS = 19;
enum RigJoint : int {
    RIG_PELVIS,      // 0
    RIG_SPINE,       // 1: the lower spine
    RIG_HIP_L,       // 2
    RIG_HIP_R,       // 3
    RIG_KNEE_L,      // 4
    RIG_KNEE_R,      // 5
    RIG_CHEST,       // 6
    RIG_COLLAR_L,    // 7
    RIG_COLLAR_R,    // 8
    RIG_SHOULDER_L,  // 9
    RIG_SHOULDER_R,  // 10
    RIG_NECK,        // 11
    RIG_FOOT_L,      // 12
    RIG_FOOT_R,      // 13
    RIG_ELBOW_L,     // 14
    RIG_ELBOW_R,     // 15
    RIG_HEAD,        // 16: the neck's base the head turns on; its centre 30 above
    RIG_HAND_L,      // 17: the palm, where a ball is held
    RIG_HAND_R,      // 18
};
struct RigJointDef {
    int parent;             // -1 for the pelvis
    std::array<float, 3> rest;  // translation from the parent
    float scale;            // stored x 0.125, as the objects keep it
};
extern const RigJointDef rigJoints[RIG_JOINTS];
constexpr float RIG_STATURE = 460.0f;  // crown height standing, model units (1.8 m)

using RigQuat = std::array<float, 4>;  // x, y, z, w
using RigVec = std::array<float, 3>;
struct RigPose {
    RigQuat q[RIG_JOINTS];  // local rotations
    RigVec root;            // pelvis translation
};
RigPose rigRest();
// World (model-space) position and rotation of every joint.
void rigSolve(const RigPose& pose, RigVec pos[RIG_JOINTS], RigQuat rot[RIG_JOINTS]);
// The drawn head's centre of a solved pose.
RigVec rigHeadCentre(const RigVec pos[RIG_JOINTS], const RigQuat rot[RIG_JOINTS]);
// Bind matrices: the rest pose's joint matrices (row vectors, 16 floats).
void rigBindMatrix(int joint, float out[16]);

// The engine's skeleton space: a person's model space is 1/5 of pitch units
// with x and z turned about (his forward is +z there), and the stored nodes
// are 8 times that (the objects' bone scales carry the 1/8): a half turn
// about the vertical and 8/5 the length.
constexpr float RIG_ENGINE_SCALE = 1.6f;
// The head's centre above joint 16 along the joint's own up, in model
// units: the match's head point is joint 16's crown offset, 0.3 of a
// joint-local 160 in stored node units, and it is the drawn head's centre.
constexpr float RIG_HEAD_UP = 0.3f * 160.0f / RIG_ENGINE_SCALE;
RigVec rigToEngine(const RigVec& v);
RigVec rigFromEngine(const float v[3]);
RigQuat rigQuatToEngine(const RigQuat& q);

RigQuat rigAxisAngle(float ax, float ay, float az, float angle);
RigQuat rigMul(const RigQuat& a, const RigQuat& b);
RigVec rigRotate(const RigQuat& q, const RigVec& v);
