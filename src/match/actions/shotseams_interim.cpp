// Least body: no opponent reacts late.
#include "match/actions/shotseams.h"

int actLateChallengeCheck(int, int) { return 0; }
