// Action state 29: a sprint to the corner flag at the end the person attacks.
#pragma once

// Runs at top speed to the flag on the far side from the restart point,
// borrowing the ball's meet point as the run target, until play moves on or
// the person nears the goal line.
void st29CornerRun(int person);
