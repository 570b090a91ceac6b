// Least body: the state check that lets the plan go on.
#include "match/camera/pending_aiplan.h"

int plDodgeChance(int) { return 0; }
