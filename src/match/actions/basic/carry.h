// The run state's carry: steps 18 and 19 enter it, step 16 dribbles the ball
// at the feet, step 20 pushes it ahead.
#pragma once

void actCarryStep(int person);      // steps 16, 18 and 19
void actPushAheadStep(int person);  // step 20

// 1 when the carrier's touch is his to play: he owns the ball; or nobody owns
// it (his last push rolls free), he is its holder, its contact countdown has
// run out and it is back at his feet or at his foot's contact point.
int actCarrierOnBall(int person);
