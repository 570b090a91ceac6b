// Model clip rectangles: a screen that shows a 3D model inside a window
// keeps one of these, sets it from the window's placement in the model's
// draw hook and applies it, so the model is scissored to the window.
#pragma once
#include <cstdint>

struct ModelClip;
using ModelClipApplyFn = void (*)(ModelClip* clip);
struct ModelClip {
    ModelClipApplyFn apply;
    uint32_t xRange;  ///< x0 | x1 << 16
    uint32_t yRange;  ///< y0 | y1 << 16
};
struct MnCorner {
    int16_t x, y;
};
struct MnClipRect {
    int16_t x, y;
    uint16_t w, h;
};

ModelClip* modelClipCreate();
void modelClipApply(ModelClip* clip);
ModelClip* modelClipSetCorners(ModelClip* clip, const MnCorner* a, const MnCorner* b);
void modelClipSetRect(ModelClip* clip, const MnClipRect* rect);
