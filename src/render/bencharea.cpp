// The bench area of the bound scene, as the match modes park players on it:
// the scene's bounds record read as its two ends and the seated flag.
#include "render/bencharea.h"

#include "render/scenedata.h"

void fxGetBenchArea(FxBenchArea* out) {
    // Words 0 and 3 are the two ends' x, 2 their common z, 6 the seat flag.
    float b[7];
    fxSceneGetBounds(b);
    out->leftX = b[0];
    out->rightX = b[3];
    out->z = b[2];
    out->seated = b[6] != 0.0f ? 1 : 0;
}
