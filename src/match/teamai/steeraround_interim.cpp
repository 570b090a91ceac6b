// Least body until the team AI bends runs around the ball: the direction
// asked for, unbent.
#include "match/teamai/steeraround.h"

uint32_t taiSteerAroundBall(int, uint32_t dir) { return dir & 0xFFFFu; }
