// Composite flag textures: nine flags, each up to eight layer images with
// their colours, drawn side by side into two shared textures.
#pragma once
#include <cstdint>

constexpr int FLAG_COUNT = 9;
constexpr int FLAG_LAYERS = 8;
constexpr int FLAG_COLOUR_GROUPS = 4;
constexpr int FLAG_COLOURS = 9;

// Layer value 0: empty; else the layer image number from 1.
extern uint8_t flagLayers[FLAG_COUNT][FLAG_LAYERS];
// 15-bit colours, bit 15 opaque.
extern uint16_t flagColours[FLAG_COUNT][FLAG_COLOUR_GROUPS][FLAG_COLOURS];

void flagTexInit();
int flagGetLayer(int flag, int layer);  // 0 for indexes outside the tables
void flagSetLayer(int flag, int layer, int value);
uint16_t* flagGetColourPtr(int flag, int group, int index);  // null outside the tables
