// View state, video-rate and language words, and the frame timer.
#pragma once
#include <cstdint>

void sysFrameTimerInit();
void sysFrameTimerClear();
uint32_t sysFrameTimerSample();  // frame periods the last frame took
uint32_t sysFrameTimerGet();

void sysSetVideoMode(uint32_t rate, uint32_t scan);
uint32_t sysGetVideoRate();
uint32_t sysGetScanMode();
void sysSetLanguage(uint32_t kind, uint32_t value);
uint32_t sysGetLanguage(uint32_t kind);

void sysViewInitCopies();
void sysViewReset();
void sysViewFrame();     // per drawn frame: hands the view to the renderer
void sysViewDrawStep();  // draw-list entry
