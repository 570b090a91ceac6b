// The ball holder's plan dispatch: the steps it runs for a dribbler (action
// state 2), a turning holder (state 3), a shooter (state 4) and a dribble
// move (state 64) before the plan.
#pragma once

// Each returns 1 when the step ends the holder's frame, else 0.
int plBreakAway(int person);
int plTurnToGoal(int person);
// The dribble move's step (action state 64): 1 keeps the move, 0 lets the plan run.
int plDodgeChance(int person);
// The shooter's step: may hold the side-step button or keep the dribble command.
void plSideStepCheck(int person);
