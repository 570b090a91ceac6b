// The receive mode choice of the running receivers, built with the receive
// run state.
#pragma once
#include <cstdint>

// The mode 0..4 for a run of distance d at speed v; a the ball's angle, b
// the angle to the meet point, n the frames to the meeting.
int actPickReceiveMode(int person, int32_t d, int32_t v, uint32_t a, uint32_t b, int32_t n, int runFlag);
