// Action state 3, running with the ball at the feet: the runner chases the
// ball he pushed ahead, catches it at its meet point and touches it on, at a
// speed set by his running and touch abilities, with bursts the stick asks for.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "match/core/person.h"


void actDribbleState(int person);
// The chase speed of the carry step toward the ball's meet point; may set the
// burst level to 1 for a ball running away from the carrier.
int32_t actDribbleChaseSpeed(int person);
// The carry touch's speed by the burst level (no draw outside motions 39-41).
int32_t actDribbleTouchSpeed(int person);
// The burst requests of the pad: the stick pushed along the facing after a
// release, the direction pressed along it, or the dash held two steps.
void actDribbleBurstRequests(int person);
// The push of the ball ahead when the carrier also owns it.
void actDribblePushAhead(int person);
