// Least body until the owner of the scene-light byte is built: the byte is
// only kept.
#include "render/scenelight.h"

uint8_t fxSceneLightByte;
