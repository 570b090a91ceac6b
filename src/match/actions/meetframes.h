// Frames until a person meets the ball.
#pragma once
#include <cstdint>

// 2147483647 for person 0 or an index past the persons.
int32_t actBallMeetFrames(int person);
