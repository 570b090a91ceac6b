// The bench area of the loaded scene, until the scene set-up lands.
#pragma once
#include <cstdint>

struct FxBenchArea {
    float leftX, rightX, z;
    uint8_t seated;  // 1 where the scene has bench seats
};
void fxGetBenchArea(FxBenchArea* out);
extern uint8_t fxInterimStadiumBench;  // tests: 1 gives the stadium variant
