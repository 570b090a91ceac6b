// Least bodies until the effects draw the colour panels: the panels' mode,
// rectangles, colours and intensity are kept as set, for the panels part to
// draw once it is built.
#include "render/fxflash.h"

#include <cstring>

FxFlashLayer fxFlashLayer;

void fxLayerSetMode(int32_t mode) { fxFlashLayer.mode = mode; }
void fxLayerSetColourRect(int index, float x, float y, float width, float height) {
    if (index < 0 || index > 1) return;
    const float r[4] = {x, y, width, height};
    std::memcpy(fxFlashLayer.rect[index], r, sizeof r);
}
void fxLayerSetColour(int index, const uint8_t colour[4]) {
    if (index < 0 || index > 1 || !colour) return;
    std::memcpy(fxFlashLayer.colour[index], colour, 4);
}
void fxLayerSetIntensity(int16_t intensity) { fxFlashLayer.intensity = intensity; }
