/*
 * Holds the rest skeleton and the quaternion arithmetic that turns a pose of local rotations into
 * joint positions in model space. A caller starts from rigRest, replaces some local rotations or
 * the root, and passes the pose to rigSolve, whose position and rotation arrays then feed
 * rigHeadCentre. The joint table is the one shared state and is constant. The engine conversions
 * stand apart from solving and apply to single vectors and rotations.
 */
#include "motionrig.h"

#include <cmath>

// Rows are indexed by RigJoint, and a parent's row must precede its children's. Unturned offsets
// simply add up: the left foot rests at y -232 + 0 + 107 + 115 = -10.
const RigJointDef rigJoints[RIG_JOINTS] = {
    {-1, {0, -232, 0}, 0.125f},               // pelvis
    {RIG_PELVIS, {0, -50, 0}, 0.125f},        // lower spine
    {RIG_PELVIS, {22, 0, 0}, 0.125f},         // left hip
    {RIG_PELVIS, {-22, 0, 0}, 0.125f},        // right hip
    {RIG_HIP_L, {0, 107, 0}, 0.125f},         // left knee
    {RIG_HIP_R, {0, 107, 0}, 0.125f},         // right knee
    {RIG_SPINE, {0, -80, 0}, 0.125f},         // chest
    {RIG_CHEST, {15, 0, 0}, 0.125f},          // left collar bone
    {RIG_CHEST, {-15, 0, 0}, 0.125f},         // right collar bone
    {RIG_COLLAR_L, {25, 0, 0}, 0.125f},       // left shoulder
    {RIG_COLLAR_R, {-25, 0, 0}, 0.125f},      // right shoulder
    {RIG_CHEST, {0, -45, 0}, 0.125f},         // neck
    {RIG_KNEE_L, {0, 115, 0}, 0.125f},        // left foot
    {RIG_KNEE_R, {0, 115, 0}, 0.125f},        // right foot
    {RIG_SHOULDER_L, {0, 70, 0}, 0.125f},     // left elbow
    {RIG_SHOULDER_R, {0, 70, 0}, 0.125f},     // right elbow
    {RIG_NECK, {0, 5, 0}, 0.125f},            // the head's turn, at the neck's base (its centre 30 up)
    {RIG_ELBOW_L, {0, 83, 0}, 0.125f},        // left hand (the palm)
    {RIG_ELBOW_R, {0, 83, 0}, 0.125f},        // right hand (the palm)
};

// Negating both x and z is a half turn, not a mirror, so left and right survive: {22, 0, 0}
// becomes {-35.2, 0, 0}.
RigVec rigToEngine(const RigVec& v) {
    return {-RIG_ENGINE_SCALE * v[0], RIG_ENGINE_SCALE * v[1], -RIG_ENGINE_SCALE * v[2]};
}
RigVec rigFromEngine(const float v[3]) {
    return {-v[0] / RIG_ENGINE_SCALE, v[1] / RIG_ENGINE_SCALE, -v[2] / RIG_ENGINE_SCALE};
}
// The same turn seen from the half-turned space.
RigQuat rigQuatToEngine(const RigQuat& q) { return {-q[0], q[1], -q[2], q[3]}; }

// The axis must have unit length, as the result is not normalised.
RigQuat rigAxisAngle(float ax, float ay, float az, float angle) {
    const float s = std::sin(angle * 0.5f);
    return {ax * s, ay * s, az * s, std::cos(angle * 0.5f)};
}

// The product applies b first, then a.
RigQuat rigMul(const RigQuat& a, const RigQuat& b) {
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
            a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

// Holds for unit quaternions only; another length would distort the vector.
RigVec rigRotate(const RigQuat& q, const RigVec& v) {
    // v + 2w (u x v) + 2 u x (u x v)
    const RigVec u{q[0], q[1], q[2]};
    const RigVec t{2 * (u[1] * v[2] - u[2] * v[1]), 2 * (u[2] * v[0] - u[0] * v[2]), 2 * (u[0] * v[1] - u[1] * v[0])};
    return {v[0] + q[3] * t[0] + (u[1] * t[2] - u[2] * t[1]), v[1] + q[3] * t[1] + (u[2] * t[0] - u[0] * t[2]),
            v[2] + q[3] * t[2] + (u[0] * t[1] - u[1] * t[0])};
}

RigPose rigRest() {
    RigPose p{};
    for (RigQuat& q : p.q) q = {0, 0, 0, 1};
    p.root = rigJoints[RIG_PELVIS].rest;
    return p;
}

void rigSolve(const RigPose& pose, RigVec pos[RIG_JOINTS], RigQuat rot[RIG_JOINTS]) {
    for (int k = 0; k < RIG_JOINTS; k++) {
        const int par = rigJoints[k].parent;
        if (par < 0) {
            pos[k] = pose.root;
            rot[k] = pose.q[k];
            continue;
        }
        // Only the parent's rotation moves a joint; its own turns what hangs below it. The
        // parent's entries are already solved here because of the table's order.
        const RigVec off = rigRotate(rot[par], rigJoints[k].rest);
        pos[k] = {pos[par][0] + off[0], pos[par][1] + off[1], pos[par][2] + off[2]};
        rot[k] = rigMul(rot[par], pose.q[k]);
    }
}

RigVec rigHeadCentre(const RigVec pos[RIG_JOINTS], const RigQuat rot[RIG_JOINTS]) {
    const RigVec up = rigRotate(rot[RIG_HEAD], {0, -RIG_HEAD_UP, 0});
    return {pos[RIG_HEAD][0] + up[0], pos[RIG_HEAD][1] + up[1], pos[RIG_HEAD][2] + up[2]};
}

void rigBindMatrix(int joint, float out[16]) {
    RigVec pos[RIG_JOINTS];
    RigQuat rot[RIG_JOINTS];
    rigSolve(rigRest(), pos, rot);
    for (int i = 0; i < 16; i++) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    // A joint out of range leaves the identity matrix.
    if (joint < 0 || joint >= RIG_JOINTS) return;
    out[12] = pos[joint][0];
    out[13] = pos[joint][1];
    out[14] = pos[joint][2];
}
