// The effects layer's colour panels, which the overlay's team flash drives:
// a mode, two coloured rectangles and one intensity over both.
#pragma once
#include <cstdint>

struct FxFlashLayer {
    int32_t mode;
    float rect[2][4];      // x, y, width, height
    uint8_t colour[2][4];  // red, green, blue, alpha
    int16_t intensity;     // 0 none .. 96 full
};
extern FxFlashLayer fxFlashLayer;

void fxLayerSetMode(int32_t mode);
void fxLayerSetColourRect(int index, float x, float y, float width, float height);  // index 0 or 1
void fxLayerSetColour(int index, const uint8_t colour[4]);
void fxLayerSetIntensity(int16_t intensity);
