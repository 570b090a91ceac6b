// The team AI's test of a held play's ball.
#pragma once

// 1 when the ball lies far enough toward the attacking end of the side with
// the given sign (+1 side 0, -1 side 1) or moves away from the goal the last
// toucher attacks.
int taiHoldPlayBallTest(int sign);
