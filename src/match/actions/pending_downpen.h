// The dribble trick and the tackle-or-shield of the ball carrier, until
// their state chapters land.
#pragma once

// Starts a dribble trick on a high or bouncing ball; nonzero when it did.
int plTryDribbleTrick(int person, unsigned direction, int flag);
extern int actInterimDribbleTricks;  // the least body's calls, for tests
// Starts a tackle or a shield; nonzero when it did.
int actTryTackleOrShield(int person);
