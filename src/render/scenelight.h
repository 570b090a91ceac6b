// The stadium scene's lighting over the pitch, as the match's ball model reads it.
#pragma once
#include <cstdint>

struct LightSet;

extern uint8_t fxSceneLightByte;         // set while the scene lights the pitch by position
float fxSceneShadeAt(float x, float z);  // the scene's light at a pitch point, 0..1
// 1 - the shade map's value at a ground point: the persons' light factor
// (1 in the open, towards 0 under the stands' shadow).
float fxShadeInverseAt(float x, float z);
// The bound stadium scene's lighting record; null while no scene is bound
// (the objects then take the default lights).
const LightSet* fxGetSceneLighting();
