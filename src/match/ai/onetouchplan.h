// The computer's one-touch plan: whether a computer player plays the ball
// that comes to him at once instead of taking it under control first.
#pragma once

int aiOneTouchPlan(int person);
