// Least bodies until the renderer is built: they keep the values they are given;
// the depth split mode, the view's aspect and the scene words.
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

