// Touches that keep or win the ball: the reach test a kick state asks
// before it plans its kick.
#pragma once

// 1 when the ball passes within the person's reach (his run over the frames
// plus 224 around the contact point of the standing kick) within the given
// frames; 0 otherwise, and 0 without looking when the ball is no longer his
// to play, which also cancels his kick (back to state 24).
int taiCanReachBallWithin(int person, int frames);
