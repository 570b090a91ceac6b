// Least body: the two bench variants of the scenes by a test switch.
#include "render/bencharea.h"

uint8_t fxInterimStadiumBench;

void fxGetBenchArea(FxBenchArea* out) {
    out->leftX = -2752.0f;
    out->rightX = 2752.0f;
    out->z = fxInterimStadiumBench ? 10176.0f : 9600.0f;
    out->seated = fxInterimStadiumBench ? 1 : 0;
}
