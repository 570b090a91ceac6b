// Least body until the team AI bends runs around the ball: the direction
// asked for, unbent.
#include "match/teamai/steerrun.h"

uint32_t taiSteerRunDir(int, uint32_t dir) { return dir & 0xFFFFu; }
