// The stadium's playing-area bounds: the rectangle the stands and boards
// leave free, which the computer players ask before running on toward them.
#pragma once
#include <cstdint>

// The bounds record a stadium scene's first collision set carries: nine i16.
struct FxBoundsRecord {
    int16_t valid;  // 0: the scene has no bounds, nothing is outside
    int16_t minX, minZ, maxX, maxZ;
    int16_t pointFlag;
    int16_t pointX;
    int16_t unused;
    int16_t pointZ;
};
static_assert(sizeof(FxBoundsRecord) == 18);

// The installed scene's bounds record; none until a stadium scene installs
// its collision set.
extern const FxBoundsRecord* fxBounds;

// 1 when the point (x, y, z) lies past the bounds; a point on them is inside.
int fxIsOutsideBounds(const float point[3]);
