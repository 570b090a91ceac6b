// Least bodies of the scene lighting until the effects renderer is built.
#include "render/scenelight.h"

uint8_t fxSceneLightByte;
float fxSceneShadeAt(float, float) { return 1.0f; }
const LightSet* fxGetSceneLighting() { return nullptr; }
