// Where a motion's frame point lies on the pitch: the ball in the hand or
// the touching hand of a scene motion, placed by the person's position,
// facing and mirror.
#pragma once
#include <cstdint>

struct SceneContext;

// The world point of the motion's frame point at the frame (the points at
// half the frame and the next averaged for odd frames), mirrored, turned by
// the facing and set at the person's position; scaled by the person's body
// size when `scaled`, else at unit size.
void scrMotionRootPoint(const SceneContext* c, uint16_t motion, int frame, uint16_t facing, uint8_t mirror,
                        int scaled, float out[3]);

// Samples the current motion's frame points at frames 0, 2, 4 ... into the
// celebration block's path points, as many as its path count (joinMax, at
// most the eight slots); frame 2k is contact k of a contact-list motion.
void scrSampleMotionPath(SceneContext* c);
// Starts the person along the current motion so that its frame point at the
// end frame lands on path sample k: the facing is set, `motionSpeed` (the
// speed at a full speed byte) is the distance over the motion's travel from
// frame to end frame, the actor's targetFacing points at the sample, then one
// playback step runs.
void scrStartMotionToward(SceneContext* c, uint16_t facing, int frame, int endFrame, int sample);
// Sets runSpeed (and moveDir) so that the frame point at frame + lead reaches
// path sample k in the given steps; no move for steps of 0 or less.
void scrSetSpeedToward(SceneContext* c, uint16_t facing, int frame, int sample, float lead, int steps);
// The point at offset (dx, dz) metres in the frame of the pose (x, z,
// facing), x mirrored with the motion; scale 256 makes a metre 256 units.
void scrOffsetPoint(float x, float z, uint16_t facing, uint8_t mirror, float dx, float dz, float scale, float out[2]);
// The same in the person's own pose and mirror, a metre at full size.
void scrPersonOffsetPoint(const SceneContext* c, float dx, float dz, float out[2]);
