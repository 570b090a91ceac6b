// The run routines the receiving states share: the run to the meet point
// past a close opponent, the test that a receiver must deal with the ball
// now, and the speed at which a person follows the moving ball.
#pragma once
#include <cstdint>

// 1 when it started the run (receive mode 5), 0 when no opponent is near.
int32_t actMeetRunAvoidOpp(int person, uint32_t dir);
int32_t actMustMeetBallNow(int person);
int32_t actBallFollowSpeed(int person);
