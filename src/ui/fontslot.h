// Requests of the numbered lettering-font slots with their load parameters.
#pragma once
#include <cstdint>

// Requests a font slot's file with its two load parameters unless it is loaded.
void sprFontLoad(int slot, const uint32_t params[2]);
// What the last request of a slot asked (tests); 0 0 before any.
void sprFontLoadAsked(int slot, uint32_t out[2]);
void sprFontLoadReset();
