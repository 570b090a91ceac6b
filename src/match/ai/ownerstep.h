// The player AI's ball step of action state 11 for the person that owns or holds the ball.
#pragma once

void actOwnerBallStep(int person);

extern int aiInterimOwnerSteps;  // tests: how often the least body ran
