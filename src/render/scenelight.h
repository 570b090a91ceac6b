// The stadium scene's lighting over the pitch, as the match's ball model reads it.
#pragma once
#include <cstdint>

struct LightSet;

// Set while the scene lights the pitch by position: the ball then takes
// the shade map's light at its place (fxShadeInverseAt).
extern uint8_t fxSceneLightByte;
// The bound stadium scene's lighting record; null while no scene is bound
// (the objects then take the default lights).
const LightSet* fxGetSceneLighting();
