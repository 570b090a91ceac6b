// Least bodies until the action states' and the pad bindings' ball-taking
// tests are built: nothing holds a person back.
#include "match/teamai/winballcalls.h"

int actBallTakeVeto(int, int) { return 0; }
int actPadHoldVeto(int) { return 0; }
int plPadPersonHoldsBack(int) { return 0; }
