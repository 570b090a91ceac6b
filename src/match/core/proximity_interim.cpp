// Until the match set-up carries the teams' strength bytes: equal sides.
#include "match/core/proximity.h"

int32_t mtSideTacticSum(int) { return 0; }
