// The team AI's test of the ball's holder for a challenge from the front.
#pragma once

// Nonzero when the ball's holder has the ball at his feet.
int taiHolderOnBall(int person);
