// The approach to the ball of a person in a kicking state: runs to where it
// meets the ball, shapes the last metres so the ball arrives on the chosen
// foot, and holds the person when it should wait.
#pragma once

// 1 when a follow-up took the ball (a first-touch start, or the person went
// down: action state 16 or 20), else 0. passOn goes to the run to the meet point.
int plApproachBallStep(int person, int passOn);
