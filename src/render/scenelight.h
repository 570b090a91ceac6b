// The stadium scene's lighting over the pitch, as the match's ball model reads it.
#pragma once
#include <cstdint>

extern uint8_t fxSceneLightByte;         // set while the scene lights the pitch by position
float fxSceneShadeAt(float x, float z);  // the scene's light at a pitch point, 0..1
