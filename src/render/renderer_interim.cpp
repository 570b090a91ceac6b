// Least bodies until the renderer is built: they keep the values they are given.
#include "render/renderer.h"

namespace {
float gFarClip, gFogStart, gFogEnd;
int gScreenW, gScreenH, gSceneWords[2];
}  // namespace

void grViewReset() {}
void grRenderStateReset() {}
float grViewSetFarClip(float farClip) { return gFarClip = farClip; }
void grViewSetFogRange(float start, float end) {
    gFogStart = start;
    gFogEnd = end;
}
void grViewSetScreenSize(int width, int height) {
    gScreenW = width;
    gScreenH = height;
}
void grSetScissor(int, int, int, int) {}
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
