// The renderer's screen fade: the level of the covering quad, 128 clear to 0 covered.
#pragma once
#include <cstdint>

void grFadeInit();  // covered state, level 128 (nothing drawn), black
void grFadeMarkReady(uint32_t unused);
void grFadeSetColour(uint32_t unusedA, uint32_t unusedB, uint32_t red, uint32_t green, uint32_t blue);
void grFadeSetLevel(float level);
int grFadeIsAtRest();  // covered or clear
int grFadeIsClear();
