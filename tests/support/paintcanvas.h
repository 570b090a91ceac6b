// A paint canvas set up as the edit screens set it up: a 32 x 32 source
// picture with a 16-colour palette (index 1 its background), a swatch
// texture, the view on the left of the screen at zoom 2, the preview and the
// swatch on the right. The cursor helpers aim at canvas pixels through the
// view, as a player's cursor would.
#pragma once
#include <cstdint>
#include <cstring>

#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "ui/paint.h"
#include "ui/texreg.h"

constexpr uint32_t C9_PAINT_SOURCE = 41200;
constexpr uint32_t C9_PAINT_SWATCH = 41201;
constexpr int C9_PAINT_SIDE = 32;
constexpr uint8_t C9_PAINT_LO = 1, C9_PAINT_HI = 15;

// The source's sixteen colours, alpha on the engine's 0..128.
constexpr uint8_t c9PaintColours[16][4] = {
    {0, 0, 0, 0},        {230, 226, 210, 128}, {20, 20, 20, 128},   {200, 30, 40, 128},
    {30, 60, 170, 128},  {240, 200, 40, 128},  {40, 150, 60, 128},  {250, 250, 250, 128},
    {120, 60, 20, 128},  {200, 30, 40, 128},   {90, 90, 90, 128},   {160, 200, 240, 128},
    {250, 140, 40, 128}, {140, 40, 160, 128},  {0, 0, 0, 128},      {255, 255, 255, 128},
};

inline TexEntry* c9PaintTexture(uint32_t id, int w, int h, uint8_t (*pixel)(int, int)) {
    void* t = texCreate(nullptr, id, TEXK_8BIT, w, h);
    if (!t) return nullptr;
    uint8_t* px = texGetPixelData(t);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[y * w + x] = pixel(x, y);
    uint8_t palette[1024] = {};
    std::memcpy(palette, c9PaintColours, sizeof c9PaintColours);
    texSetPaletteLinear(t, palette);
    return sprTexRegister(t);
}

inline uint8_t c9PaintBackground(int, int) { return 1; }
// Eight swatch cells of 4 x 4 in two rows: indexes 1 to 15, then clear.
inline uint8_t c9PaintSwatchCell(int x, int y) {
    const int i = 1 + x / 4 + 8 * (y / 4);
    return uint8_t(i > 15 ? 0 : i);
}

// The view rectangle {-240, -200, 256, 256}: its centre (-112, -72).
inline bool c9PaintOpen(uint32_t zoom = 2) {
    // Made once: a second opening finds them registered.
    if (!sprTexFind(C9_PAINT_SOURCE) && !c9PaintTexture(C9_PAINT_SOURCE, C9_PAINT_SIDE, C9_PAINT_SIDE, c9PaintBackground))
        return false;
    if (!sprTexFind(C9_PAINT_SWATCH) && !c9PaintTexture(C9_PAINT_SWATCH, 32, 8, c9PaintSwatchCell)) return false;
    paintRegisterAll();
    const float view[4] = {-240, -200, 256, 256}, preview[4] = {60, -200, 64, 64}, swatch[4] = {60, -100, 64, 32};
    paintSetRect(PAINT_RECT_VIEW, view);
    paintSetRect(PAINT_RECT_PREVIEW, preview);
    paintSetRect(PAINT_RECT_SWATCH, swatch);
    paintSetSize(C9_PAINT_SIDE, C9_PAINT_SIDE);
    paintSetPaletteRange(C9_PAINT_LO, C9_PAINT_HI);
    paintSetZoom(zoom);
    paintSetDepth(100.0f);
    paintSetPan(0, 0);
    paintSetTexId(PAINT_TEX_SOURCE, C9_PAINT_SOURCE);
    paintSetTexId(PAINT_TEX_SWATCH, C9_PAINT_SWATCH);
    paintAllocAll();
    if (!paintTexReady()) return false;
    paintStart();
    return true;
}

// The cursor on canvas pixel (x, y): the top-left screen pixel that shows it.
inline void c9PaintCursorAt(int x, int y) {
    const PaintPoint c{int16_t(x), int16_t(y)};
    PaintPoint s;
    paintCanvasToScreen(&c, &s);
    paintSetCursor(&s);
}

inline uint8_t c9PaintPixel(int x, int y) {
    const PaintPoint p{int16_t(x), int16_t(y)};
    return paintGetPixel(PAINT_TEX_CANVAS, &p);
}

inline void c9PaintFill(int x0, int y0, int x1, int y1, uint8_t index) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            const PaintPoint p{int16_t(x), int16_t(y)};
            paintPutPixel(PAINT_TEX_CANVAS, &p, index);
        }
}
