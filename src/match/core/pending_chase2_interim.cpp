// Until the match core owns it, the clock only holds what the takers write.
#include "match/core/pending_chase2.h"

float BallTakeClock = 0.0f;
