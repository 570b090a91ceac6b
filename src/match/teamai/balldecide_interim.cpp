// Least body until the team AI's ball-play tests are built: an arriving ball
// asks for no extra strength (and draws nothing).
#include "match/teamai/balldecide.h"

int32_t taiFirstTouchDelay(int, uint32_t) { return 0; }
