// Reading a rectangle of the frame just drawn back into game texels.
#pragma once
#include <cstdint>

// rect: x, y, width, height in the 512 x 448 screen; out gets width x height
// texels of R, G, B, 128.
void grCaptureScreenRect(uint8_t* out, const float rect[4]);
