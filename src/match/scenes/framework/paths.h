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
