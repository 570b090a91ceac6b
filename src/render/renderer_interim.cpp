// Least bodies until the renderer is built: they keep the values they are given.
#include "render/renderer.h"

#include <cstring>

#include "render/scenefx.h"

namespace {
float gFarClip, gFogStart, gFogEnd;
int gScreenW, gScreenH, gSceneWords[2];
float gNearClip, gProjDistance, gWorldScale[4], gViewMatrix[16];
float gDofDepth[7];
float gViewport[4], gFogColour[3];
int32_t gDofMode;
}  // namespace

void grViewReset() {}
void grRenderStateReset() {}
float grViewSetFarClip(float farClip) { return gFarClip = farClip; }
void grViewSetNearClip(float nearClip) { gNearClip = nearClip; }
void grViewSetProjDistance(float d) { gProjDistance = d; }
void grViewSetWorldScale(const float scale[4]) {
    if (scale) std::memcpy(gWorldScale, scale, sizeof gWorldScale);
}
void grViewSetViewMatrix(const float m[16]) {
    if (m) std::memcpy(gViewMatrix, m, sizeof gViewMatrix);
}
const float* grViewGetViewMatrix() { return gViewMatrix; }
void grDofBeginFrame() {}
void grDofSetLevelDepth(int32_t level, float distance) {
    if (level >= -4 && level <= 2) gDofDepth[level + 4] = distance;
}
void grDofFinish() {}
void grDepthSplitMode(int32_t mode) { gDofMode = mode; }
void grViewSetFogRange(float start, float end) {
    gFogStart = start;
    gFogEnd = end;
}
void grViewSetScreenSize(int width, int height) {
    gScreenW = width;
    gScreenH = height;
}
void grViewSetViewport(float x, float y, float width, float height) {
    gViewport[0] = x;
    gViewport[1] = y;
    gViewport[2] = width;
    gViewport[3] = height;
}
void grViewSetFogColour(float red, float green, float blue) {
    gFogColour[0] = red;
    gFogColour[1] = green;
    gFogColour[2] = blue;
}
void grProbeTexFactor() {}
void grSetScissor(int, int, int, int) {}
namespace {
float gAspect = 1.3333334f;
int gDrawSuspended;
}  // namespace
void grViewSetAspect(float aspect) { gAspect = aspect; }
float grViewGetAspect() { return gAspect; }
void grSetDrawSuspended(int on) { gDrawSuspended = on ? 1 : 0; }
int grDrawSuspended() { return gDrawSuspended; }
void grFrameBegin() {}
void grFrameEnd() {}
void fxInit() {}
void fxSetSceneWords(int first, int second) {
    gSceneWords[0] = first;
    gSceneWords[1] = second;
}
void fxStep() {}
void fxDrawPassA() {}
void fxDrawPassB() {}
void fxDrawPassC() {}

void fxResetForPlay() {}
// The stadium part step leaves the parts to a camera-shot sequence while it runs.
void fxCutStop() { fxLayers.cutRunning = 0; }
void grFogEnable(int) {}
void grFogColour(float, float, float) {}
void grFogRange(int, float) {}
