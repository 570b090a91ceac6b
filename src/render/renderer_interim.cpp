// Least bodies until the renderer is built: they keep the values they are given;
// the stadium clip player has no clip to play, so a set played once is done at
// once and a looped one never ends.
#include "render/renderer.h"

#include "render/scenefx.h"

namespace {
int gSceneWords[2];
int32_t gDofMode;
}  // namespace

void grDepthSplitMode(int32_t mode) { gDofMode = mode; }
namespace {
float gAspect = 1.3333334f;
}  // namespace
void grViewSetAspect(float aspect) { gAspect = aspect; }
float grViewGetAspect() { return gAspect; }
void fxSetSceneWords(int first, int second) {
    gSceneWords[0] = first;
    gSceneWords[1] = second;
}

// The stadium part step leaves the parts to a camera-shot sequence while it runs.
void fxCutStop() { fxLayers.cutRunning = 0; }
void fxCutReset() { fxLayers.cutRunning = 1; }
int fxCutPlayOnce() {
    fxLayers.cutRunning = 0;
    return 1;
}
int fxCutPlayLoop() { return 0; }
