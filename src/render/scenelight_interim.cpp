// Least bodies of the scene shade until the shade map is read.
#include "render/scenelight.h"

uint8_t fxSceneLightByte;
float fxSceneShadeAt(float, float) { return 1.0f; }
// No shade map is installed: every ground point is in the open (shade 0).
float fxShadeInverseAt(float, float) { return 1.0f; }
