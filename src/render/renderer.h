// Renderer and scene-effects calls made by the boot and the draw list.
#pragma once
#include <cstdint>

#include "render/view/view.h"

void grRenderStateReset();
// Depth partitions: levels -4..2 (others ignored), a distance each.
void grDofBeginFrame();
void grDofSetLevelDepth(int32_t level, float distance);
void grDofFinish();
// Blur strength of a level, kept growing outward from the focus.
void grSetBlurBand(int32_t level, float strength);
// The pass's targets: made at device set-up when the device can blend the
// bands, dropped at loss, size change and shutdown, made again after.
void grDofInit();
void grDofRestore();
void grDofReleaseTargets();
void grDepthSplitMode(int32_t mode);
void grProbeTexFactor();  // the renderer's capability probe, once after the device exists
void grSetScissor(int x0, int y0, int x1, int y1);
void grViewSetAspect(float aspect);  // width over height of the picture
float grViewGetAspect();
// While set (a frame drawn without presenting) the renderer draws no models.
void grModelDrawSetDisabled(uint8_t disabled);
void grFrameBegin();  // draw list, priority 3
void grFrameEnd();    // draw list, priority 24
void fxInit();
void fxSetSceneWords(int first, int second);
void fxStep();       // draw list, priority 4
void fxDrawPassA();  // 5
void fxDrawPassB();  // 16
void fxDrawPassC();  // 19

// Sets the device's render states to preset n of the renderer's table.
void grApplyPreset(int32_t index);

// Device notification lists: routines told when the device is lost, after it
// was reset, and when the display switches between window and full screen.
using GrDeviceNotify = void (*)(void* context);
using GrDisplayModeNotify = void (*)(void* context, int windowed);
int grResetListsCreate();  // 0
void grOnDeviceLostAdd(GrDeviceNotify routine, void* context);
void grOnDeviceLostRemove(GrDeviceNotify routine, void* context);
void grOnDeviceResetAdd(GrDeviceNotify routine, void* context);
void grOnDeviceResetRemove(GrDeviceNotify routine, void* context);
void grOnDisplayModeAdd(GrDisplayModeNotify routine, void* context);
void grOnDeviceLostRun();
void grOnDeviceResetRun();
void grOnDisplayModeRun(int windowed);
// The renderer's device-dependent objects: registered last at device creation,
// released before the device is.
void grTargetsInit();
void grTargetsShutdown();

void fxResetForPlay();
void fxCutStop();
// The stadium camera clip player: reset (and active), the loaded set played
// once (1 when it is done) or looped.
void fxCutReset();
int fxCutPlayOnce();
int fxCutPlayLoop();
