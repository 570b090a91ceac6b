// The fixed menu colour table and the colour-cycle task that drives pulsing
// and rainbow colours.
#pragma once
#include <cstdint>

constexpr int MN_COLOURS = 11;  ///< menu colours 0..10
// RGBA on the 0..255 scale; installed as the layout text parts' palette.
extern const uint8_t mnColourTable[MN_COLOURS][4];

// Colour n into out[4]: 0, -1 for a null buffer, -2 for n outside 0..10.
int mnGetColor(int n, uint8_t* out);

constexpr float MN_COLOUR_CYCLE_FRAMES = 120.0f;  ///< one pulse, two seconds at 60 Hz
void mnColorMainObjInit();  // the cycle task, once, on the update list
void mnColorMainObjEnd();   // counter 0 and the task ended
float mnColorCounter();     // 0..120
uint16_t mnColorCycle();    // whole cycles, wrapping at 65536

void mnColorRainbow(uint8_t* out);        // RGBA, hue over 240 frames
void mnColorRainbowPastel(uint8_t* out);  // each channel c / 3 + 160
void mnColorRainbowSoft(uint8_t* out);    // each channel c x 3 / 4 + 60
void mnColorPulseAlpha(uint8_t* out);     // one byte: 128 up to 240 and back over a cycle
void mnColorPulseBlue(uint8_t* out);      // RGBA, menu colour 10 with the pulsing alpha

void mnColourReset();  // forgets the task and the counters (tests)
