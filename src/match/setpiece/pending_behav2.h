// The team step's ball target point the second chaser reads, until the team
// step that writes it lands.
#pragma once

// The restart point, where a loose ball comes down, else the ball a few steps ahead.
extern float BallTargetX, BallTargetZ;
void spBallTargetInterimReset();  // back to the middle of the pitch
