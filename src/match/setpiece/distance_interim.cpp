// Least body until the set-piece code is built.
#include "match/setpiece/setpiece.h"

int64_t mtDistSqInt(float x0, float z0, float x1, float z1) {
    const int64_t dx = int64_t(x1 - x0), dz = int64_t(z1 - z0);
    return dx * dx + dz * dz;
}
