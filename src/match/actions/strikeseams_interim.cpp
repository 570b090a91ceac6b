// Least body of the other action states' opponent reaction.
#include "match/actions/strikeseams.h"

int actInterimEvadeAnswer;

int actEvadeNearestOpp(int) { return actInterimEvadeAnswer; }
