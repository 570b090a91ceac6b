// The team AI's shot at an angle the push ahead asks for.
#pragma once
#include <cstdint>

// A computer-run carrier who has pushed the ball on toward the goal shoots
// when dir points at it from within range: the shot state's motion choice
// decides whether a strike meets the ball. Nonzero when it started a shot.
int taiTryShootAngle(int person, uint32_t dir);
