// Least bodies until the fade, clear colour and random streams are built.
#include "runtime/fade.h"

namespace {
float gScale = 1.0f;
uint32_t gSeed;
}  // namespace

void sysFadeInit() {}
void sysFadeStep() {}
void sysClearColorReset() {}
void sysClearColorApply() {}
void sysSetFrameTimeScale(float scale) { gScale = scale; }
float sysFrameTimeScale() { return gScale; }
void sysRandomSeedAll(uint32_t seed) { gSeed = seed; }
