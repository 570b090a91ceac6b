// Scripted-scene calls made by the boot.
#pragma once
#include <cstdint>

void scrSetSlotVariant(uint8_t variant);
uint8_t scrGetSlotVariant();

// The real motion of an alias id (1434..1481) in the running scene's alias
// set; 65535 when the scene has none.
uint16_t scrSceneMotionOfAlias(uint32_t motionId);
