// Least body until the match core's blend lands: a plain blend.
#include "match/setpiece/refereetarget.h"


float mtLerp10(float a, float b, int t) {
    if (t <= 0) return a;
    if (t >= 10) return b;
    return (float(10 - t) * a + float(t) * b) * 0.1f;
}
