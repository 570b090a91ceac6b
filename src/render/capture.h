// Reading a rectangle of the frame just drawn back into game texels.
#pragma once
#include <cstdint>

// rect: x, y, width, height in the 512 x 448 screen; out gets width x height
// texels of R, G, B, 128, rows back to back. Nothing is written when a device
// step fails.
void grCaptureScreenRect(uint8_t* out, const float rect[4]);
// The conversion from a locked A8R8G8B8 surface (rows pitch bytes apart) of
// the rectangle's width and height.
void grCopyCapturedTexels(uint8_t* out, const void* bits, uint32_t pitch, const float rect[4]);
