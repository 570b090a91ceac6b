// Screen capture into a paletted texture: a rectangle of the frame is drawn
// over grey and over black, its alpha recovered from the difference, reduced
// to the target size and quantised to at most 256 colours.
#pragma once
#include <cstdint>

struct SpriteGroup;
struct Sprite2D;

struct CaptureState {
    uint32_t step;     // 0..8
    uint32_t texture;  // number of the result
    uint8_t* capture;  // rounded capture size, RGBA with alpha 0..128
    uint8_t* grey;
    uint8_t* black;
    uint8_t* work;     // at the rounded target size
    uint8_t* indices;  // rounded target size
    uint8_t* palette;  // 256 x 4
    int16_t x, y, width, height;
    int16_t width2, height2;
    int16_t targetWidth, targetHeight;
    int16_t targetWidth2, targetHeight2;
    uint32_t pixels, targetPixels;
    float scaleX, scaleY;
    uint8_t first, last;
    uint16_t count;
    SpriteGroup* group;
    Sprite2D* sprite;
};
extern CaptureState sysCapture;
extern int sysCaptureRequested;

// The smallest power of two at least n (at least 2); 0 for negative n.
int16_t sysCaptureRound(int16_t n);

void sysCaptureInit();
void sysCaptureFree();
void sysCaptureSetTexture(uint32_t number);
void sysCaptureSetRect(const int16_t rect[4]);
void sysCaptureSetTarget(const int16_t size[2]);
void sysCaptureSetPaletteRange(int first, int last);
int sysCaptureStep();      // 1 when a capture has finished
void sysCaptureDrawStep();  // draw list: takes a requested capture

// Pieces of the work, on RGBA pixels with alpha 0..128.
void sysCaptureRecoverAlpha(const uint8_t* grey, const uint8_t* black, uint8_t* out, uint32_t pixels);
void sysCaptureResample(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int dstW, int dstH);
void sysQuantiseReset();
void sysQuantiseSetRange(int first, int last);
void sysQuantise(const uint8_t* pixels, uint8_t* indices, uint8_t* palette, uint32_t count);
