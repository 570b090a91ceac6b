// Scene-effects switches the match scene's hook drives every frame: the
// forced stand flashes, the supporters' flag holds, the rain and snow limits,
// and the parts of a scene the menus create; and the loaded scene's wet pitch.
#pragma once
#include <cstdint>

void fxFlashSetForced(uint32_t period);  // channel 3 lights the stands, 1 in period frames
void fxFlashClearForced();
void fxFlagsSetHold(int half, uint8_t on);  // a held half's flags stop at the end of their wave
void fxRainLimit7();                        // at most 7 drops
void fxRainSetActive(uint8_t on);           // the rain's count comes and goes only while set
void fxSnowSetReduced(uint8_t on);          // 14 flakes instead of 58
void fxCreateParts(uint32_t mask);
int fxSceneIsWetPitch();  // the scene's wet pitch (settings byte 3)
