// Least body: the straight blend, truncated toward zero.
#include "match/setpiece/casecalls.h"

int32_t mtLerp100(int32_t a, int32_t b, int32_t t) { return a + (b - a) * t / 100; }
