// The ball chase controller the chasing behaviours run, until its code lands.
#pragma once

// The chase step of a side's active player: runs toward and plays the ball.
void aiChaseStep(int person);
