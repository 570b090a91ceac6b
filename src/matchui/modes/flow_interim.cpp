// Least body until the presentation loader's team class table is built: every
// away side keeps its own side walk-out (event 16).
#include "matchui/modes/flow.h"

uint8_t mmPresTeamClass(uint32_t) { return 0x0C; }
