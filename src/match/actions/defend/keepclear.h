// Keeping an off-ball person (or the referee) clear of a centre: the ball at
// a restart, a given person, the ball's holder, the restart's taker.
#pragma once

// ref below 240 names the person to keep away from; 240 and above the
// default reference; 254 writes the point as a kept target. No result.
void aiKeepClearTarget(int person, int ref);
