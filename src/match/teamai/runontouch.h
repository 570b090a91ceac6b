// Playing an arriving ball on with the first stride: the run-on touch of a
// running person (motions 47 and 48, 372 out of motion 46).
#pragma once
#include <cstdint>

// Starts the run-on touch towards dir when the ball is low, free or his own,
// and the run brings the motion's contact point onto it: action state 14,
// step 112. 1 when it started.
int taiTryRunOntoBall(int person, uint32_t dir);
