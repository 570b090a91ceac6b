// Least body until the stadium's contact surfaces are tested: the ball meets
// nothing beyond the pitch, or what a test sets.
#include "render/stadiumbounds.h"

FxInterimContact fxInterimContact;

int fxCollideSegment(float* outPoint, float* outNormal, const float* from, const float* move) {
    (void)from;
    (void)move;
    if (fxInterimContact.type == 0) return 0;
    for (int i = 0; i < 3; i++) {
        outPoint[i] = fxInterimContact.point[i];
        outNormal[i] = fxInterimContact.normal[i];
    }
    return fxInterimContact.type;
}
