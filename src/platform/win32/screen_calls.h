// Device-layer, screen-layer and screen-effects calls made by the display
// options, the fade's clear colour and the texture front end, until the
// device and effects headers declare them.
#pragma once
#include <cstdint>

// Device layer
void pcSetBackBufferSize(int width, int height);
int pcPresentDevice();
void pcDeviceSetTexture(uint32_t stage, void* texture);  // null unsets the stage
void pcDeviceSetTexturePalette(uint32_t palette);
// The device's default adapter modes; a failed call returns 0.
int pcAdapterModeCount();
int pcAdapterModeGet(int index, uint32_t* width, uint32_t* height, uint32_t* format);

// Screen layer
void pcSetClearColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a);

// Screen effects
void pcSetTargetSize(int width, int height);
void pcSetEffectQuality(uint8_t on);
void pcSetBrightnessColor(float r, float g, float b);
void pcBrightnessOn();
void pcBrightnessOff();
