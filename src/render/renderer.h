// Renderer and scene-effects calls made by the boot and the draw list.
#pragma once

void grViewReset();
void grRenderStateReset();
float grViewSetFarClip(float farClip);
void grViewSetFogRange(float start, float end);
void grViewSetScreenSize(int width, int height);
void grSetScissor(int x0, int y0, int x1, int y1);
void grFrameBegin();  // draw list, priority 3
void grFrameEnd();    // draw list, priority 24
void fxInit();
void fxSetSceneWords(int first, int second);
void fxStep();       // draw list, priority 4
void fxDrawPassA();  // 5
void fxDrawPassB();  // 16
void fxDrawPassC();  // 19
