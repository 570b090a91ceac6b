// Least stand-in until the match flags land: the flag is never raised.
#include "match/core/pending_chase.h"

uint8_t BallHighFlag = 0;
