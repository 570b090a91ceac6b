// Action state 64: the dribble moves of a person with the ball (feints, the
// double touch, the step-over, the stick rotation, the flick, the pull-back
// and the sole roll), each touching the ball at fixed motion frames.
#pragma once

void actDribbleMoveState(int person);
// The flick over the head (motion 712): 1 when it was started.
int actTryFlickMove(int person);
