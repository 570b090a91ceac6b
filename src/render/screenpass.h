// Full-screen passes: a textured quad over the whole render size (tinted and
// optionally blended, or opaque at a depth), a four-tap filtered copy built
// for the texture stages the device has, and the final picture put onto the
// back buffer at the player's screen offset.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"

void grDrawScreenTex(HgTexture texture, float uMax, float vMax, uint32_t colour, uint32_t blend);
void grDrawScreenQuadZ(HgTexture texture, float uMax, float vMax, float z);
void grBlurCopy(HgTexture source, float uMax, float vMax, float z, float offset);
// The same copy for a device of the given number of texture stages.
void grBlurCopyStages(uint32_t stages, HgTexture source, float uMax, float vMax, float z, float offset);

// The final picture: screen offset in virtual pixels of the 512 x 448 picture.
struct FinalPassRecord {
    float offsetX, offsetY;
    uint8_t requested;
};
extern FinalPassRecord grFinalPass;
void grFinalPassInit();
void grFinalPassDraw();
// The picture drawn onto the current target at the offset (the pass's steps 2 to 7).
void grFinalPassDrawTexture(HgTexture picture);
void grSetScreenOffset(int32_t x, int32_t y);
