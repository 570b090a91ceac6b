// The close-down and cover states' run and distance choices: the guarded run
// step, the hold distance and the cover point on an opponent's kick line.
#pragma once
#include <cstdint>

// 1 when the closer should approach with the guarded run step; aim the
// facing aim, ma and md the angle and distance to the meet point.
int st22NeedsGuardedRun(int person, uint32_t aim, uint32_t ma, int32_t md);
// The distance (at least 80) at which the closer stops and jockeys.
int32_t st22HoldDistance(int person);
// How far in front of the opposing active person the closer keeps: the
// cut-off distance shaped by the approach style and the ball's distance.
int32_t st22CoverDistance(int person, uint32_t ballAngle);
// 1 when it moved the ball's meet point onto an opponent's kick line.
int st23CoverKickLine(int person);
// 1 when the cover approach should use the guarded run step; md the distance
// to the cover point, q = |ball angle - the ball's travel direction|.
int st23NeedsGuardedRun(int person, int32_t md, uint32_t q);
