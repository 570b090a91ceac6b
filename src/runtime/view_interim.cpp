// Least bodies until the view state is built: the words are kept, the timer reads 0.
#include "runtime/view.h"

namespace {
uint32_t gVideoRate, gScanMode, gLanguage[2], gTimer;
}

void sysFrameTimerInit() { gTimer = 0; }
void sysFrameTimerClear() { gTimer = 0; }
uint32_t sysFrameTimerSample() { return gTimer; }
uint32_t sysFrameTimerGet() { return gTimer; }
void sysSetVideoMode(uint32_t rate, uint32_t scan) {
    gVideoRate = rate;
    gScanMode = scan;
}
uint32_t sysGetVideoRate() { return gVideoRate; }
uint32_t sysGetScanMode() { return gScanMode; }
void sysSetLanguage(uint32_t kind, uint32_t value) { gLanguage[kind & 1] = value; }
uint32_t sysGetLanguage(uint32_t kind) { return gLanguage[kind & 1]; }
void sysViewInitCopies() {}
void sysViewReset() {}
void sysViewFrame() {}
void sysViewDrawStep() {}
