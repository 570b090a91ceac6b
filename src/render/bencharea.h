// The bench area of the bound scene: its two ends, its depth and whether it
// has seats (the stadium's long-side variant does).
#pragma once
#include <cstdint>

struct FxBenchArea {
    float leftX, rightX, z;
    uint8_t seated;  // 1 where the scene has bench seats
};
void fxGetBenchArea(FxBenchArea* out);
