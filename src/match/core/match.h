// Match-core calls made by the boot and the draw list.
#pragma once
#include <cstdint>

using MtCameraModeHandler = void (*)(int mode);

extern uint8_t mtPauseByte;       // while set the logic step does not run
extern uint8_t mtDoubleStepByte;  // 1: two logic steps per frame

void mtSetCameraModeHandler(MtCameraModeHandler handler);
void mtCallCameraModeHandler(int mode);
void mtMatchDisplayInit();
void mtBindPersonObjects();
void mtKitBoot();
void mtRequestDisplaySetting();
void mtDrawBallModel();     // draw list 7
void mtDrawPersonModels();  // 8
void mtDrawSceneTick();     // 12
void mtDrawPersonSway();    // 13
void mtDrawReplayClock();   // 21
