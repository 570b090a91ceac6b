// Least bodies: a keeper never fumbles; the goal-line test on x alone.
#include "match/teamai/keeperchecks.h"

#include <cmath>

int gkShouldParry(int) { return 0; }
int taiIsBeyondLine(float x) { return std::fabs(x) > 13490.0f ? 1 : 0; }
