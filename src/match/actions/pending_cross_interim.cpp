// Least body: nobody reacts late.
#include "match/actions/pending_cross.h"

void actLateChallengeCheck(int, int) {}
