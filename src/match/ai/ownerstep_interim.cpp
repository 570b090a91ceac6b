// Least body until the player AI is built: the owner's ball step does nothing.
#include "match/ai/ownerstep.h"

int aiInterimOwnerSteps = 0;

void actOwnerBallStep(int) { aiInterimOwnerSteps++; }
