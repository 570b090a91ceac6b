// The ball-taking clock the match core keeps (not on main yet).
#pragma once

// Set when a person takes the ball: 60.0 for a keeper's catch or take-over,
// taiFramesToSteps(60) for a ball won from behind.
extern float BallTakeClock;
