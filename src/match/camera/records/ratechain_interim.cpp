// The chain analysis' minute decay stays off until the plays with the ball
// (passes, shots, ball wins) are raised as events: the decay balances their
// points, and without them it only sinks every status byte, which moves the
// computer managers' substitutions. Tests switch it on.
#include "match/camera/records/ratings.h"

uint8_t recChainDecayOn = 0;
