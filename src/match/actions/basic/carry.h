// The run state's carry: steps 18 and 19 enter it, step 16 dribbles the ball
// at the feet, step 20 pushes it ahead.
#pragma once

void actCarryStep(int person);      // steps 16, 18 and 19
void actPushAheadStep(int person);  // step 20
