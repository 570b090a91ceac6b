// The dribble trick of the ball carrier, until its state chapter lands.
#pragma once

// Starts a dribble trick on a high or bouncing ball; nonzero when it did.
int plTryDribbleTrick(int person, unsigned direction, int flag);
extern int actInterimDribbleTricks;  // the least body's calls, for tests
