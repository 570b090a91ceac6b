// The stadium's flashes: four random trigger channels lighting a screen-wide
// flash, a glare sprite at a point of the stadium and bright sprites in the
// stands, each firing on a frame with a chance of one in its period.
#pragma once
#include <cstdint>

#include "render/sceneflash.h"

enum : int {
    FX_FLASH_CHANNELS = 4,
    FX_FLASH_SCREEN = 0,
    FX_FLASH_GLARE = 1,
    FX_FLASH_STANDS = 2,
    FX_FLASH_FORCED_STANDS = 3,
    FX_FLASH_STAND_LAYER0 = 8,  // the four stand layers 8..11
};
enum : uint32_t { FX_FLASH_STAND_TEXTURE = 11006, FX_FLASH_GLARE_TEXTURE = 11010 };

struct FlashChannel {
    uint16_t period;
    uint8_t fired;  // this frame
    uint8_t enabled;
};
struct FlashRecord {
    uint32_t forced;  // 1: channel 3 lights the stand sprites too
    FlashChannel channels[FX_FLASH_CHANNELS];
};
extern FlashRecord* fxFlash;  // null while the part is not created

void fxFlashCreate();
void fxFlashDestroy();
void fxFlashSetChannels(uint32_t mask);
void fxFlashSetPeriod(int channel, uint16_t period);
void fxFlashStep();
void fxFlashDrawStands();
void fxFlashDrawScreen();
// How many sprites and screen flashes the draws gave, for the tests.
struct FlashDrawCounts {
    uint32_t standSprites, standStates, glares, screenFlashes;
    float glareSize;
    uint8_t glareAlpha;
};
extern FlashDrawCounts fxFlashDrawn;
