// The environment set-up of a match's scene: its weather, fixed or drawn.
#pragma once
#include <cstdint>

// fixed 255: the weather as given; 0: drawn. season 255: the set-up's season.
void dbBuildSceneB(uint8_t weather, uint8_t fixed, uint8_t seed, uint8_t season);
uint8_t mtGetSceneWeather();
