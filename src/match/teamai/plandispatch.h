// The ball holder's plan dispatch: the steps it runs for a dribbler (action
// state 2) and a turning holder (state 3) before the plan.
#pragma once

// Each returns 1 when the step ends the holder's frame, else 0.
int aiState2PreCheck(int person);
int aiState3PreCheck(int person);
