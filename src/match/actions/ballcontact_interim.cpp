// Least bodies until the action states are built: the charge start is counted.
#include "match/actions/ballcontact.h"

// Counted so the callers' choice of a charge can be seen.
uint32_t actInterimChargeAttempts;
void actChargeAttempt(int, int) { actInterimChargeAttempts++; }
