// The renderer's screen fade: the level of the covering quad, 128 clear to 0 covered.
#pragma once
#include <cstdint>

enum : uint32_t {
    GR_FADE_COVERED = 0,  // last level 0 or below
    GR_FADE_READY = 1,
    GR_FADE_CLEAR = 2,  // last level 128 or above
    GR_FADE_COLOUR_SET = 3,
    GR_FADE_PARTWAY = 4,
};
struct ScreenFadeState {
    uint32_t state;
    float level;  // 0..128; 128 draws nothing
    uint32_t red, green, blue;  // the low byte of each is used
};
extern ScreenFadeState grFade;

void grFadeInit();  // covered state, level 128 (nothing drawn), black
void grFadeMarkReady(uint32_t unused);
void grFadeSetColour(uint32_t unusedA, uint32_t unusedB, uint32_t red, uint32_t green, uint32_t blue);
void grFadeSetLevel(float level);
int grFadeIsAtRest();  // covered or clear
int grFadeIsClear();
// Opacity of the quad for a level, 0..255 (0: nothing drawn).
uint32_t grFadeOpacity(float level);
// Draws the covering quad over the current render target.
void grFadeDraw();
