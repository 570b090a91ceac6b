// Body parts of a person in the pose of the current frame: the world
// position of a skeleton joint or of a point fixed to one, and the low-ball
// reach test of the kick states.
#pragma once
#include <cstdint>

// While set, the person's facing is taken as 0 for the model matrix.
extern uint8_t JointYawZeroFlag;

// The joint's model-space matrix in the present pose into out; 0 (out
// untouched) when the person's body is not set up or does not pose the joint.
int actPosedJointMatrix(int person, int joint, float out[16]);
// The joint's world position into BodyPoint; nothing happens (BodyPoint keeps
// its value) unless the person's display object is set up (state 2).
void actBoneWorldPos(int person, int joint);
// The world position of a point fixed to the joint (each coordinate x 160)
// into BodyPoint: the joint in the present pose (its bind matrix for a joint
// the posed body does not carry), placed where the person stands.
void actJointLocalPointWorldPos(int person, int joint, const float point[3]);

// 1 when a low ball within reach may be played: within 2048 (1024 for the
// pass kinds 10, 11 and 15), not above the person's low-ball height, and not
// while the person's own team holds it.
int actLowBallReachable(int person, uint32_t distSq);
