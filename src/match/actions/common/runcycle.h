// Changing direction while running: a large change starts a turning motion
// that turns the body over known frames; a small one keeps the running cycle
// and steers it, switching to the other-foot form when the new direction
// lies on the other side.
#pragma once
#include <cstdint>

// Starts the turning motion a change of moveDir to dir asks for (refDir the
// reference direction, dist the distance to the target, refSpeed the speed
// wanted there); 1 when a turning motion started, 0 when it refused.
int actStartRunTurn(int person, uint32_t dir, uint32_t refDir, int32_t dist, int32_t refSpeed);
// A turning motion, or else the running cycle that steers toward dir; always 1.
int actStartTurnOrCycle(int person, uint32_t dir, uint32_t refDir, int32_t dist, int32_t refSpeed);
// One frame of a steered running cycle toward dir at runTarget: 1 when the
// cycle does not yet match the side of dir (nothing else done), else 0.
int actSteerRunCycle(int person, uint32_t dir, int32_t runTarget);
