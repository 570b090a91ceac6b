// Least body of the other action states' opponent reaction, and the goal
// aim's wiring.
#include "match/actions/strikeseams.h"

#include "match/actions/aerial/goalaimwiring.h"

int actInterimEvadeAnswer;
int actGoalAimWired;

int actEvadeNearestOpp(int) { return actInterimEvadeAnswer; }
