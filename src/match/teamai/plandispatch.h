// The ball holder's plan dispatch: the steps it runs for a dribbler (action
// state 2), a turning holder (state 3) and a shooter (state 4) before the
// plan.
#pragma once

// Each returns 1 when the step ends the holder's frame, else 0.
int plBreakAway(int person);
int plTurnToGoal(int person);
// The shooter's step: may hold the side-step button or keep the dribble command.
void plSideStepCheck(int person);
