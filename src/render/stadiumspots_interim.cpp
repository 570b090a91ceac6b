// Least body until the stadium scene records are read: no stadium has end
// spots, so the crowd celebration runs toward the halfway line.
#include "render/stadiumspots.h"

int grStadiumEndSpotsX(float* x0, float* x1) {
    *x0 = 0.0f;
    *x1 = 0.0f;
    return 0;
}
