// Screen fade, clear colour, frame-time scale and the random streams.
#pragma once
#include <cstdint>

void sysFadeInit();
void sysFadeStep();  // draw-list entry
void sysClearColorReset();
void sysClearColorApply();
void sysSetFrameTimeScale(float scale);
float sysFrameTimeScale();
void sysRandomSeedAll(uint32_t seed);
