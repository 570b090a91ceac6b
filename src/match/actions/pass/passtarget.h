// Where a pass is played: a point in front of the receiver (the passer's
// targetPerson), led into space by the pass kind and the passer's abilities.
#pragma once
#include <cstdint>

// Fills passTargetX/Z, passLead and passFlags of the passer.
void actSetPassTarget(int person);
// The largest sideways offset toward the touchline a through ball may add;
// angle is the passer's angleTo the receiver.
int32_t actWideLeadLimit(uint32_t angle, int passer, int receiver);
