#include "render/stadiumbounds.h"

const FxBoundsRecord* fxBounds;

int fxIsOutsideBounds(const float point[3]) {
    const FxBoundsRecord* b = fxBounds;
    if (!b || b->valid == 0) return 0;
    const float x = point[0], z = point[2];
    return x < float(b->minX) || x > float(b->maxX) || z < float(b->minZ) || z > float(b->maxZ) ? 1 : 0;
}
