// Device-layer and screen-effects calls made by the display options, the
// fade's clear colour and the texture front end: the device, present and
// effects headers, and the few calls beside them.
#pragma once
#include <cstdint>

#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"

void pcDeviceSetTexture(uint32_t stage, void* texture);  // null unsets the stage
void pcDeviceSetTexturePalette(uint32_t palette);  // the current palette of paletted textures
// The device's default adapter modes; a failed call returns 0.
int pcAdapterModeCount();
int pcAdapterModeGet(int index, uint32_t* width, uint32_t* height, uint32_t* format);
void pcSetEffectQuality(uint8_t on);  // the effect quality flag of the screen targets
