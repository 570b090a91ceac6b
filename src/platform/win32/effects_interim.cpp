// Least bodies until the render targets and effect slots are built.
#include "platform/win32/effects.h"

void pcEffectPass() {}
void pcEffectsRelease() {}
