// Least body until the effects' directional light is built.
#include "platform/win32/effects.h"

void pcSetEffectLight(int, const float*, const float*) {}
